#include "display/line_walk.h"

#include <algorithm>

// All arithmetic is in 64 bits: distances between 32-bit coordinates reach
// 2^32 - 1, and products of two of them are kept below 2^64 by splitting every
// quotient that would need more into quotient and remainder first.

namespace {

// One axis of the line: where it starts, which way it goes, and how many
// pixels the buffer has along it.
struct Axis {
    std::int64_t start;
    std::int64_t dir;  // -1, 0 or +1
    std::int64_t size;
};

// The step numbers j >= 0 whose coordinate start + dir * j lies in [0, size),
// as a closed range [lo, hi]; empty when lo > hi.
struct Range {
    std::int64_t lo;
    std::int64_t hi;
};

Range InsideSteps(const Axis& axis)
{
    if (axis.dir >= 0)
        return {-axis.start, axis.size - 1 - axis.start};
    return {axis.start - (axis.size - 1), axis.start};
}

// Floor of a / b for b > 0 and any sign of a.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Minor offset of pixel k: floor((2km + n) / (2n)), with km = qn + r split so
// that nothing exceeds 64 bits: the quotient is q + (2r >= n).
struct MinorAt {
    std::int64_t offset;
    std::int64_t remainder;  // r
};

MinorAt MinorOffset(std::uint64_t k, std::uint64_t n, std::uint64_t m)
{
    if (k == 0)  // the start point: most lines start inside, so spare the division
        return {0, 0};
    const std::uint64_t km = k * m;  // k <= n < 2^32 and m < 2^32
    const std::uint64_t q = km / n;
    const std::uint64_t r = km % n;
    return {static_cast<std::int64_t>(q + (2 * r >= n ? 1 : 0)), static_cast<std::int64_t>(r)};
}

// The first pixel k whose minor offset reaches t, for 1 <= t <= m (so m > 0):
// the least k with 2km + n >= 2nt, that is ceil((2nt - n) / (2m)). With
// nt = Qm + R this is Q + ceil((2R - n) / (2m)), and 2R - n is small.
std::int64_t FirstReaching(std::uint64_t t, std::uint64_t n, std::uint64_t m)
{
    const std::uint64_t nt = n * t;  // n < 2^32 and t <= m < 2^32
    const auto q = static_cast<std::int64_t>(nt / m);
    const auto r = static_cast<std::int64_t>(nt % m);
    const auto twoM = static_cast<std::int64_t>(2 * m);
    return q - FloorDiv(-(2 * r - static_cast<std::int64_t>(n)), twoM);
}

}  // namespace

CLineWalk CLineWalk::Skip(std::int64_t pixels) const
{
    // Before each pixel the error term lies in [-fall, 0), so after p pixels
    // (error + p·rise) = e' + j·fall with e' in [-fall, 0): j = floor(X / fall) + 1
    // minor steps were taken. p·rise < 2^64 since p < 2^31 and rise <= 2^33.
    CLineWalk rest = *this;
    if (pixels <= 0)
        return rest;
    const std::int64_t p = std::min(pixels, count);
    const std::uint64_t rise = static_cast<std::uint64_t>(p) * static_cast<std::uint64_t>(errorRise);
    const auto below = static_cast<std::uint64_t>(-error);  // error < 0
    std::int64_t steps = 0;
    if (rise >= below) {
        const std::uint64_t x = rise - below;
        const auto fall = static_cast<std::uint64_t>(errorFall);
        steps = static_cast<std::int64_t>(x / fall) + 1;
        rest.error = static_cast<std::int64_t>(x % fall) - errorFall;
    } else {
        rest.error = error + static_cast<std::int64_t>(rise);
    }
    rest.start = start + static_cast<std::ptrdiff_t>(p) * majorStep + static_cast<std::ptrdiff_t>(steps) * minorStep;
    rest.count = count - p;
    return rest;
}

// Clipping. Moving the end points to the buffer's edge and drawing from there
// would bend the line: the shortened line has another slope and sets other
// pixels. So the whole line stays the reference. Its pixels inside the buffer
// are one run of k: the major coordinate is inside for a run of k, and the
// minor offset, which never decreases, is inside for another run; the closed
// form gives both ends by division. The walk then enters at the run's first
// pixel with the error term the unclipped walk has there and goes over the
// inside pixels only, so the cost does not depend on the line's length.
CLineWalk PlanLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t width,
                   std::int32_t height)
{
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    if ((adx == 0 && ady == 0) || width <= 0 || height <= 0)
        return {};

    // Shallow lines (the 45-degree ones too) walk along x, steep ones along y.
    const Axis ax{x0, (dx > 0) - (dx < 0), width};
    const Axis ay{y0, (dy > 0) - (dy < 0), height};
    const bool shallow = adx >= ady;
    const Axis& major = shallow ? ax : ay;
    const Axis& minor = shallow ? ay : ax;
    const std::int64_t n = shallow ? adx : ady;
    const std::int64_t m = shallow ? ady : adx;

    // Pixels k = 0 ... n whose major coordinate is inside.
    const Range majorIn = InsideSteps(major);
    std::int64_t first = std::max<std::int64_t>(0, majorIn.lo);
    std::int64_t last = std::min(n, majorIn.hi);

    // Minor offsets 0 ... m that are inside, turned into pixels: the minor
    // offset never decreases along the line, so they form one run of k.
    const Range minorIn = InsideSteps(minor);
    const std::int64_t minorLo = std::max<std::int64_t>(0, minorIn.lo);
    const std::int64_t minorHi = std::min(m, minorIn.hi);
    if (minorLo > minorHi)
        return {};
    const auto un = static_cast<std::uint64_t>(n);
    const auto um = static_cast<std::uint64_t>(m);
    if (minorLo > 0)
        first = std::max(first, FirstReaching(static_cast<std::uint64_t>(minorLo), un, um));
    if (minorHi < m)
        last = std::min(last, FirstReaching(static_cast<std::uint64_t>(minorHi + 1), un, um) - 1);
    if (first > last)
        return {};

    // Enter at pixel `first` with the error term the whole walk has there:
    // -n + 2·first·m - 2n·offset, which is -n + 2r less 2n if the offset rounded up.
    const MinorAt entry = MinorOffset(static_cast<std::uint64_t>(first), un, um);
    const std::int64_t error = -n + 2 * entry.remainder - (2 * entry.remainder >= n ? 2 * n : 0);

    const std::int64_t majorCoord = major.start + major.dir * first;
    const std::int64_t minorCoord = minor.start + minor.dir * entry.offset;
    const std::int64_t x = shallow ? majorCoord : minorCoord;
    const std::int64_t y = shallow ? minorCoord : majorCoord;
    const auto xStep = static_cast<std::ptrdiff_t>(ax.dir);
    const auto yStep = static_cast<std::ptrdiff_t>(ay.dir) * std::ptrdiff_t{width};

    CLineWalk walk;
    walk.start = static_cast<std::ptrdiff_t>(y * width + x);
    walk.count = last - first + 1;
    walk.majorStep = shallow ? xStep : yStep;
    walk.minorStep = shallow ? yStep : xStep;
    walk.error = error;
    walk.errorRise = 2 * m;
    walk.errorFall = 2 * n;
    return walk;
}
