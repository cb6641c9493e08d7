#include "geometry/points.h"

#include <optional>

namespace {

// The pixel coordinate of c + offset: the sum in double (a float sum could
// round up to the next integer just below it), truncated toward zero. None
// when the result has no 32-bit value, whose conversion would be undefined.
std::optional<std::int32_t> PixelCoordinate(float c, std::int32_t offset)
{
    const double sum = static_cast<double>(c) + static_cast<double>(offset);
    // The range test also refuses NaN, which compares false with everything.
    if (!(sum > -2147483649.0 && sum < 2147483648.0))
        return std::nullopt;
    return static_cast<std::int32_t>(sum);
}

struct Pixel {
    std::int32_t x;
    std::int32_t y;
};

// The shape origin's pixel on a canvas: its centre, rounded down where a
// side has an odd number of pixels.
struct Origin {
    explicit Origin(const CCanvas& canvas) : x(canvas.width / 2), y(canvas.height / 2) {}
    std::int32_t x;
    std::int32_t y;
};

std::optional<Pixel> ToPixel(const CVec2& p, const Origin& origin)
{
    const auto x = PixelCoordinate(p.x, origin.x);
    const auto y = PixelCoordinate(p.y, origin.y);
    if (!x || !y)
        return std::nullopt;
    return Pixel{*x, *y};
}

}  // namespace

void TranslatePoints(CVec2* points, std::int32_t count, CVec2 offset)
{
    for (std::int32_t i = 0; i < count; ++i)
        points[i] += offset;
}

void ScalePoints(CVec2* points, std::int32_t count, CVec2 factor)
{
    for (std::int32_t i = 0; i < count; ++i)
        points[i].Scale(factor);
}

void RotatePoints(CVec2* points, std::int32_t count, float radians)
{
    for (std::int32_t i = 0; i < count; ++i)
        points[i].Rotate(radians);
}

namespace {

// Calls draw(from, to) for each side of the closed outline whose end points
// both have pixels.
template <typename Draw>
void ForEachSide(const CCanvas& target, const CVec2* points, std::int32_t count, const Draw& draw)
{
    const Origin origin(target);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t j = i + 1 == count ? 0 : i + 1;
        const auto from = ToPixel(points[i], origin);
        const auto to = ToPixel(points[j], origin);
        if (from && to)
            draw(*from, *to);
    }
}

}  // namespace

void DrawPolygon(const CCanvas& target, const CVec2* points, std::int32_t count, CColor color)
{
    ForEachSide(target, points, count,
                [&target, color](Pixel from, Pixel to) { target.DrawLine(from.x, from.y, to.x, to.y, color); });
}

void DrawPolygon(const CCanvas& target, const CVec2* points, std::int32_t count, CColor color, CLineStyle style)
{
    ForEachSide(target, points, count, [&target, color, style](Pixel from, Pixel to) {
        target.DrawStyledLine(from.x, from.y, to.x, to.y, color, style);
    });
}
