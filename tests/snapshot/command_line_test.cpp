/*
 * Tests the snapshot command line at three depths. The first tests hand argument lists straight to
 * ParseCommandLine and check the action, the request or the exact refusal, with no process
 * started. The next ones run the built tool, compare its streams and exit status, and decode the
 * pictures it writes to match them pixel for pixel with frames drawn by the test oracles. The last
 * ones start the tool through StartAfter, which changes the child's descriptors just before the
 * exec, to see how it copes with a standard output that is closed, read-only or a terminal. Most
 * tests are tables of cases walked by one loop, and Shown or a case name tells which row failed.
 */
#include "geometry/chain_parse.h"
#include "snapshot/options.h"
#include "support/chain_oracle.h"
#include "support/gif_read.h"
#include "support/guide_oracle.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/scene_oracle.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

// StartAfter passes this to execv, which does not search PATH, so it has to be a path to the
// program and not a bare name.
const std::string kTool = QUORVANE_SNAPSHOT;
const std::string kVersion = QUORVANE_VERSION;
// Compared with the start of SnapshotUsage() alone, so the option list below that line can change
// without touching this test.
const std::string kUsageLine = "usage: quorvane-snapshot [OPTION]... DEGREES FILE\n";

// Puts a space and quotes around each argument so that empty ones and stray blanks show in a
// failure message: {"30", ""} becomes " '30' ''".
std::string Shown(const std::vector<std::string>& args)
{
    std::string shown;
    for (const std::string& arg : args)
        shown += " '" + arg + "'";
    return shown;
}

// ---- The parser, without the tool -------------------------------------------

struct Accepted {
    // The arguments as ParseCommandLine takes them, without the program's name in front.
    std::vector<std::string> args;
    float degrees;
    std::string path;
    ImageFormat format;
    // The defaults from here down are also expectations: a row that stops after its format still
    // checks that the parser gives one frame, scale 1, no move and no extras.
    std::int32_t frames = 1;
    std::int32_t scale = 1;
    // Empty means that no --move was given, which the parser must keep apart from a move that was
    // asked for. Rows that go on to `show` write {} here to leave it empty.
    std::optional<PixelMove> move = std::nullopt;
    // Rows fill this by position, in the order pivot, arc, halfWay, path: "Path,PIVOT,path"
    // expects {true, false, false, true}.
    ShownExtras show = {};
};

