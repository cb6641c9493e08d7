/*
 * Builds the two 64-line sets: a few hand-written lines for special shapes, then random ones from
 * a fixed seed, so repeated calls with the same size yield the same lines.
 */
#include "line_sets.h"

#include <algorithm>
#include <climits>
#include <random>

std::vector<BenchLine> InsideLines(std::int32_t width, std::int32_t height)
{
    const std::int32_t right = width - 1;
    const std::int32_t bottom = height - 1;
    // The diagonals span the full height, so the buffer must be at least as wide as it is high: at
    // 640 x 480, right - bottom is 639 - 479 = 160.
    std::vector<BenchLine> lines = {
        {0, 10, right, 10},
        {right, 20, 0, 20},
        {5, 0, 5, bottom},
        {15, bottom, 15, 0},
        {0, 0, bottom, bottom},
        {bottom, 0, 0, bottom},
        {right, bottom, right - bottom, 0},
        {right - bottom, bottom, right, 0},
    };
    std::mt19937 random(640480);
    std::uniform_int_distribution<std::int32_t> x(0, right);
    std::uniform_int_distribution<std::int32_t> y(0, bottom);
    while (lines.size() < 64)
        lines.push_back({x(random), y(random), x(random), y(random)});
    return lines;
}

std::vector<BenchLine> FarLines(std::int32_t width, std::int32_t height)
{
    std::vector<BenchLine> lines = {
        {INT32_MIN, 5, INT32_MAX, height - 10},
        {INT32_MAX, height / 2, INT32_MIN, 3},
        {width / 3, INT32_MIN, width / 2, INT32_MAX},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    std::mt19937 random(2147483647);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> px(0, width - 1);
    std::uniform_int_distribution<std::int32_t> py(0, height - 1);
    // Through a point inside, from far away to as far the other side.
    while (lines.size() < 64) {
        const std::int64_t ax = any(random) / 2;
        const std::int64_t ay = any(random) / 2;
        const std::int64_t cx = px(random);
        const std::int64_t cy = py(random);
        // (cx, cy) is the midpoint: ax = -1000 and cx = 100 give 2 * 100 + 1000 = 1200. The
        // halving above keeps ax within 2^30 either way, so at window sizes the mirrored end still
        // fits 32 bits.
        lines.push_back({static_cast<std::int32_t>(ax), static_cast<std::int32_t>(ay),
                         static_cast<std::int32_t>(2 * cx - ax), static_cast<std::int32_t>(2 * cy - ay)});
    }
    return lines;
}
