/*
 * Enlarges a frame by whole-number pixel replication, row by row, straight into the caller's
 * target with no buffer of its own.
 */
#include "display/scale.h"

#include <algorithm>
#include <cstddef>

void ScalePixels(const CColor* source, std::int32_t width, std::int32_t height, std::int32_t scale, CColor* target)
{
    const auto n = static_cast<std::size_t>(scale);
    const std::size_t targetWidth = static_cast<std::size_t>(width) * n;
    for (std::int32_t y = 0; y < height; ++y) {
        const CColor* row = source + static_cast<std::ptrdiff_t>(y) * width;
        // Source row y starts at target row y * n: with width 640 and n 2, row 3 starts at index 3
        // * 2 * 1280 = 7680.
        CColor* first = target + static_cast<std::size_t>(y) * n * targetWidth;
        // One row widened, then copied down: the block's other rows are the same.
        for (std::int32_t x = 0; x < width; ++x)
            std::fill_n(first + static_cast<std::size_t>(x) * n, n, row[x]);
        for (std::size_t copy = 1; copy < n; ++copy)
            std::copy_n(first, targetWidth, first + copy * targetWidth);
    }
}