// Checks every field of the accepted request and not just the one a row is about, so an option
// that disturbs another's value fails here too.
TEST(CommandLine, ReadsOptionsAnywhereAndPlainDecimalNumbers)
{
    // This is 10^-401, too small even for a double's smallest subnormal (about 4.9 x 10^-324). It
    // is well formed all the same, so it has to be read as 0 and not refused as out of range.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    // Values follow the order of Accepted's fields, and trailing ones may be left out. A field
    // added in the middle of that struct would shift the rows, so new ones belong at its end. Rows
    // with no --format expect it to follow from the file's ending, or, for "-", from the number of
    // frames: PNG for one and GIF for two.
    const std::vector<Accepted> cases = {
        {{"30", "a.png"}, 30.0F, "a.png", ImageFormat::Png},
        {{"30", "OUT.PNG"}, 30.0F, "OUT.PNG", ImageFormat::Png},
        {{"30", "turn.Gif"}, 30.0F, "turn.Gif", ImageFormat::Gif},
        // Options before, between and after the operands, with '=' or not.
        {{"--frames", "4", "30", "t.gif"}, 30.0F, "t.gif", ImageFormat::Gif, 4},
        {{"30", "--frames", "4", "t.gif"}, 30.0F, "t.gif", ImageFormat::Gif, 4},
        {{"30", "t.gif", "--frames=4"}, 30.0F, "t.gif", ImageFormat::Gif, 4},
        {{"--frames", "1", "--frames", "5", "0", "t.gif"}, 0.0F, "t.gif", ImageFormat::Gif, 5},  // the last one counts
        // Negative angles, with "--" or without, and names that look like options after it.
        {{"--", "-30", "a.png"}, -30.0F, "a.png", ImageFormat::Png},
        {{"-30", "a.png"}, -30.0F, "a.png", ImageFormat::Png},
        {{"-.5", "a.png"}, -0.5F, "a.png", ImageFormat::Png},
        {{"30", "--", "--frames.png"}, 30.0F, "--frames.png", ImageFormat::Png},
        {{"+12.5", "a.png"}, 12.5F, "a.png", ImageFormat::Png},
        {{"007", "a.png"}, 7.0F, "a.png", ImageFormat::Png},
        {{"16777214.000000", "a.png"}, 16777214.0F, "a.png", ImageFormat::Png},
        {{tiny, "a.png"}, 0.0F, "a.png", ImageFormat::Png},  // the nearest float
        // Standard output, and names with no ending given a format.
        {{"30", "-"}, 30.0F, "-", ImageFormat::Png},
        {{"--frames", "2", "30", "-"}, 30.0F, "-", ImageFormat::Gif, 2},
        {{"--format", "gif", "30", "-"}, 30.0F, "-", ImageFormat::Gif},
        {{"30", "/dev/stdout", "--format", "png"}, 30.0F, "/dev/stdout", ImageFormat::Png},
        {{"--format=GIF", "--frames=9", "30", "/dev/full"}, 30.0F, "/dev/full", ImageFormat::Gif, 9},
        {{"--format", "png", "30", "a.PNG"}, 30.0F, "a.PNG", ImageFormat::Png},
        {{"--format", "gif", "30", "frame.v2"}, 30.0F, "frame.v2", ImageFormat::Gif},
        // The move and the scale.
        {{"--move", "-150,20", "30", "a.png"}, 30.0F, "a.png", ImageFormat::Png, 1, 1, PixelMove{-150, 20}},
        {{"--move=319,-240", "30", "a.png"}, 30.0F, "a.png", ImageFormat::Png, 1, 1, PixelMove{319, -240}},
        {{"--move", "-320,239", "30", "a.png"}, 30.0F, "a.png", ImageFormat::Png, 1, 1, PixelMove{-320, 239}},
        {{"--scale", "3", "30", "a.png"}, 30.0F, "a.png", ImageFormat::Png, 1, 3},
        {{"30", "a.gif", "--scale=4", "--frames", "3600"}, 30.0F, "a.gif", ImageFormat::Gif, 3600, 4},
        // The explorer's extras: any of them, in either case, a name repeated
        // harmlessly; a second --show adds to the first, as a list does.
        {{"--show", "pivot,arc,halfway,path", "30", "a.png"},
         30.0F,
         "a.png",
         ImageFormat::Png,
         1,
         1,
         {},
         {true, true, true, true}},
        {{"30", "a.png", "--show=arc"}, 30.0F, "a.png", ImageFormat::Png, 1, 1, {}, {false, true, false, false}},
        {{"--show", "Path,PIVOT,path", "30", "a.png"},
         30.0F,
         "a.png",
         ImageFormat::Png,
         1,
         1,
         {},
         {true, false, false, true}},
        // steps, the half-way shapes' older name, as scripts written for it pass it.
        {{"--show", "steps", "--show", "pivot", "30", "a.png"},
         30.0F,
         "a.png",
         ImageFormat::Png,
         1,
         1,
         {},
         {true, false, true, false}},
        {{"--show=arc", "30", "a.png", "--show", "arc,path"},
         30.0F,
         "a.png",
         ImageFormat::Png,
         1,
         1,
         {},
         {false, true, false, true}},
    };
    for (const Accepted& c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        // Fatal, because the request's fields mean nothing to this test once the arguments were
        // refused; the refusal is printed to say why.
        ASSERT_EQ(line.action, CommandAction::Write) << Shown(c.args) << ": " << line.refusal;
        const SnapshotRequest& r = line.request;
        // An exact comparison of floats is right here: the parser must give the float nearest to
        // the decimal text, which is what the compiler makes of the literal in the table.
        EXPECT_EQ(r.degrees, c.degrees) << Shown(c.args);
        EXPECT_EQ(r.path, c.path) << Shown(c.args);
        EXPECT_EQ(r.format, c.format) << Shown(c.args);
        EXPECT_EQ(r.frames, c.frames) << Shown(c.args);
        EXPECT_EQ(r.scale, c.scale) << Shown(c.args);
        EXPECT_EQ(r.show.pivot, c.show.pivot) << Shown(c.args);
        EXPECT_EQ(r.show.arc, c.show.arc) << Shown(c.args);
        EXPECT_EQ(r.show.halfWay, c.show.halfWay) << Shown(c.args);
        EXPECT_EQ(r.show.path, c.show.path) << Shown(c.args);
        // Fatal, so that the block below may look through both optionals: once they agree, a move
        // in the row means a move in the request.
        ASSERT_EQ(r.move.has_value(), c.move.has_value()) << Shown(c.args);
        if (c.move) {
            EXPECT_EQ(r.move->x, c.move->x) << Shown(c.args);
            EXPECT_EQ(r.move->y, c.move->y) << Shown(c.args);
        }
    }
}

// Each refusal names its own reason, with the argument it is about.
// A chain read as the chain's own reader reads it; none given, none.
TEST(CommandLine, TakesAChain)
{
    // Pairs of arguments and the chain as WriteChain gives it back. The text is normalised on the
    // way: translate(5) gains its y of 0, scale(2) becomes scale(2,2), and a comma between steps
    // turns into a space.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--chain", "rotate(theta) translate(5)", "30", "a.png"}, "rotate(theta) translate(5,0)"},
        {{"30", "a.png", "--chain=scale(-1,1) , rotate(30,1,2)"}, "scale(-1,1) rotate(30,1,2)"},
        {{"--chain", "translate(1)", "--chain", "scale(2)", "30", "a.png"}, "scale(2,2)"},  // the last counts
        {{"--show", "pivot", "--chain", "translate(150,0) rotate(theta)", "--frames", "2", "0", "a.gif"},
         "translate(150,0) rotate(theta)"},
        {{"30", "a.png"}, ""},
    };
    // A chain that was not given is compared as an empty string, which is what the last row
    // expects.
    for (const auto& [args, chain] : cases) {
        const CommandLine line = ParseCommandLine(args);
        ASSERT_EQ(line.action, CommandAction::Write) << Shown(args) << ": " << line.refusal;
        const std::optional<CChain>& read = line.request.chain;
        EXPECT_EQ(read ? WriteChain(*read, read->AsWritten()) : "", chain) << Shown(args);
    }
}

