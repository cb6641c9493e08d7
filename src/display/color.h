#pragma once

#include <bit>
#include <cstdint>

// A pixel colour laid out in memory as b, g, r, a: read as one little-endian
// 32-bit word it is 0xAARRGGBB, SDL's ARGB8888, so a buffer of CColor can be
// uploaded to an ARGB8888 texture without conversion.
struct CColor {
    constexpr CColor() = default;
    constexpr CColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : b(blue),
          g(green),
          r(red),
          a(alpha)
    {}
    constexpr explicit CColor(std::uint32_t argb)
        : b(static_cast<std::uint8_t>(argb)),
          g(static_cast<std::uint8_t>(argb >> 8U)),
          r(static_cast<std::uint8_t>(argb >> 16U)),
          a(static_cast<std::uint8_t>(argb >> 24U))
    {}

    [[nodiscard]] constexpr std::uint32_t Word() const
    {
        return static_cast<std::uint32_t>(a) << 24U | static_cast<std::uint32_t>(r) << 16U |
               static_cast<std::uint32_t>(g) << 8U | b;
    }

    constexpr bool operator==(const CColor&) const = default;

    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t a = 255;
};

static_assert(sizeof(CColor) == 4, "a pixel is one 32-bit word");
static_assert(std::endian::native == std::endian::little,
              "the b, g, r, a byte order equals ARGB8888 only on little-endian machines");
