#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qtest {

struct Point {
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Point&) const = default;
};

// The shape of the line (x0, y0)-(x1, y1): its directions, its major axis and
// its distances n along it and m across it.
struct LineShape {
    LineShape(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
        : sx((x1 > x0) - (x1 < x0)),
          sy((y1 > y0) - (y1 < y0)),
          xMajor((x1 - x0) * sx >= (y1 - y0) * sy),
          n(xMajor ? (x1 - x0) * sx : (y1 - y0) * sy),
          m(xMajor ? (y1 - y0) * sy : (x1 - x0) * sx)
    {}
    std::int64_t sx;
    std::int64_t sy;
    bool xMajor;
    std::int64_t n;
    std::int64_t m;
};

// The pixels of the line (x0, y0)-(x1, y1) in drawing order, from the closed
// form rather than an incremental walk: with n = max(|dx|, |dy|) and m the
// other distance, pixel k lies k steps along the major axis (x when
// |dx| >= |dy|) and floor((2km + n) / (2n)) steps along the minor one.
// Coincident end points give no pixel. Exact while 2nm + n fits in 63 bits.
inline std::vector<Point> ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    const LineShape line(x0, y0, x1, y1);
    const auto [sx, sy, xMajor, n, m] = line;
    std::vector<Point> points;
    if (n == 0)
        return points;
    points.reserve(static_cast<std::size_t>(n + 1));
    for (std::int64_t k = 0; k <= n; ++k) {
        const std::int64_t minor = (2 * k * m + n) / (2 * n);
        points.push_back(xMajor ? Point{x0 + sx * k, y0 + sy * minor} : Point{x0 + sx * minor, y0 + sy * k});
    }
    return points;
}

// The pixels of the same line that fall inside a width x height buffer, in
// drawing order, for end points anywhere in the 32-bit range: the closed form
// is evaluated, in 128 bits, only at the steps whose major coordinate is inside.
inline std::vector<Point> ReferenceLineInside(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                              std::int64_t width, std::int64_t height)
{
    __extension__ using Wide = __int128;
    const LineShape line(x0, y0, x1, y1);
    const auto [sx, sy, xMajor, n, m] = line;
    const std::int64_t majorStart = xMajor ? x0 : y0;
    const std::int64_t majorDir = xMajor ? sx : sy;
    const std::int64_t majorSize = xMajor ? width : height;
    std::vector<Point> inside;
    if (n == 0)
        return inside;
    for (std::int64_t i = 0; i < majorSize; ++i) {
        // Visit the inside major coordinates in drawing order.
        const std::int64_t coord = majorDir > 0 ? i : majorSize - 1 - i;
        const std::int64_t k = (coord - majorStart) * majorDir;
        if (k < 0 || k > n)
            continue;
        const auto minor = static_cast<std::int64_t>((Wide{2} * k * m + n) / (Wide{2} * n));
        const Point p = xMajor ? Point{coord, y0 + sy * minor} : Point{x0 + sx * minor, coord};
        if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height)
            inside.push_back(p);
    }
    return inside;
}

}  // namespace qtest