// Compares whole sentences, so a change of wording in the parser has to be made here as well. The
// refusal carries neither the tool's name nor the hint about --help; those appear in the tool's
// own output, tested further down.
TEST(CommandLine, RefusesEachBadArgumentForItsOwnReason)
{
    // These beginnings end in a colon and a space because the offending argument follows in
    // quotes, as in "...such as 30 or -12.5: '0x1e'".
    const std::string decimal = "DEGREES must be a number in plain decimal, such as 30 or -12.5: ";
    const std::string noEnding =
        "FILE must end in .png or .gif, or name its format with --format png or --format gif: ";
    // Form and range are separate refusals. "two" or "2.0" is not a whole number in plain decimal;
    // "0", "3601" and a number of 23 digits are, and fail on the range, so a value too long for
    // any integer type must not be reported as badly formed.
    const std::string frames = "--frames must be from 1 to 3600: ";
    const std::string framesWhole = "--frames needs a whole number in plain decimal: ";
    const std::string moveForm = "--move needs X,Y, two whole numbers of pixels such as 150,0: ";
    const std::string moveRange =
        "--move must keep the moved centre in the window (X from -320 to 319, Y from -240 to 239): ";
    const std::string showNone = "--show needs one or more of pivot, arc, halfway or path, comma-separated: ";
    // Followed by the item that was not understood and then by the whole list: "pivot,,arc" gives
    // "'': 'pivot,,arc'", which shows that the empty item in the middle is the trouble.
    const std::string showTakes = "--show takes pivot, arc, halfway or path, not ";
    // Written out in digits because "3.5e38" is refused for its exponent before its size matters.
    // FLT_MAX is about 3.4028 x 10^38, so this passes the check of form and fails on size.
    const std::string huge = "4" + std::string(38, '0');  // 4e38, beyond the largest float
    // A word after an option that needs a value is taken as that value even when it begins with a
    // dash, so "--frames -1" fails on the range and not as an unknown option. In the row with C1
    // characters the literal is split after \x9b because a hex escape takes in all the hex digits
    // that follow, and the "1" of "1m" would become part of it.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "DEGREES and FILE are missing"},
        {{"--frames", "2"}, "DEGREES and FILE are missing"},
        {{"30"}, "FILE is missing after DEGREES '30'"},
        {{"30", "a.png", "extra"}, "one argument too many after DEGREES and FILE: 'extra'"},
        {{"0x1e", "a.png"}, decimal + "'0x1e'"},
        {{" 30", "a.png"}, decimal + "' 30'"},
        {{"30 ", "a.png"}, decimal + "'30 '"},
        {{"1e-310", "a.png"}, decimal + "'1e-310'"},
        {{"3.5e38", "a.png"}, decimal + "'3.5e38'"},
        {{"nan", "a.png"}, decimal + "'nan'"},
        {{"inf", "a.png"}, decimal + "'inf'"},
        {{"thirty", "a.png"}, decimal + "'thirty'"},
        {{"30x", "a.png"}, decimal + "'30x'"},
        {{"1.2.3", "a.png"}, decimal + "'1.2.3'"},
        {{"", "a.png"}, decimal + "''"},
        {{"-", "a.png"}, decimal + "'-'"},
        {{huge, "a.png"}, "DEGREES is beyond the largest float, about 3.4 x 10^38: '" + huge + "'"},
        {{"30", ""}, "FILE is empty"},
        {{"30", "frame.bmp"}, noEnding + "'frame.bmp'"},
        {{"30", "frame"}, noEnding + "'frame'"},
        // Control characters shown escaped (C0, DEL, C1 in UTF-8); other UTF-8 as it is.
        {{"30", "a\x1b[2J\x07.bmp"}, noEnding + "'a\\x1b[2J\\x07.bmp'"},
        {{"30", "\xc2\x9b"
                "1m\x7f\n\xc3\xa9.jpg"},
         noEnding + "'\\xc2\\x9b1m\\x7f\\x0a\xc3\xa9.jpg'"},
        {{"30", "/dev/full"}, noEnding + "'/dev/full'"},
        {{"--frames"}, "--frames needs a value"},
        {{"30", "t.gif", "--scale"}, "--scale needs a value"},
        {{"--frames", "0", "30", "t.gif"}, frames + "'0'"},
        {{"--frames", "-1", "30", "t.gif"}, frames + "'-1'"},
        {{"--frames", "3601", "30", "t.gif"}, frames + "'3601'"},
        {{"--frames", "99999999999999999999999", "30", "t.gif"}, frames + "'99999999999999999999999'"},
        {{"--frames", "two", "30", "t.gif"}, framesWhole + "'two'"},
        {{"--frames", "2x", "30", "t.gif"}, framesWhole + "'2x'"},
        {{"--frames", "0x10", "30", "t.gif"}, framesWhole + "'0x10'"},
        {{"--frames", " 2", "30", "t.gif"}, framesWhole + "' 2'"},
        {{"--frames", "2.0", "30", "t.gif"}, framesWhole + "'2.0'"},
        {{"--frames=", "30", "t.gif"}, framesWhole + "''"},
        {{"--frames", "2", "30", "a.png"}, "several frames need a GIF, not a PNG: 'a.png'"},
        {{"--frames", "2", "--format", "png", "30", "-"}, "several frames need a GIF, not a PNG: '-'"},
        {{"--format", "jpg", "30", "a"}, "--format must be png or gif: 'jpg'"},
        {{"--format", "gif", "30", "a.png"}, "--format gif does not match FILE's ending: 'a.png'"},
        {{"--move", "150", "30", "a.png"}, moveForm + "'150'"},
        {{"--move", "1.5,0", "30", "a.png"}, moveForm + "'1.5,0'"},
        {{"--move", "150,0,0", "30", "a.png"}, moveForm + "'150,0,0'"},
        {{"--move", "150;0", "30", "a.png"}, moveForm + "'150;0'"},
        {{"--move", "320,0", "30", "a.png"}, moveRange + "'320,0'"},
        {{"--move", "-321,0", "30", "a.png"}, moveRange + "'-321,0'"},
        {{"--move", "0,240", "30", "a.png"}, moveRange + "'0,240'"},
        {{"--move", "0,-241", "30", "a.png"}, moveRange + "'0,-241'"},
        {{"--move", "99999999999999999999,0", "30", "a.png"}, moveRange + "'99999999999999999999,0'"},
        {{"--scale", "0", "30", "a.png"}, "--scale must be from 1 to 4: '0'"},
        {{"--scale", "5", "30", "a.png"}, "--scale must be from 1 to 4: '5'"},
        {{"--scale", "two", "30", "a.png"}, "--scale needs a whole number in plain decimal: 'two'"},
        {{"--show", "", "30", "a.png"}, showNone + "''"},
        {{"--show=", "30", "a.png"}, showNone + "''"},
        {{"30", "a.png", "--show"}, "--show needs a value"},
        {{"--show", "pivot,grid", "30", "a.png"}, showTakes + "'grid': 'pivot,grid'"},
        {{"--show", "pivots", "30", "a.png"}, showTakes + "'pivots': 'pivots'"},
        {{"--show", "pivot,,arc", "30", "a.png"}, showTakes + "'': 'pivot,,arc'"},
        {{"--show", "arc,", "30", "a.png"}, showTakes + "'': 'arc,'"},
        {{"--show", "pivot arc", "30", "a.png"}, showTakes + "'pivot arc': 'pivot arc'"},
        {{"--chain", "skew(1)", "30", "a.png"},
         "--chain: 'skew(1)' is not a step: the steps are translate, rotate and scale: 'skew(1)'"},
        {{"--chain=", "30", "a.png"},
         "--chain: a chain needs one to four steps, such as translate(150,0) rotate(theta): ''"},
        {{"30", "a.png", "--chain"}, "--chain needs a value"},
        {{"--chain", "scale(0) rotate(theta)", "30", "a.png"},
         "--chain: 'scale(0)': a scale of 0 flattens the copy to a line or a point: 'scale(0) rotate(theta)'"},
        // The step's control characters escaped in the sentence too.
        {{"--chain", "rotate(\x1b[2J)", "30", "a.png"},
         "--chain: 'rotate(\\x1b[2J)': '\\x1b[2J' is not a number: 'rotate(\\x1b[2J)'"},
        {{"--move", "10,0", "--chain", "rotate(theta)", "30", "a.png"},
         "--move and --chain cannot be given together: put the move in the chain, as translate(X,Y)"},
        {{"--bogus", "30", "a.png"}, "unknown option '--bogus'"},
        {{"30", "a.png", "-x"}, "unknown option '-x'"},
        {{"--frames5", "30", "a.gif"}, "unknown option '--frames5'"},
        {{"--bogus", "--help"}, "unknown option '--bogus'"},  // read in order
        {{"--help=yes"}, "option '--help' takes no value"},
    };
    for (const auto& [args, reason] : cases) {
        // Both checks are non-fatal: the refusal is a plain string and can be compared whatever
        // the action was, so a failing row shows both differences.
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.action, CommandAction::Refuse) << Shown(args);
        EXPECT_EQ(line.refusal, reason) << Shown(args);
    }
}

