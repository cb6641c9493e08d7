#include "geometry/points.h"

#include "display/screen.h"

#include <optional>

namespace {

// The pixel coordinate of c + offset: the sum in double (a float sum could
// round up to the next integer just below it), truncated toward zero. None
// when the result has no 32-bit value, whose conversion would be undefined.
std::optional<std::int32_t> PixelCoordinate(float c, double offset)
{
    const double sum = static_cast<double>(c) + offset;
    // The range test also refuses NaN, which compares false with everything.
    if (!(sum > -2147483649.0 && sum < 2147483648.0))
        return std::nullopt;
    return static_cast<std::int32_t>(sum);
}

struct Pixel {
    std::int32_t x;
    std::int32_t y;
};

std::optional<Pixel> ToPixel(const CVec2& p)
{
    const auto x = PixelCoordinate(p.x, kShapeOriginX);
    const auto y = PixelCoordinate(p.y, kShapeOriginY);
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

void DrawPolygon(const CVec2* points, std::int32_t count, CColor color)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t j = i + 1 == count ? 0 : i + 1;
        const auto from = ToPixel(points[i]);
        const auto to = ToPixel(points[j]);
        if (from && to)
            g_screen.DrawLine(from->x, from->y, to->x, to->y, color);
    }
}
