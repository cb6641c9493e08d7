#pragma once

#include <cstdint>
#include <vector>

// The fixed line sets the line benchmarks draw, the same in every run.
struct BenchLine {
    std::int32_t x0, y0, x1, y1;
};

// About 64 lines inside a width x height buffer: horizontal, vertical,
// 45-degree, shallow and steep, in every direction, long and short.
std::vector<BenchLine> InsideLines(std::int32_t width, std::int32_t height);

// Lines whose end points lie far outside the buffer, out to the 32-bit limits,
// but which cross it.
std::vector<BenchLine> FarLines(std::int32_t width, std::int32_t height);