// Arguments are read from left to right, and --help or --version ends the reading where it stands.
// That is why "--help --bogus" gives the help while "--bogus --help", in the table above, is
// refused, and why "--frames 3 --version 30" does not complain of a missing FILE.
TEST(CommandLine, HelpAndVersionActWhereTheyStand)
{
    const std::vector<std::pair<std::vector<std::string>, CommandAction>> cases = {
        {{"--help"}, CommandAction::Help},
        {{"-h"}, CommandAction::Help},
        {{"30", "a.png", "--help"}, CommandAction::Help},
        {{"--help", "--bogus"}, CommandAction::Help},
        {{"--version"}, CommandAction::Version},
        {{"--frames", "3", "--version", "30"}, CommandAction::Version},
    };
    for (const auto& [args, action] : cases)
        EXPECT_EQ(ParseCommandLine(args).action, action) << Shown(args);
}

// ---- The tool ------------------------------------------------------------------

// A fresh folder for the tool's files.
class SnapshotCommandTest : public qtest::ScratchFolderTest {
protected:
    // `args` with every "FILE" replaced by `path`.
    static std::vector<std::string> With(std::vector<std::string> args, const std::string& path)
    {
        // Replaces whole arguments only, so a word that merely contains FILE is left alone and
        // rows that name a device pass through unchanged. `args` is a copy, which keeps the
        // table's rows as written.
        for (std::string& arg : args)
            if (arg == "FILE")
                arg = path;
        return args;
    }
};

