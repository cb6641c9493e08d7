#pragma once

#include "support/reference_line.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qtest {

// The scene's frame for one angle, worked out independently of the program's
// drawing code: the triangle geometry by hand, the lines by the closed form.
// Returns 640 x 480 ARGB words. Both copies move by (moveX, moveY), the
// demo's (150, 0) unless another is given.
inline std::vector<std::uint32_t> ReferenceFrame(float degrees, float moveX = 150.0F, float moveY = 0.0F)
{
    constexpr std::int64_t kWidth = 640;
    constexpr std::int64_t kHeight = 480;
    std::vector<std::uint32_t> frame(kWidth * kHeight, 0xFF000000U);

    struct P {
        float x, y;
    };
    const P model[3] = {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}};
    const auto radians = static_cast<float>(3.141592653589793 * static_cast<double>(degrees) / 180.0);
    const auto c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const auto turn = [c, s](P p) {
        const float cx = c * p.x;
        const float sy = s * p.y;
        const float sx = s * p.x;
        const float cy = c * p.y;
        return P{cx - sy, sx + cy};
    };
    const auto shift = [moveX, moveY](P p) { return P{p.x + moveX, p.y + moveY}; };
    const auto outline = [&frame](const P(&t)[3], std::uint32_t colour) {
        for (int i = 0; i < 3; ++i) {
            const P a = t[i];
            const P b = t[(i + 1) % 3];
            const auto px = [](float v) { return static_cast<std::int64_t>(std::trunc(double{v} + 320.0)); };
            const auto py = [](float v) { return static_cast<std::int64_t>(std::trunc(double{v} + 240.0)); };
            for (const Point& p : ReferenceLineInside(px(a.x), py(a.y), px(b.x), py(b.y), kWidth, kHeight))
                frame[static_cast<std::size_t>(p.y * kWidth + p.x)] = colour;
        }
    };

    outline(model, 0xFF00FFFFU);
    const P spinning[3] = {shift(turn(model[0])), shift(turn(model[1])), shift(turn(model[2]))};
    outline(spinning, 0xFF00FF00U);
    const P orbiting[3] = {turn(shift(model[0])), turn(shift(model[1])), turn(shift(model[2]))};
    outline(orbiting, 0xFFFF0000U);
    return frame;
}

}  // namespace qtest
