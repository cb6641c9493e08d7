#pragma once

#include "display/canvas.h"
#include "display/color.h"
#include "geometry/chain.h"
#include "geometry/points.h"
#include "geometry/vec2.h"

#include <cstdint>

// The transform-order scene: one triangle drawn three times a frame. Cyan is
// the model at the centre; green is rotated and then moved, so it turns in
// place; red is moved and then rotated, so it is carried round the centre.
// Both copies turn one degree per frame.
//
// The scene's facts live here, once: the demo, the snapshot tool, the
// benchmarks, the tests and the browser pages all read them from this class.
class CScene {
public:
    // The window the scene is drawn for.
    static constexpr const char* kTitle = "Quorvane";
    static constexpr std::int32_t kWidth = 640;
    static constexpr std::int32_t kHeight = 480;
    // The frame loop's sleep after each frame: one degree every 20 ms and a bit.
    static constexpr std::uint32_t kFramePeriodMs = 20;

    // What every frame starts as: the screen cleared to opaque black.
    static constexpr CColor kBackground{0, 0, 0, 255};
    static constexpr CColor kModelColor{0, 255, 255, 255};           // cyan
    static constexpr CColor kRotatedThenMovedColor{0, 255, 0, 255};  // green
    static constexpr CColor kMovedThenRotatedColor{255, 0, 0, 255};  // red

    // The triangle, in shape coordinates (y down, origin at the centre).
    static constexpr CVec2 kModel[3] = {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}};
    // The move both copies make, before or after their turn.
    static constexpr CVec2 kMove{150.0F, 0.0F};
    // The other moves the tools take, in whole pixels: those that keep the
    // moved centre (green's pivot, its own origin moved) a pixel of the window.
    static constexpr std::int32_t kMinMoveX = -kWidth / 2;
    static constexpr std::int32_t kMaxMoveX = kWidth / 2 - 1;
    static constexpr std::int32_t kMinMoveY = -kHeight / 2;
    static constexpr std::int32_t kMaxMoveY = kHeight / 2 - 1;

    // The angle as the frame turns by it: radians formed in double from the
    // degrees and rounded once to a float, one value for both copies.
    [[nodiscard]] static float Radians(float degrees);

    // The scene as a chain of transforms: translate(move) rotate(theta).
    // Green is the chain as written (turned, then moved), red its reverse
    // (moved, then turned).
    [[nodiscard]] CChain Chain() const;

    // Draws the frame for the current angle on `target` (the demo's is the
    // window's buffer), about its centre: the model, then the chain as
    // written in green and reversed in red.
    void Draw(const CCanvas& target) const;
    // The model through `chain`'s steps in `order` at the angle `radians`,
    // drawn in `color` on `target`: one copy of a frame.
    void DrawCopy(const CCanvas& target, const CChain& chain, const CChain::Order& order, float radians,
                  CColor color) const;
    // One degree on. Where the float can no longer count up by one (at 2^24)
    // the angle is first reduced modulo 360, so the picture keeps turning.
    void Advance();
    // The frame loop's step: Draw, then Advance.
    void Step(const CCanvas& target);

    CVec2 model[3] = {kModel[0], kModel[1], kModel[2]};
    float degrees = 0.0F;
    // The move of both copies; the demo's is kMove.
    CVec2 move = kMove;
};