// What the tool prints and how it ends, for each way of asking.
TEST_F(SnapshotCommandTest, PrintsAndEndsAsAsked)
{
    // One run of the tool. In these rows 0 is success, 1 an output that could not be written and 2
    // arguments that were refused.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;  // what standard output starts with
        // Compared in full, so an extra warning from the tool or from a library it uses would fail
        // the row.
        std::string err;  // the whole of standard error
    };
    // Taken from the same function that the help is expected to print, so the rows check that the
    // tool prints it, and the check of kUsageLine below pins how it begins.
    const std::string usage = SnapshotUsage();
    // A refusal is its one line and where the usage is, not the usage itself.
    const std::string seeHelp = "Try 'quorvane-snapshot --help' for the usage.\n";
    const std::vector<Case> cases = {
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 0, usage, ""},
        {{"--version"}, 0, "quorvane-snapshot (Quorvane) " + kVersion + "\n", ""},
        {{"thirty", "FILE"},
         2,
         "",
         "quorvane-snapshot: DEGREES must be a number in plain decimal, such as 30 or -12.5: 'thirty'\n" + seeHelp},
        {{"--show", "pivot,grid", "0", "FILE"},
         2,
         "",
         "quorvane-snapshot: --show takes pivot, arc, halfway or path, not 'grid': 'pivot,grid'\n" + seeHelp},
        // A bad chain: its line, and no file.
        {{"--chain", "rotate(theta) skew(2)", "0", "FILE"},
         2,
         "",
         "quorvane-snapshot: --chain: 'skew(2)' is not a step: the steps are translate, rotate and scale: "
         "'rotate(theta) skew(2)'\n" +
             seeHelp},
        // A full device: the system's reason, however much the encoder had written.
        {{"--frames", "360", "0", "/dev/full", "--format", "gif"},
         1,
         "",
         "quorvane-snapshot: cannot write /dev/full: No space left on device\n"},
        {{"--scale", "4", "0", "/dev/full", "--format", "png"},
         1,
         "",
         "quorvane-snapshot: cannot write /dev/full: No space left on device\n"},
        // A file name's control characters, escaped in the message.
        {{"30", dir + "/no/\x1b]0;x\x07.png"},
         1,
         "",
         "quorvane-snapshot: cannot write " + dir + "/no/\\x1b]0;x\\x07.png: No such file or directory\n"},
    };
    // rfind with position 0 tests for a prefix: it can match at the very start or not at all.
    EXPECT_EQ(usage.rfind(kUsageLine, 0), 0U) << usage;
    for (const Case& c : cases) {
        // Refused rows get a path in the test's folder that could well be written, so the check
        // after the loop can tell whether a refusal still left a file there.
        const std::vector<std::string> args = With(c.args, dir + "/frame.png");
        const qtest::ProcessResult run = qtest::Run(kTool, args);
        EXPECT_TRUE(run.exited) << Shown(args);
        EXPECT_EQ(run.status, c.status) << Shown(args) << ": " << run.err;
        // A prefix check, cut to the expected length. With nothing expected it would accept any
        // output at all, which is why the next check asks for an empty stream in that case.
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << Shown(args);
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << Shown(args);
        }
        EXPECT_EQ(run.err, c.err) << Shown(args);
    }
    // Holds for the whole table: no row should leave a file, whether it prints text, is refused or
    // fails to write.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// The frame for an angle and move, each pixel a scale x scale block; with
// `guides`, the crosses at the points turned about and the angle's arc on it;
// with `chain`, the chain's picture instead.
std::vector<std::uint32_t> Expected(float degrees, PixelMove move, std::uint32_t scale, bool guides,
                                    const std::vector<qtest::OracleStep>& chain = {})
{
    // The move is given in whole pixels, and the oracles take it as a vector of floats.
    const CVec2 moved(static_cast<float>(move.x), static_cast<float>(move.y));
    // Stays empty without guides, and WithGuides then gets nothing to lay over the scene.
    qtest::Pixels drawn;
    if (guides) {
        qtest::AddPivots(drawn, moved);
        qtest::AddArc(drawn, degrees, CExplorerPicture::kArcRadius);
    }
    // ChainFrame takes neither the move nor the guides, so a case that sets `chain` has its `move`
    // and `guides` ignored. A chain that should look like the plain scene is therefore tested with
    // `chain` left empty.
    const std::vector<std::uint32_t> frame =
        chain.empty() ? qtest::WithGuides(degrees, moved, drawn) : qtest::ChainFrame(chain, degrees);
    const std::uint32_t width = 640 * scale;
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * 480 * scale);
    // Walks the large picture and finds the source pixel of each of its own: i / width is the row
    // and i % width the column, and both are divided by the scale. At scale 2 the width is 1280,
    // so pixel 2565 is row 2, column 5, and comes from row 1, column 2 of the frame, which is
    // frame[642].
    for (std::size_t i = 0; i < scaled.size(); ++i)
        scaled[i] = frame[(i / width / scale) * 640 + (i % width) / scale];
    return scaled;
}

