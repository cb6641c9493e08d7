#include "geometry/chain_parse.h"

#include "geometry/decimal.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[nodiscard]] bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
[[nodiscard]] bool IsSeparator(char c) { return IsSpace(c) || c == ','; }
[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }
[[nodiscard]] bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
[[nodiscard]] char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[nodiscard]] bool SameIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) != lower[i])
            return false;
    return true;
}

// Whether `text` is a number as SVG writes one: an optional sign, digits with
// at most one decimal point among them (at least one digit), and an optional
// exponent of an optional sign and digits. No inf, nan or hexadecimal.
[[nodiscard]] bool IsNumber(std::string_view text)
{
    std::size_t at = 0;
    const auto digits = [&text, &at] {
        const std::size_t start = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        return at - start;
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (digits() == 0)
            return false;
    }
    return at == text.size();
}

// One value inside a step's brackets: a number, or theta.
struct Value {
    std::string_view text;
    bool theta = false;
    float number = 0.0F;
};

// The values between a step's brackets: the first three (no step takes
// more), how many there are, and whether theta stands after the first.
struct Values {
    static constexpr std::size_t kKept = 3;

    void Add(const Value& value)
    {
        if (count < kKept)
            kept[count] = value;
        thetaAfterFirst = thetaAfterFirst || (count > 0 && value.theta);
        ++count;
    }
    [[nodiscard]] const Value& operator[](std::size_t i) const { return kept[i]; }

    std::array<Value, kKept> kept{};
    std::size_t count = 0;
    bool thetaAfterFirst = false;
};

// What a step's values may be, and what the refusal says it takes.
struct Form {
    CChainStep::Kind kind;
    const char* takes;
};

// Appended piece by piece: GCC 12's -Wrestrict at -O3 misreads "'" + std::string.
[[nodiscard]] std::string Quote(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted.append(text);
    quoted += '\'';
    return quoted;
}

// Reads the values between a step's brackets, or says what is wrong with one.
[[nodiscard]] std::string ReadValues(std::string_view step, std::string_view inside, Values& values)
{
    std::size_t at = 0;
    const auto skipSpaces = [&inside, &at] {
        while (at < inside.size() && IsSpace(inside[at]))
            ++at;
    };
    skipSpaces();
    while (at < inside.size()) {
        const std::size_t start = at;
        while (at < inside.size() && !IsSeparator(inside[at]))
            ++at;
        Value value{inside.substr(start, at - start)};
        if (value.text.empty())
            return Quote(step) + " has a comma where a number should be";
        if (SameIgnoringCase(value.text, "theta")) {
            value.theta = true;
        } else if (!IsNumber(value.text)) {
            return Quote(step) + ": " + Quote(value.text) + " is not a number";
        } else {
            // Beyond the largest float there is none.
            const std::optional<float> number = NearestFloat(value.text);
            if (!number)
                return Quote(step) + ": " + std::string(value.text) +
                       " is not a finite float (the largest is about 3.4e38)";
            value.number = *number;
        }
        values.Add(value);
        // One comma at most between two values, spaces either side of it.
        skipSpaces();
        if (at < inside.size() && inside[at] == ',') {
            ++at;
            skipSpaces();
            if (at == inside.size())
                return Quote(step) + " ends in a comma where a number should be";
        }
    }
    return {};
}

// The step that `name` and `values` make, or why they make none.
[[nodiscard]] std::string MakeStep(std::string_view step, std::string_view name, const Values& values, CChainStep& made)
{
    const bool translate = SameIgnoringCase(name, "translate");
    const bool rotate = SameIgnoringCase(name, "rotate");
    const std::size_t count = values.count;
    const std::string given = ", not " + std::to_string(count);
    // Only a turn's angle can be the animated angle.
    if (values.thetaAfterFirst || (values[0].theta && !rotate))
        return Quote(step) + ": only rotate's angle can be theta";
    if (translate) {
        if (count != 1 && count != 2)
            return Quote(step) + " takes one or two numbers (X or X,Y)" + given;
        made = CChainStep::Translate({values[0].number, count == 2 ? values[1].number : 0.0F});
        return {};
    }
    if (rotate) {
        if (count != 1 && count != 3)
            return Quote(step) + " takes an angle, or an angle and the point turned about (A or A,CX,CY)" + given;
        const CVec2 centre = count == 3 ? CVec2(values[1].number, values[2].number) : CVec2();
        made = values[0].theta ? CChainStep::RotateByTheta(centre) : CChainStep::Rotate(values[0].number, centre);
        return {};
    }
    if (count != 1 && count != 2)
        return Quote(step) + " takes one or two numbers (S or SX,SY)" + given;
    const CVec2 factors(values[0].number, count == 2 ? values[1].number : values[0].number);
    // A factor of 0 flattens the copy onto a line or a point, and no turn or
    // move can be told from another there.
    if (factors.x == 0.0F || factors.y == 0.0F)
        return Quote(step) + ": a scale of 0 flattens the copy to a line or a point";
    made = CChainStep::Scale(factors);
    return {};
}

}  // namespace

