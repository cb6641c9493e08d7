#include "geometry/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// The C library's strtof, which rounds a decimal straight to the nearest
// float (ties to even) in the C locale: none where it overflows.
std::optional<float> Strtof(const std::string& text)
{
    errno = 0;
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// The same float, bit for bit (the sign of a zero too), or none for both.
void ExpectSame(const std::string& text)
{
    const std::optional<float> got = NearestFloat(text);
    const std::optional<float> want = Strtof(text);
    ASSERT_EQ(got.has_value(), want.has_value()) << text;
    if (got) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*want)) << text;
    }
}

// Numbers where rounding is decided: ties between two floats and a hair
// either side of them (a digit far beyond the first hundred), the largest
// float and where rounding overflows, the subnormals and below them, and
// every form a chain writes numbers in.
TEST(NearestFloat, RoundsAsTheCLibrarysStrtofDoes)
{
    const std::string zeros(150, '0');
    // Half the smallest subnormal, 2^-150, to its last digit, over 10^-46.
    const std::string half = std::string("7.0064923216240853546186479164495806564013097093825788587853414194") +
                             "4895541342930300743319094181060791015625";
    const std::vector<std::string> cases = {
        "0",
        "-0",
        "+0.000",
        ".5",
        "5.",
        "150",
        "-2.5E-1",
        "3e2",
        "1e1",
        "0001.2500",
        "1.5",
        "-45",
        // 1 + 2^-24, the tie between 1 and the float above it, goes to 1;
        // anything above it, however far down, to the float above.
        "1.000000059604644775390625",
        "1.000000059604644775390625" + zeros + "1",
        "1.000000059604644775390624" + zeros + "9",
        // The tie above 1 + 2^-23 goes up to even.
        "1.000000178813934326171875",
        // The largest float, the tie above it (2^128 - 2^103), which overflows, and just below.
        "3.4028234663852886e38",
        "340282356779733661637539395458142568447",
        "340282356779733661637539395458142568448",
        "3.4028236e38",
        "1e39",
        "-1e39",
        "1e100000000000",
        "99999999999999999999999999999999999999999",
        // The smallest subnormal, half of it (a tie, to 0) and just above half.
        "1.40129846e-45",
        half + "e-46",
        half + "00001e-46",
        "1e-46",
        "-1e-100000000000",
        "1.1754943508222875e-38",
        "1.1754942e-38",
        // Long numbers: many digits before and after the point.
        "123456789012345678901234567890.123456789012345678901234567890",
        "0." + zeros + "123e150",
        "3" + zeros + "e-150",
    };
    for (const std::string& text : cases)
        ExpectSame(text);
}

// Random numbers of 1 to 40 digits, with a point anywhere or none, and
// exponents over the whole range of floats and a little beyond.
TEST(NearestFloat, RoundsRandomNumbersAsStrtofDoes)
{
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> exponent(-90, 60);
    for (int n = 0; n < 20000; ++n) {
        std::string text = n % 2 == 0 ? "" : "-";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int i = 0; i < digits; ++i) {
            if (i == point && n % 3 != 0)
                text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        // Appended one at a time: GCC 12 at -O3 takes "e" + a string for an
        // overlapping copy (-Wrestrict) and stops the Release build.
        text += 'e';
        text += std::to_string(exponent(random));
        ExpectSame(text);
    }
}

}  // namespace