// The frames the tool writes, pixel for pixel, for its options together.
TEST_F(SnapshotCommandTest, WritesTheFramesForTheAngleMoveScaleAndFormat)
{
    // One run of the tool and what its picture must be. The expected values are stated apart from
    // the arguments, so a row's `scale`, `move` and `angles` have to be kept in step with its
    // options by hand.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string file;  // in the test's folder; "" for standard output
        bool gif;
        std::uint32_t scale;
        PixelMove move;
        // One angle for each frame expected, and so also the expected number of frames. Frames go
        // up by one degree from DEGREES, and 360 is not wrapped to 0.
        std::vector<float> angles;
        bool guides = false;                        // --show pivot,arc
        std::vector<qtest::OracleStep> chain = {};  // --chain, as the oracle has it
    };
    // The same steps in the same order as the --chain text of the last case. The order matters,
    // since these transformations do not commute.
    const std::vector<qtest::OracleStep> mirrored = {qtest::steps::Stretch(-1, 1), qtest::steps::TurnByTheta(30, 0),
                                                     qtest::steps::Move(60, -40)};
    // The move a picture has when --move is not given; the rows without that option expect it.
    const PixelMove demo{150, 0};
    const std::vector<Case> cases = {
        {"an ending in capitals", {"30", "FILE"}, "OUT.PNG", false, 1, demo, {30}},
        {"a slide's PNG", {"--scale", "3", "30", "FILE"}, "slide.png", false, 3, demo, {30}},
        {"another move", {"30", "FILE", "--move", "-100,50"}, "moved.png", false, 1, {-100, 50}, {30}},
        {"a GIF scaled and moved",
         {"--frames=3", "--scale=2", "--move=0,-120", "358", "FILE"},
         "turn.gif",
         true,
         2,
         {0, -120},
         {358, 359, 360}},
        {"a device named with its format", {"--format", "gif", "30", "/dev/stdout"}, "", true, 1, demo, {30}},
        {"the guides, scaled and moved",
         {"--show", "arc,pivot", "--scale=2", "--move", "-40,30", "200", "FILE"},
         "guides.png",
         false,
         2,
         {-40, 30},
         {200},
         true},
        {"the guides in a GIF, the arc growing",
         {"--show=pivot,arc", "--frames=3", "44", "FILE"},
         "arc.gif",
         true,
         1,
         demo,
         {44, 45, 46},
         true},
        // The scene's own chain is the scene's frame; the guides as --show asks,
        // each of its lists added.
        {"the scene's chain",
         {"--chain", "translate(-40,30) rotate(theta)", "--show", "arc", "--show=pivot", "--scale=2", "200", "FILE"},
         "chain.png",
         false,
         2,
         {-40, 30},
         {200},
         true},
        {"another chain, its six orders in a GIF",
         {"--chain=scale(-1,1) rotate(theta,30,0) translate(60,-40)", "--frames", "3", "--scale", "2", "-10", "FILE"},
         "chain.gif",
         true,
         2,
         demo,
         {-10, -9, -8},
         false,
         mirrored},
    };
    for (const Case& c : cases) {
        // A case without a file name writes to standard output, so its captured bytes go into a
        // file of the test's own and the same readers serve both kinds.
        const std::string path = c.file.empty() ? dir + "/stdout" : dir + "/" + c.file;
        const qtest::ProcessResult run = qtest::Run(kTool, With(c.args, path));
        ASSERT_TRUE(run.exited && run.status == 0) << c.name << ": " << run.err;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back below.
        if (c.file.empty())
            std::ofstream(path, std::ios::binary) << run.out;
        std::vector<std::vector<std::uint32_t>> frames;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        if (c.gif) {
            const qtest::Gif gif = qtest::ReadGif(path);
            ASSERT_TRUE(gif.ok) << c.name << ": not a GIF";
            frames = gif.frames;
            width = gif.width;
            height = gif.height;
        } else {
            const qtest::Image png = qtest::ReadPng(path);
            // A PNG becomes a list of one frame so that the comparison below need not know the
            // format.
            frames = {png.argb};
            width = png.width;
            height = png.height;
        }
        EXPECT_EQ(width, 640 * c.scale) << c.name;
        EXPECT_EQ(height, 480 * c.scale) << c.name;
        // Fatal, because the loop below uses the frame's index to look up its angle.
        ASSERT_EQ(frames.size(), c.angles.size()) << c.name;
        // Compared with == inside EXPECT_TRUE, so that a mismatch prints the case and the frame
        // number and no pixel values; even at scale 1 a frame has 307,200 of them.
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_TRUE(frames[i] == Expected(c.angles[i], c.move, c.scale, c.guides, c.chain))
                << c.name << ", frame " << i;
    }
}

// ---- Started with standard descriptors closed ---------------------------------