CChainText ParseChain(std::string_view text)
{
    CChainText read;
    const auto refuse = [&read](std::string reason) {
        read.chain = {};
        read.refusal = std::move(reason);
        return read;
    };
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsSeparator(text[at]))
            ++at;
        if (at == text.size())
            break;
        // The step's name, up to its opening bracket.
        const std::size_t start = at;
        while (at < text.size() && IsLetter(text[at]))
            ++at;
        const std::string_view name = text.substr(start, at - start);
        const bool known =
            SameIgnoringCase(name, "translate") || SameIgnoringCase(name, "rotate") || SameIgnoringCase(name, "scale");
        if (!known) {
            // What stands there: up to its closing bracket where it has one,
            // else up to the next separator.
            std::size_t end = at;
            if (end < text.size() && text[end] == '(' && text.find(')', end) != std::string_view::npos)
                end = text.find(')', end) + 1;
            while (end < text.size() && !IsSeparator(text[end]) && text[end] != '(')
                ++end;
            const std::string_view word = text.substr(start, end - start);
            return refuse(Quote(word) + " is not a step: the steps are translate, rotate and scale");
        }
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at == text.size() || text[at] != '(')
            return refuse(Quote(name) + " needs its numbers in brackets, such as " + std::string(name) + "(30)");
        const std::size_t close = text.find(')', at);
        if (close == std::string_view::npos)
            return refuse(Quote(text.substr(start)) + " has no closing bracket");
        const std::string_view step = text.substr(start, close + 1 - start);
        const std::string_view inside = text.substr(at + 1, close - at - 1);
        at = close + 1;
        if (inside.find('(') != std::string_view::npos)
            return refuse(Quote(step) + " has a bracket inside its brackets");
        if (read.chain.count == CChain::kMaxSteps)
            return refuse("a chain takes one to four steps, and " + Quote(step) + " is a fifth");
        Values values;
        if (std::string problem = ReadValues(step, inside, values); !problem.empty())
            return refuse(problem);
        CChainStep made;
        if (std::string problem = MakeStep(step, name, values, made); !problem.empty())
            return refuse(problem);
        read.chain.steps[static_cast<std::size_t>(read.chain.count++)] = made;
        // Steps are separated: "rotate(30)scale(2)" is one step followed by junk.
        if (at < text.size() && !IsSeparator(text[at]))
            return refuse(Quote(text.substr(at)) + " follows " + Quote(step) + " with no space or comma between");
    }
    if (read.chain.count == 0)
        return refuse("a chain needs one to four steps, such as translate(150,0) rotate(theta)");
    return read;
}

namespace {

// The shortest decimal that reads back as the same float, with no exponent
// where one of nine digits or fewer has none (150, not 1.5e+02).
[[nodiscard]] std::string Number(float value)
{
    char text[32];
    for (const bool exponent : {false, true}) {
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            const bool hasExponent = std::string_view(text).find('e') != std::string_view::npos;
            if ((exponent || !hasExponent) && static_cast<float>(std::strtod(text, nullptr)) == value)
                return text;
        }
    }
    return text;
}

// Appended piece by piece: GCC 12's -Wrestrict at -O3 misreads "(" + std::string.
[[nodiscard]] std::string StepText(const CChainStep& step)
{
    std::string text;
    const auto appendPair = [&text](CVec2 values) {
        text += Number(values.x);
        text += ',';
        text += Number(values.y);
    };
    switch (step.kind) {
    case CChainStep::Kind::Translate:
        text = "translate(";
        appendPair(step.values);
        break;
    case CChainStep::Kind::Scale:
        text = "scale(";
        appendPair(step.values);
        break;
    case CChainStep::Kind::Rotate:
        text = "rotate(";
        text += step.animated ? std::string("theta") : Number(step.degrees);
        if (step.values != CVec2()) {
            text += ',';
            appendPair(step.values);
        }
        break;
    }
    text += ')';
    return text;
}

}  // namespace

std::string WriteChain(const CChain& chain, const CChain::Order& order)
{
    std::string text;
    for (std::int32_t i = 0; i < chain.count; ++i) {
        if (i > 0)
            text += ' ';
        text += StepText(chain.steps[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]);
    }
    return text;
}
