#pragma once

#include "app/scene.h"
#include "explorer/picture.h"
#include "support/reference_line.h"
#include "support/scene_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace qtest {

// The explorer's guides (the crosses at the points turned about, the angle's
// arc, the marked corner), worked out from the geometry independently of the
// program's drawing code: only their sizes and colour come from the picture.

using Pixels = std::set<std::pair<std::int64_t, std::int64_t>>;

// The pixel a point of the picture (from the centre, y down) lies in.
inline std::pair<std::int64_t, std::int64_t> PixelAt(double x, double y)
{
    return {static_cast<std::int64_t>(std::floor(x + 320.0)), static_cast<std::int64_t>(std::floor(y + 240.0))};
}

// A cross of arms `arm` about the pixel `at`: the pixels of its two lines.
inline void AddCross(Pixels& pixels, std::pair<std::int64_t, std::int64_t> at, std::int64_t arm)
{
    for (std::int64_t d = -arm; d <= arm; ++d) {
        pixels.insert({at.first + d, at.second});
        pixels.insert({at.first, at.second + d});
    }
}

// The square whose sides lie `reach` from the pixel `at`: its outline.
inline void AddSquare(Pixels& pixels, std::pair<std::int64_t, std::int64_t> at, std::int64_t reach)
{
    for (std::int64_t d = -reach; d <= reach; ++d) {
        pixels.insert({at.first + d, at.second - reach});
        pixels.insert({at.first + d, at.second + reach});
        pixels.insert({at.first - reach, at.second + d});
        pixels.insert({at.first + reach, at.second + d});
    }
}

// A point turned by `degrees` as the scene turns one: the float cos and sin
// of the float radians, each product rounded to a float.
inline std::pair<float, float> Turned(float degrees, float x, float y)
{
    const auto radians = static_cast<float>(3.141592653589793 * static_cast<double>(degrees) / 180.0);
    const auto c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float cx = c * x;
    const float sy = s * y;
    const float sx = s * x;
    const float cy = c * y;
    return {cx - sy, sx + cy};
}

// The arc: the points of the circle of `radius` about the centre at 0, at
// each whole degree and the angle (at most 359), clockwise on the screen,
// and the closed-form line between each two, there and back. None for an
// angle of 0 or less.
inline void AddArc(Pixels& pixels, float degrees, float radius)
{
    if (!(degrees > 0.0F))
        return;
    const auto pointAt = [radius](float at) {
        const auto [x, y] = Turned(at, radius, 0.0F);
        return Point{static_cast<std::int64_t>(std::trunc(double{x} + 320.0)),
                     static_cast<std::int64_t>(std::trunc(double{y} + 240.0))};
    };
    const float end = std::min(degrees, 359.0F);
    Point last = pointAt(0.0F);
    for (int degree = 1;; ++degree) {
        const float at = std::min(static_cast<float>(degree), end);
        const Point next = pointAt(at);
        for (const Point& p : ReferenceLine(last.x, last.y, next.x, next.y))
            pixels.insert({p.x, p.y});
        for (const Point& p : ReferenceLine(next.x, next.y, last.x, last.y))
            pixels.insert({p.x, p.y});
        if (at == end)
            return;
        last = next;
    }
}

// The crosses at the centre and at the moved centre.
inline void AddPivots(Pixels& pixels, CVec2 move)
{
    AddCross(pixels, PixelAt(0.0, 0.0), CExplorerPicture::kCrossArm);
    AddCross(pixels, PixelAt(move.x, move.y), CExplorerPicture::kCrossArm);
}

// The scene's frame as the oracle works it out, with the guides' grey on
// every pixel of `guides` inside the window that the scene leaves black.
inline std::vector<std::uint32_t> WithGuides(float degrees, CVec2 move, const Pixels& guides)
{
    std::vector<std::uint32_t> frame = ReferenceFrame(degrees, move.x, move.y);
    for (const auto& [x, y] : guides) {
        if (x < 0 || x >= CScene::kWidth || y < 0 || y >= CScene::kHeight)
            continue;
        std::uint32_t& pixel = frame[static_cast<std::size_t>(y * CScene::kWidth + x)];
        if (pixel == CScene::kBackground.Word())
            pixel = CExplorerPicture::kGuide.Word();
    }
    return frame;
}

}  // namespace qtest
