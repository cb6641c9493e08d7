#include "geometry/decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Significant digits kept: every float and every half-way point between two
// floats has fewer (at most 112, the smallest subnormals'), so a number cut
// after them and marked as having more (kept with a 5 after them) rounds as
// the whole number does.
constexpr std::int32_t kKeptDigits = 120;
// An exponent beyond this either way is beyond every float and every digit
// count: it is held here, so that no number of exponent digits overflows.
constexpr std::int32_t kExponentLimit = 100000;

// A non-negative integer of up to 24 x 32 bits, enough for every number
// formed below (at most 10^168 shifted by 151 bits, under 2^720).
class CBig {
public:
    // this * factor + add.
    void MultiplyAdd(std::uint32_t factor, std::uint32_t add)
    {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t value = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(value);
            carry = value >> 32U;
        }
    }
    void ShiftLeft(std::int32_t bits)
    {
        for (; bits >= 32; bits -= 32) {
            for (std::size_t i = kLimbs - 1; i > 0; --i)
                limbs_[i] = limbs_[i - 1];
            limbs_[0] = 0;
        }
        if (bits == 0)
            return;
        const auto shift = static_cast<std::uint32_t>(bits);
        for (std::size_t i = kLimbs - 1; i > 0; --i)
            limbs_[i] = limbs_[i] << shift | limbs_[i - 1] >> (32U - shift);
        limbs_[0] <<= shift;
    }
    [[nodiscard]] std::int32_t BitLength() const
    {
        for (std::size_t i = kLimbs; i-- > 0;)
            if (limbs_[i] != 0)
                return static_cast<std::int32_t>(i * 32 + 32) - std::countl_zero(limbs_[i]);
        return 0;
    }
    [[nodiscard]] bool IsZero() const { return BitLength() == 0; }
    [[nodiscard]] bool AtLeast(const CBig& other) const
    {
        for (std::size_t i = kLimbs; i-- > 0;)
            if (limbs_[i] != other.limbs_[i])
                return limbs_[i] > other.limbs_[i];
        return true;
    }
    // this - other, where this is at least other.
    void Subtract(const CBig& other)
    {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < kLimbs; ++i) {
            const std::uint64_t take = static_cast<std::uint64_t>(other.limbs_[i]) + borrow;
            borrow = take > limbs_[i] ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(limbs_[i]) + (borrow << 32U)) - take);
        }
    }

private:
    static constexpr std::size_t kLimbs = 24;
    std::array<std::uint32_t, kLimbs> limbs_{};
};

[[nodiscard]] CBig PowerOfTen(std::int32_t exponent)
{
    CBig power;
    power.MultiplyAdd(0, 1);
    for (std::int32_t i = 0; i < exponent; ++i)
        power.MultiplyAdd(10, 0);
    return power;
}

[[nodiscard]] bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a number: value = digits x 10^exponent, `count` of them from
// the first that is not 0.
struct Digits {
    CBig digits;
    std::int32_t count = 0;
    std::int32_t exponent = 0;
    bool negative = false;
};

[[nodiscard]] Digits ReadDigits(std::string_view text)
{
    Digits read;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        read.negative = text[at++] == '-';
    bool point = false;
    bool more = false;  // a digit other than 0 beyond those kept
    for (; at < text.size() && (IsDigit(text[at]) || text[at] == '.'); ++at) {
        if (text[at] == '.') {
            point = true;
            continue;
        }
        const auto digit = static_cast<std::uint32_t>(text[at] - '0');
        if (read.count == 0 && digit == 0) {
            read.exponent -= point ? 1 : 0;
        } else if (read.count < kKeptDigits) {
            read.digits.MultiplyAdd(10, digit);
            ++read.count;
            read.exponent -= point ? 1 : 0;
        } else {
            more = more || digit != 0;
            read.exponent += point ? 0 : 1;
        }
    }
    if (more) {
        read.digits.MultiplyAdd(10, 5);
        ++read.count;
        --read.exponent;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negative = text[at++] == '-';
        std::int32_t exponent = 0;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            exponent = std::min(kExponentLimit, exponent * 10 + (text[at] - '0'));
        read.exponent += negative ? -exponent : exponent;
    }
    return read;
}

}  // namespace

std::optional<float> NearestFloat(std::string_view text)
{
    const Digits read = ReadDigits(text);
    const float zero = read.negative ? -0.0F : 0.0F;
    if (read.count == 0)
        return zero;
    // The number lies in [10^(count - 1 + exponent), 10^(count + exponent)):
    // from 10^39 on it is beyond every float; below 10^-46 it is nearer 0
    // than half the smallest subnormal (2^-150, about 7e-46).
    const std::int32_t magnitude = read.count + read.exponent;
    if (magnitude > 39)
        return std::nullopt;
    if (magnitude <= -46)
        return zero;
    // value = numerator / denominator, both integers.
    CBig numerator = read.digits;
    for (std::int32_t i = 0; i < read.exponent; ++i)
        numerator.MultiplyAdd(10, 0);
    CBig denominator = PowerOfTen(read.exponent < 0 ? -read.exponent : 0);
    // The power of two the value starts at: 2^high <= value < 2^(high + 1).
    std::int32_t high = numerator.BitLength() - denominator.BitLength();
    {
        CBig n = numerator;
        CBig d = denominator;
        if (high >= 0)
            d.ShiftLeft(high);
        else
            n.ShiftLeft(-high);
        if (!n.AtLeast(d))
            --high;
    }
    // The float's step there: 2^-places, 24 bits below the top one, or the
    // subnormals' 2^-149.
    const std::int32_t places = std::min(149, 23 - high);
    // The value in steps with two bits more, and whether anything is left:
    // quotient = floor(value x 2^(places + 2)), under 2^26.
    const std::int32_t scale = places + 2;
    if (scale >= 0)
        numerator.ShiftLeft(scale);
    else
        denominator.ShiftLeft(-scale);
    std::uint32_t quotient = 0;
    for (std::int32_t bit = 25; bit >= 0; --bit) {
        CBig part = denominator;
        part.ShiftLeft(bit);
        if (numerator.AtLeast(part)) {
            numerator.Subtract(part);
            quotient |= 1U << static_cast<std::uint32_t>(bit);
        }
    }
    // To the nearest step, ties to even.
    std::uint32_t steps = quotient >> 2U;
    const std::uint32_t below = quotient & 3U;
    if (below == 3U || (below == 2U && (!numerator.IsZero() || (steps & 1U) != 0)))
        ++steps;
    // Rounded up to 2^24 steps at the top binade is 2^128: infinity.
    if (high > 127 || (high == 127 && steps == 1U << 24U))
        return std::nullopt;
    const float value = std::ldexp(static_cast<float>(steps), -places);
    return read.negative ? -value : value;
}
