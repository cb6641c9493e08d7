/*
 * Turns the arguments after the program's name into one CommandLine: a request to write, a help or
 * version answer, or a refusal with its reason. ParseCommandLine walks the arguments once, sorting
 * them into options and operands, and passes each option's value to a helper that checks it and
 * stores it. These helpers return an empty string for success and a message otherwise, so the
 * first message ends the parse. Checks that need more than one argument, such as the operand count
 * and the output format, wait until the walk is over, because options may follow the operands they
 * affect.
 */
#include "snapshot/options.h"

#include "app/scene.h"
#include "geometry/chain_parse.h"
#include "snapshot/shown_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Returns a std::string so that the + beside a literal in BuildUsage joins text; a literal plus a
// bare integer would be pointer arithmetic.
[[nodiscard]] std::string Text(std::int32_t number) { return std::to_string(number); }

// The limits and defaults come from the same constants the parser checks against, so the text
// follows when one of them changes.
[[nodiscard]] std::string BuildUsage()
{
    // Cast to whole numbers because --move takes whole pixels, and the default is shown in the
    // form a user would type.
    const auto moveX = static_cast<std::int32_t>(CScene::kMove.x);
    const auto moveY = static_cast<std::int32_t>(CScene::kMove.y);
    return "usage: quorvane-snapshot [OPTION]... DEGREES FILE\n"
           "  Writes the Quorvane frame drawn at DEGREES (a decimal number, e.g. 30 or -12.5)\n"
           "  to FILE: a PNG for FILE.png, an animated GIF for FILE.gif (either case).\n"
           "  FILE '-' is standard output: a PNG for one frame, a GIF for more.\n"
           "  --frames N   N frames (1 to " +
           Text(kMaxFrames) +
           ", default 1) from DEGREES on, one degree apart\n"
           "               as in the demo, " +
           Text(static_cast<std::int32_t>(CScene::kFramePeriodMs)) +
           " ms each; more than one needs a GIF\n"
           "  --format F   png or gif: the format of a FILE with neither ending, such as\n"
           "               a device (/dev/stdout) or a FIFO\n"
           "  --move X,Y   the copies' move in whole pixels (default " +
           Text(moveX) + "," + Text(moveY) +
           "); the point they turn\n"
           "               about stays in the window: X from " +
           Text(CScene::kMinMoveX) + " to " + Text(CScene::kMaxMoveX) + ", Y from " + Text(CScene::kMinMoveY) + " to " +
           Text(CScene::kMaxMoveY) +
           "\n"
           "  --chain C    a copy for each distinct order of the steps of C, written as SVG's\n"
           "               transform attribute: one to four of translate(X[,Y]),\n"
           "               rotate(A[,CX,CY]) with A degrees or theta (the angle), and\n"
           "               scale(S[,SY]); the demo's is 'translate(" +
           Text(moveX) + "," + Text(moveY) +
           ") rotate(theta)'\n"
           "  --show LIST  the explorer's extras beneath the outlines, as its page shows them:\n"
           "               any of pivot (each copy's pivot), arc (the angle),\n"
           "               halfway (each copy half-way, after its first step) and path (the\n"
           "               tip's path, the tip marked), comma-separated, such as pivot,arc\n"
           "  --scale N    each pixel an N x N block (1 to " +
           Text(kMaxScale) + ", default 1): 3 gives " + Text(3 * CScene::kWidth) + " x " + Text(3 * CScene::kHeight) +
           "\n"
           "  --help, -h   this text\n"
           "  --version    the version\n"
           "  Options may come before or after DEGREES and FILE; '--' ends them.\n";
}

// An argument as a message quotes it. Built by appending: GCC 12's -Wrestrict
// reports a false overlap in "'" + std::string(...) at -O3.
[[nodiscard]] std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    quoted += Shown(text);
    quoted += '\'';
    return quoted;
}

// Compares ranges itself rather than calling isdigit, which depends on the locale and is undefined
// for a negative char.
[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Changes ASCII letters only; other bytes pass through as they are, whatever the locale.
[[nodiscard]] char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `suffix` must be given in lower case: ".png" matches "A.PNG", but a
// suffix of ".PNG" would match nothing.
[[nodiscard]] bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    // Without this check the subtraction below would wrap round for a text shorter than the
    // suffix, and substr would throw.
    if (text.size() < suffix.size())
        return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (Lower(end[i]) != suffix[i])
            return false;
    return true;
}

