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

    // Where a walk has got to: the next pixel's index and the error term before it.
    struct Cursor {
        std::ptrdiff_t at;
        std::int64_t error;
    };
    [[nodiscard]] Cursor Begin() const { return {start, error}; }

    // Sets the cursor's pixel through set(index) and moves to the next one: the
    // error term rises first, and once it reaches 0 the minor step follows the pixel.
    template <typename SetAt>
    void Step(Cursor& cursor, SetAt&& set) const
    {
        cursor.error += errorRise;
        set(cursor.at);
        if (cursor.error >= 0) {
            cursor.at += minorStep;
            cursor.error -= errorFall;
        }
        cursor.at += majorStep;
    }

    // Calls set(index) for each pixel in drawing order.
    template <typename SetAt>
    void ForEach(SetAt&& set) const
    {
        Cursor cursor = Begin();
        for (std::int64_t i = 0; i < count; ++i)
            Step(cursor, set);
    }
};

[[nodiscard]] CLineWalk PlanLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t width,
                                 std::int32_t height);