// The tool started after `prepare` has run in its process.
qtest::Process StartAfter(const std::vector<std::string>& args, const std::function<void()>& prepare)
{
    // The tool's own path comes first, to serve as argv[0] as well as the program that is run.
    std::vector<std::string> words = {kTool};
    words.insert(words.end(), args.begin(), args.end());
    // Both are captured by value: the pointers collected below lead into this copy of `words`,
    // which must stay alive up to the execv.
    return qtest::Process([words, prepare] {
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        // execv wants pointers to non-const char for historical reasons and does not write through
        // them, so the cast does no harm.
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // Comes last before the exec, so the descriptors it closes or replaces are as the tool
        // finds them: open descriptors survive an exec unless marked close-on-exec.
        prepare();
        execv(argv[0], argv.data());
    });
}

// The tool started with the descriptors in `closed` closed, as `prog >&-` starts it.
qtest::Process StartClosed(const std::vector<std::string>& args, const std::vector<int>& closed)
{
    // The list is captured by value because the function is handed on to be called later, in the
    // new process.
    return StartAfter(args, [closed] {
        for (const int fd : closed)
            close(fd);
    });
}

// Where a descriptor of a running process leads.
std::string Target(pid_t pid, int fd)
{
    // Reads the link /proc/PID/fd/FD, so this works on Linux. The error_code overload keeps a
    // missing link from throwing; a descriptor that is not open and a process that is gone both
    // come back as "(closed)".
    std::error_code error;
    const auto target =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
    return error ? "(closed)" : target.string();
}

// POSIX gives a newly opened file the lowest free number, so a tool started with 1 closed could
// open its own file as descriptor 1 and print into it. These rows ask for a plain message where
// standard output was needed, and for an ordinary picture where it was not.
TEST_F(SnapshotCommandTest, ClosedStandardDescriptorsAreSaidOrHarmless)
{
    const std::string closedOutput =
        "quorvane-snapshot: cannot write to standard output: it was closed when the tool started\n";
    struct Case {
        const char* name;
        std::vector<int> closed;
        std::vector<std::string> args;
        int status;
        std::string err;  // ignored where standard error is closed
        bool writesFile;
    };
    // /dev/stdout and /dev/fd/1 are other names for descriptor 1, so they must get the same answer
    // as "-" when it is closed.
    const std::vector<Case> cases = {
        {"standard output closed, FILE -", {1}, {"30", "-"}, 1, closedOutput, false},
        {"standard output closed, --help", {1}, {"--help"}, 1, closedOutput, false},
        {"standard output closed, --version", {1}, {"--version"}, 1, closedOutput, false},
        {"standard output closed, /dev/stdout", {1}, {"30", "/dev/stdout", "--format", "png"}, 1, closedOutput, false},
        {"standard output closed, /dev/fd/1", {1}, {"30", "/dev/fd/1", "--format", "png"}, 1, closedOutput, false},
        {"standard output closed, a file", {1}, {"30", "FILE"}, 0, "", true},
        {"standard input closed, FILE -", {0}, {"30", "-"}, 0, "", false},
        {"all three closed, a file", {0, 1, 2}, {"30", "FILE"}, 0, "", true},
    };
    const std::string file = dir + "/frame.png";
    // An ordinary run at the same angle is the reference. Comparing bytes with it relies on the
    // tool writing the same PNG to a file as to standard output, and the same one on every run.
    const std::string expected = qtest::Run(kTool, {"30", "-"}).out;
    for (const Case& c : cases) {
        qtest::Process tool = StartClosed(With(c.args, file), c.closed);
        const qtest::ProcessResult run = tool.Wait(60.0);
        EXPECT_TRUE(run.exited) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        // With descriptor 2 closed there is nowhere for a message to go, so what was captured is
        // not compared.
        const bool errorOpen = std::find(c.closed.begin(), c.closed.end(), 2) == c.closed.end();
        if (errorOpen) {
            EXPECT_EQ(run.err, c.err) << c.name;
        }
        // Picks the rows that succeed in writing to standard output, here the one with standard
        // input closed.
        if (c.args.size() == 2 && c.args[1] == "-" && c.status == 0) {
            EXPECT_EQ(run.out, expected) << c.name;
        }
        // A file that does not exist fails to open and reads as an empty string, so this one
        // comparison serves both the rows that write a file and those that must not.
        std::ifstream in(file, std::ios::binary);
        const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(written, c.writesFile ? expected : "") << c.name;
        // The rows share one path, so a picture left from one would pass for the next row's
        // output. Removing a file that is not there is no error.
        std::filesystem::remove(file);
    }
}

// Standard output open for reading only (prog 1<file): said as such, for a
// picture and for the help alike, status 1, and the file it reads is left as
// it was.
TEST_F(SnapshotCommandTest, SaysAStandardOutputOpenOnlyForReading)
{
    // The content is compared after each run, so a tool that truncated the file or wrote to it
    // would be noticed.
    const std::string file = dir + "/read-only";
    std::ofstream(file) << "kept";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"30", "-"}, std::vector<std::string>{"--frames", "2", "30", "-"},
          std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}}) {
        // Capturing by reference is fine because `file` outlives the process, which is waited for
        // inside the loop.
        qtest::Process tool = StartAfter(args, [&file] {
            const int fd = open(file.c_str(), O_RDONLY);
            // 127 differs from the status of 1 expected below, so a failed setup cannot pass for
            // the tool's own refusal. _exit leaves without running the exit handlers that belong
            // to the test program.
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
                _exit(127);
            // Standard output keeps its own reference to the open file, so the spare number can go
            // and the tool is not given an extra descriptor.
            close(fd);
        });
        const qtest::ProcessResult run = tool.Wait(60.0);
        EXPECT_TRUE(run.exited && run.status == 1) << Shown(args) << ": status " << run.status;
        // A different sentence from the one for a closed output: here the descriptor exists but
        // was opened in the wrong mode.
        EXPECT_EQ(run.err, "quorvane-snapshot: cannot write to standard output: it is not open for writing\n")
            << Shown(args);
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");
    }
}

