#pragma once

#include <cstddef>
#include <cstdint>

// The part of a line that falls inside a width x height buffer, as a walk over
// buffer indices. The walk sets exactly the pixels, in exactly the order, that
// the unclipped line would set inside the buffer; it starts at the first of
// them with the error term the unclipped line has there.
//
// The line is the integer one the screen draws: from (x0, y0) to (x1, y1), n =
// max(|dx|, |dy|) steps along the major axis (x when |dx| >= |dy|), n + 1
// pixels, the k-th one floor((2km + n) / (2n)) steps along the minor axis, m
// being the minor distance. A half-way place rounds towards the end point, so
// a line and its reverse can differ. A line whose end points coincide sets no
// pixel.
struct CLineWalk {
    std::ptrdiff_t start = 0;      // index of the first pixel set
    std::int64_t count = 0;        // pixels set; 0 when the line misses the buffer
    std::ptrdiff_t majorStep = 0;  // index change of one step along the major axis
    std::ptrdiff_t minorStep = 0;  // index change of one step along the minor axis
    std::int64_t error = 0;        // error term before the first pixel
    std::int64_t errorRise = 0;    // 2m, added before each pixel
    std::int64_t errorFall = 0;    // 2n, taken off with each minor step

    // The same walk without its first `pixels` pixels: it starts where this one
    // would be after them, with the error term it would have there.
    [[nodiscard]] CLineWalk Skip(std::int64_t pixels) const;

    // Calls set(index) for each pixel in drawing order. This is the reference
    // walk; the screen's drawing loops are faster forms of it.
    template <typename SetAt>
    void ForEach(SetAt&& set) const
    {
        std::ptrdiff_t at = start;
        std::int64_t e = error;
        for (std::int64_t i = 0; i < count; ++i) {
            e += errorRise;
            set(at);
            if (e >= 0) {
                at += minorStep;
                e -= errorFall;
            }
            at += majorStep;
        }
    }
};

[[nodiscard]] CLineWalk PlanLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t width,
                                 std::int32_t height);
