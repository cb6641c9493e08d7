#pragma once

#include "app/scene.h"
#include "support/reference_line.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qtest {

// A point of the oracle's, in shape coordinates.
struct ShapePoint {
    float x, y;
};

// The closed outline a-b-c drawn into a frame of the scene's size by the
// closed-form line, each point's pixel its double sum with the centre
// truncated.
inline void DrawOutline(std::vector<std::uint32_t>& frame, const ShapePoint (&t)[3], std::uint32_t colour)
{
    constexpr std::int64_t kWidth = CScene::kWidth;
    constexpr std::int64_t kHeight = CScene::kHeight;
    for (int i = 0; i < 3; ++i) {
        const ShapePoint a = t[i];
        const ShapePoint b = t[(i + 1) % 3];
        const auto px = [](float v) { return static_cast<std::int64_t>(std::trunc(double{v} + 320.0)); };
        const auto py = [](float v) { return static_cast<std::int64_t>(std::trunc(double{v} + 240.0)); };
        for (const Point& p : ReferenceLineInside(px(a.x), py(a.y), px(b.x), py(b.y), kWidth, kHeight))
            frame[static_cast<std::size_t>(p.y * kWidth + p.x)] = colour;
    }
}

// The scene's frame for one angle (and a move of the copies), worked out
// independently of the program's drawing code: the triangle geometry by
// hand, the lines by the closed form. Only the scene's facts (size, model,
// move, colours) come from the scene. Returns width x height ARGB words.
inline std::vector<std::uint32_t> ReferenceFrame(float degrees, float moveX = CScene::kMove.x,
                                                 float moveY = CScene::kMove.y)
{
    constexpr std::int64_t kWidth = CScene::kWidth;
    constexpr std::int64_t kHeight = CScene::kHeight;
    std::vector<std::uint32_t> frame(kWidth * kHeight, CScene::kBackground.Word());

    const ShapePoint model[3] = {{CScene::kModel[0].x, CScene::kModel[0].y},
                                 {CScene::kModel[1].x, CScene::kModel[1].y},
                                 {CScene::kModel[2].x, CScene::kModel[2].y}};
    const auto radians = static_cast<float>(3.141592653589793 * static_cast<double>(degrees) / 180.0);
    const auto c = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const auto turn = [c, s](ShapePoint p) {
        const float cx = c * p.x;
        const float sy = s * p.y;
        const float sx = s * p.x;
        const float cy = c * p.y;
        return ShapePoint{cx - sy, sx + cy};
    };
    const auto shift = [moveX, moveY](ShapePoint p) { return ShapePoint{p.x + moveX, p.y + moveY}; };
    DrawOutline(frame, model, CScene::kModelColor.Word());
    const ShapePoint spinning[3] = {shift(turn(model[0])), shift(turn(model[1])), shift(turn(model[2]))};
    DrawOutline(frame, spinning, CScene::kRotatedThenMovedColor.Word());
    const ShapePoint orbiting[3] = {turn(shift(model[0])), turn(shift(model[1])), turn(shift(model[2]))};
    DrawOutline(frame, orbiting, CScene::kMovedThenRotatedColor.Word());
    return frame;
}

}  // namespace qtest
