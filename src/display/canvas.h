#pragma once

#include "display/color.h"

#include <cstdint>

// A width x height grid of pixels that someone else owns, row by row: the
// pixel (x, y) is element y * width + x. Everything the program draws, it
// draws on a canvas; the screen lends its buffer as one, and the tools, the
// tests and the browser's explorer draw on buffers of their own with no SDL.
//
// Coordinates outside the grid (and any coordinates on a canvas without
// pixels) are safe: SetPixel and DrawLine write nothing there, GetPixel reads
// back the word 0 and Index returns -1, which no pixel has.
// Which pixels of a line a style sets: pixel k of the line, counted from its
// first end point, where bit (k mod period) of `on` is set. Solid sets every
// pixel; a dashed or dotted line sets a subset of the solid line's pixels, so
// that on paper each copy keeps its own look without colour.
struct CLineStyle {
    std::uint32_t on = 1U;
    std::int32_t period = 1;

    [[nodiscard]] constexpr bool Sets(std::int64_t k) const
    {
        if (period < 1 || period > 32 || k < 0)
            return true;
        return ((on >> static_cast<std::uint32_t>(k % period)) & 1U) != 0U;
    }
};

struct CCanvas {
    [[nodiscard]] std::int32_t Index(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, CColor color) const;
    [[nodiscard]] CColor GetPixel(std::int32_t x, std::int32_t y) const;
    // Sets every pixel to `color`, in index order.
    void Clear(CColor color) const;

    // Sets the pixels of the integer line from (x0, y0) to (x1, y1), both end
    // points included, the first first; the end points coinciding sets none.
    // Where the line leaves the grid, the pixels set inside are exactly those
    // of the whole line, and the cost is that of the inside part alone.
    void DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color) const;
    // The same line's pixels that `style` sets, counted from (x0, y0) also
    // where the grid cuts the line's start off.
    void DrawStyledLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color,
                        CLineStyle style) const;

    CColor* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