// Takes off one sign at most: "--5" leaves "-5", which the callers then turn down at the remaining
// '-'.
[[nodiscard]] std::string_view WithoutSign(std::string_view text)
{
    return !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
}

// NotPlain and OutOfRange are kept apart so that the caller can say whether the syntax or the size
// is wrong. The parsers set their result only for Ok.
enum class Number { Ok, NotPlain, OutOfRange };

// A whole number in plain decimal: an optional sign and digits, nothing else.
// Anything beyond `limit` in size is only reported as beyond it, so that no
// number of digits can overflow.
[[nodiscard]] Number ParseWhole(std::string_view text, std::int64_t limit, std::int64_t& value)
{
    const std::string_view digits = WithoutSign(text);
    // Catches both an empty text and a lone sign, so text[0] exists when the sign is read at the
    // end.
    if (digits.empty())
        return Number::NotPlain;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        // The scan goes on after the limit is passed, so a stray character still wins: "99999x" is
        // NotPlain, not OutOfRange.
        if (!IsDigit(c))
            return Number::NotPlain;
        // Stops growing once past the limit. With a limit of 3600, "99999" goes 9, 99, 999, 9999
        // and stays there, which is still enough to show that it is too large.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (c - '0');
    }
    if (magnitude > limit)
        return Number::OutOfRange;
    value = text[0] == '-' ? -magnitude : magnitude;
    return Number::Ok;
}

// A number in plain decimal: an optional sign, digits and at most one decimal
// point among them; no exponent, no hexadecimal, no spaces, no inf or nan.
// The float nearest to it, so a tiny one is 0; one beyond the largest float is
// out of range.
[[nodiscard]] Number ParseDecimal(std::string_view text, float& value)
{
    const std::string_view body = WithoutSign(text);
    bool point = false;
    bool digit = false;
    for (const char c : body) {
        if (c == '.' && !point)
            point = true;
        else if (IsDigit(c))
            digit = true;
        else
            return Number::NotPlain;
    }
    // Turns down "", "-" and ".", while ".5" and "5." pass since one digit on either side of the
    // point is enough.
    if (!digit)
        return Number::NotPlain;
    // strtod reads exactly this syntax the same way in the C locale the tool runs in.
    const std::string copy(text);
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), nullptr);
    // Compared as double, before the cast, because converting a value beyond float's range is
    // undefined. A number too large even for double comes back from strtod as infinity and is
    // caught here too.
    if (std::fabs(parsed) > std::numeric_limits<float>::max())
        return Number::OutOfRange;
    value = static_cast<float>(parsed);
    return Number::Ok;
}

// A whole-number option's value from `low` to `high`, or the reason it is not one.
[[nodiscard]] std::string WholeOption(std::string_view name, std::string_view text, std::int32_t low, std::int32_t high,
                                      std::int32_t& value)
{
    std::int64_t parsed = 0;
    // `high` doubles as the size limit, so the result fits the cast below. For --frames, "3601" is
    // OutOfRange here, while "0" and "-5" parse and then fail the test against `low`.
    const Number read = ParseWhole(text, high, parsed);
    if (read == Number::NotPlain)
        return std::string(name) + " needs a whole number in plain decimal: " + Quoted(text);
    if (read == Number::OutOfRange || parsed < low)
        return std::string(name) + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ": " +
               Quoted(text);
    value = static_cast<std::int32_t>(parsed);
    return {};
}

// Reads X,Y into `move`, which is set only when both numbers are in range; otherwise returns the
// reason.
[[nodiscard]] std::string MoveOption(std::string_view text, PixelMove& move)
{
    const auto comma = text.find(',');
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Beyond the window's size either way is out of range; no need to read further.
    constexpr std::int64_t kBeyond = CScene::kWidth + CScene::kHeight;
    // A missing comma counts as NotPlain for both halves. Only the first comma splits, so "1,2,3"
    // leaves "2,3" for Y, which fails as a number.
    const Number readX =
        comma == std::string_view::npos ? Number::NotPlain : ParseWhole(text.substr(0, comma), kBeyond, x);
    const Number readY =
        comma == std::string_view::npos ? Number::NotPlain : ParseWhole(text.substr(comma + 1), kBeyond, y);
    if (readX == Number::NotPlain || readY == Number::NotPlain)
        return "--move needs X,Y, two whole numbers of pixels such as 150,0: " + Quoted(text);
    // OutOfRange must be tested as well as the bounds: ParseWhole leaves x or y at 0 in that case,
    // and 0 could pass for a valid move.
    if (readX == Number::OutOfRange || readY == Number::OutOfRange || x < CScene::kMinMoveX || x > CScene::kMaxMoveX ||
        y < CScene::kMinMoveY || y > CScene::kMaxMoveY)
        return "--move must keep the moved centre in the window (X from " + std::to_string(CScene::kMinMoveX) + " to " +
               std::to_string(CScene::kMaxMoveX) + ", Y from " + std::to_string(CScene::kMinMoveY) + " to " +
               std::to_string(CScene::kMaxMoveY) + "): " + Quoted(text);
    move = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return {};
}

