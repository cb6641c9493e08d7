#pragma once

#include <optional>
#include <string_view>

// The float nearest to a decimal number, ties to the even one, as IEEE 754
// rounds: `text` an optional sign, digits with at most one decimal point
// among them (at least one digit) and an optional exponent of an optional
// sign and digits, as a chain's text writes its numbers (1.5, -2, 3e2, .5).
// None where the nearest is beyond the largest float (about 3.4e38), where
// IEEE rounding gives infinity; a number too small for the smallest
// subnormal is 0 of its sign. Every digit counts, however many there are.
//
// Worked out exactly with integers, rather than by strtod: the module that
// draws chains in the browser then carries no C library number reader with
// its 128-bit software floating point, and a number is rounded once, to the
// float, not first to a double.
[[nodiscard]] std::optional<float> NearestFloat(std::string_view text);