// A terminal as the output (standard output, or named) is refused before
// anything is drawn, as compressors refuse it: status 1, a line saying what
// to do instead, and not a byte of the picture on the terminal.
TEST_F(SnapshotCommandTest, RefusesATerminalAsTheOutput)
{
    // Opens the controlling side of a new pseudo-terminal. O_NOCTTY keeps it from becoming the
    // test's controlling terminal, and O_NONBLOCK lets the read below return at once when nothing
    // has arrived, where it would otherwise hang.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(terminal, 0);
    // The other side cannot be opened until its access has been set and its lock released, so
    // these two calls come before the open of `name`.
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    // ptsname returns a pointer to storage that a later call may overwrite, so the name is copied
    // into a string straight away.
    const std::string name = ptsname(terminal);
    // Held open here too, so that reading the terminal finds nothing rather than its end.
    const int held = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string refusal = ": it is a terminal: redirect standard output to a file or a pipe, or name a file\n";
    struct Case {
        std::vector<std::string> args;
        // When false, the terminal is reached by its name in `args` and standard output is left as
        // it was.
        bool outputIsTheTerminal;
        std::string err;
    };
    // The beginning of the message follows how the output was named: "-" is called standard
    // output, while /dev/stdout and the terminal's own path are repeated as given.
    const std::vector<Case> cases = {
        {{"30", "-"}, true, "quorvane-snapshot: cannot write to standard output" + refusal},
        {{"--frames", "3", "30", "-"}, true, "quorvane-snapshot: cannot write to standard output" + refusal},
        {{"--format", "png", "30", "/dev/stdout"}, true, "quorvane-snapshot: cannot write /dev/stdout" + refusal},
        {{"--format", "gif", "30", name}, false, "quorvane-snapshot: cannot write " + name + refusal},
    };
    for (const Case& c : cases) {
        qtest::Process tool = StartAfter(c.args, [&name, &c] {
            if (!c.outputIsTheTerminal)
                return;
            // Opened for writing, so that the refusal can only be about its being a terminal and
            // not about the mode, which has a message of its own.
            const int fd = open(name.c_str(), O_WRONLY | O_NOCTTY);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
                _exit(127);
            close(fd);
        });
        const qtest::ProcessResult run = tool.Wait(60.0);
        EXPECT_TRUE(run.exited && run.status == 1) << Shown(c.args) << ": status " << run.status;
        EXPECT_EQ(run.err, c.err) << Shown(c.args);
        std::array<char, 64> bytes{};
        // On the non-blocking side -1 means that there is nothing to read; any byte the tool had
        // sent to the terminal would give a positive count.
        EXPECT_EQ(read(terminal, bytes.data(), bytes.size()), -1) << Shown(c.args) << ": the terminal got bytes";
    }
    close(held);
    close(terminal);
}

// While it writes, what would have taken the closed numbers (the folder, the
// temporary file) has others: 0, 1 and 2 are /dev/null.
TEST_F(SnapshotCommandTest, ClosedStandardDescriptorsHoldDevNullWhileItWrites)
{
    // Large frames, so that it runs long enough to be looked at (seconds).
    qtest::Process tool = StartClosed({"--frames", "120", "--scale", "4", "0", dir + "/turn.gif"}, {0, 1, 2});
    // Waits for the first entry in the folder, the sign that the tool has begun on its output. The
    // check on the process ends the loop if the tool stops without creating anything.
    while (tool.Running() && std::filesystem::is_empty(dir))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Fatal, since the links in /proc vanish with the process and the checks below would then
    // report "(closed)" for a reason that has nothing to do with the descriptors.
    ASSERT_TRUE(tool.Running()) << "ended before it could be looked at";
    for (const int fd : {0, 1, 2})
        EXPECT_EQ(Target(tool.Pid(), fd), "/dev/null") << "descriptor " << fd;
    // The folder and the file are judged after the tool has ended, because while it runs a
    // temporary file is to be expected.
    const qtest::ProcessResult run = tool.Wait(120.0);
    EXPECT_TRUE(run.exited && run.status == 0) << run.status;
    std::ifstream written(dir + "/turn.gif", std::ios::binary);
    // Filled with six null characters, so a file that is missing or too short leaves a string that
    // differs from the GIF signature.
    std::string start(6, '\0');
    written.read(start.data(), 6);
    EXPECT_EQ(start, "GIF89a");
    // Counts the folder's entries: just one may remain, and the signature read above shows that
    // turn.gif is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1)
        << "a temporary file left behind";
}

}  // namespace