// Stores the format the value names; whether it agrees with FILE and the frame count is settled
// later, in ChooseFormat.
[[nodiscard]] std::string FormatOption(std::string_view text, std::optional<ImageFormat>& format)
{
    // The length test turns the suffix match into a whole-word match, so "xpng" is refused.
    if (text.size() == 3 && EndsWithIgnoringCase(text, "png"))
        format = ImageFormat::Png;
    else if (text.size() == 3 && EndsWithIgnoringCase(text, "gif"))
        format = ImageFormat::Gif;
    else
        return "--format must be png or gif: " + Quoted(text);
    return {};
}

// The extras a comma-separated list names, each in either case and as often
// as it comes, added to those named before (--show pivot --show arc is
// --show pivot,arc, as a list option is read), or the reason it names none
// or something else.
[[nodiscard]] std::string ShowOption(std::string_view text, ShownExtras& show)
{
    const std::string_view names = "pivot, arc, halfway or path";
    if (text.empty())
        return "--show needs one or more of " + std::string(names) + ", comma-separated: " + Quoted(text);
    // The bound is <= so that an empty name after a trailing comma is still looked at: in "pivot,"
    // start becomes 6, the text's size, and the empty name is refused.
    for (std::size_t start = 0; start <= text.size();) {
        // The last name has no comma, so npos is cut to the text's size. For "pivot,arc" the names
        // are [0,5) and [6,9); start then becomes 10, past the size of 9, and the loop ends.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const auto is = [name](std::string_view known) {
            return name.size() == known.size() && EndsWithIgnoringCase(name, known);
        };
        if (is("pivot"))
            show.pivot = true;
        else if (is("arc"))
            show.arc = true;
        else if (is("halfway") || is("steps"))  // steps: its older name, which scripts may still use
            show.halfWay = true;
        else if (is("path"))
            show.path = true;
        else
            return "--show takes " + std::string(names) + ", not " + Quoted(name) + ": " + Quoted(text);
        start = comma + 1;
    }
    return {};
}

// Leaves the syntax to ParseChain and stores the chain only if there is no refusal; a later
// --chain replaces an earlier one.
[[nodiscard]] std::string ChainOption(std::string_view text, std::optional<CChain>& chain)
{
    CChainText read = ParseChain(text);
    if (!read.refusal.empty())
        return "--chain: " + Shown(read.refusal) + ": " + Quoted(text);
    chain = read.chain;
    return {};
}

// An argument that names an option: it starts with '-' and is not '-' itself
// (standard output) or a negative number.
[[nodiscard]] bool IsOption(std::string_view arg)
{
    // "-30" and "-.5" are therefore operands, as is an empty argument, while "--" counts as an
    // option and is handled by the caller.
    return arg.size() > 1 && arg[0] == '-' && !IsDigit(arg[1]) && arg[1] != '.';
}

// Sets only the reason, relying on CommandLine's action being Refuse by default.
CommandLine Refuse(std::string reason)
{
    CommandLine line;
    line.refusal = std::move(reason);
    return line;
}

// The format the name and --format give together, or the reason there is none.
[[nodiscard]] std::string ChooseFormat(const std::string& path, std::optional<ImageFormat> chosen, std::int32_t frames,
                                       ImageFormat& format)
{
    // Stays empty when the ending says nothing, which keeps "no ending" apart from "an ending that
    // contradicts --format".
    std::optional<ImageFormat> named;
    if (EndsWithIgnoringCase(path, ".png"))
        named = ImageFormat::Png;
    else if (EndsWithIgnoringCase(path, ".gif"))
        named = ImageFormat::Gif;
    if (named && chosen && *named != *chosen)
        return "--format " + std::string(*chosen == ImageFormat::Png ? "png" : "gif") +
               " does not match FILE's ending: " + Quoted(path);
    // Both agree if both are set, so either may be taken. Only standard output falls back on the
    // frame count; any other name without an ending needs --format.
    if (named || chosen)
        format = named ? *named : *chosen;
    else if (path == "-")
        format = frames > 1 ? ImageFormat::Gif : ImageFormat::Png;
    else
        return "FILE must end in .png or .gif, or name its format with --format png or --format gif: " + Quoted(path);
    // Checked last so that it covers each way a PNG can be chosen: by ending or by --format.
    if (format == ImageFormat::Png && frames > 1)
        return "several frames need a GIF, not a PNG: " + Quoted(path);
    return {};
}

}  // namespace

const char* SnapshotUsage()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays
    // valid.
    static const std::string usage = BuildUsage();
    return usage.c_str();
}

CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    SnapshotRequest request;
    std::optional<ImageFormat> format;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" each argument is an operand, even one that looks like an option, and a second
        // "--" too.
        if (optionsEnded || !IsOption(arg)) {
            operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // --name=value or --name value.
        const auto equals = arg.find('=');
        // Split at the first '=' only, so a value may contain more of them. Without one, `equals`
        // is npos and substr returns the whole argument.
        const std::string name = arg.substr(0, equals);
        const bool takesValue = name == "--frames" || name == "--format" || name == "--move" || name == "--scale" ||
                                name == "--show" || name == "--chain";
        const bool flag = name == "--help" || name == "-h" || name == "--version";
        if (!takesValue && !flag)
            return Refuse("unknown option " + Quoted(name));
        // Returns at once, so --help wins over any later mistake, but a mistake before it has
        // already been refused.
        if (flag) {
            if (equals != std::string::npos)
                return Refuse("option " + Quoted(name) + " takes no value");
            CommandLine line;
            line.action = name == "--version" ? CommandAction::Version : CommandAction::Help;
            return line;
        }
        // The next argument is taken whatever it looks like, which lets "--move -20,0" work; it
        // also means that "--frames --help" reads "--help" as the number and is refused.
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return Refuse(name + " needs a value");
        // A repeated option overwrites its earlier value, except --show, whose names add up in
        // request.show.
        std::string problem;
        if (name == "--frames")
            problem = WholeOption(name, value, 1, kMaxFrames, request.frames);
        else if (name == "--scale")
            problem = WholeOption(name, value, 1, kMaxScale, request.scale);
        else if (name == "--format")
            problem = FormatOption(value, format);
        else if (name == "--show")
            problem = ShowOption(value, request.show);
        else if (name == "--chain")
            problem = ChainOption(value, request.chain);
        else
            problem = MoveOption(value, request.move.emplace());
        if (!problem.empty())
            return Refuse(problem);
    }

    // The chain's own translate is the move: two moves would leave one unsaid.
    if (request.chain && request.move)
        return Refuse("--move and --chain cannot be given together: put the move in the chain, as translate(X,Y)");
    if (operands.empty())
        return Refuse("DEGREES and FILE are missing");
    if (operands.size() == 1)
        return Refuse("FILE is missing after DEGREES " + Quoted(operands[0]));
    if (operands.size() > 2)
        return Refuse("one argument too many after DEGREES and FILE: " + Quoted(operands[2]));
    // Parsed only once the operand count is right, so a missing or extra argument is reported
    // before a malformed number.
    switch (ParseDecimal(operands[0], request.degrees)) {
    case Number::NotPlain:
        return Refuse("DEGREES must be a number in plain decimal, such as 30 or -12.5: " + Quoted(operands[0]));
    case Number::OutOfRange:
        return Refuse("DEGREES is beyond the largest float, about 3.4 x 10^38: " + Quoted(operands[0]));
    case Number::Ok:
        break;
    }
    request.path = operands[1];
    // Must come before ChooseFormat, which accepts an empty name when --format is given.
    if (request.path.empty())
        return Refuse("FILE is empty");
    // Needs the final frame count and --format, either of which may stand after FILE, hence its
    // place after the loop.
    if (std::string problem = ChooseFormat(request.path, format, request.frames, request.format); !problem.empty())
        return Refuse(problem);

    CommandLine line;
    line.action = CommandAction::Write;
    line.request = request;
    return line;
}
