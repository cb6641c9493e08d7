#pragma once

#include "display/color.h"
#include "geometry/vec2.h"

// The transform-order scene: one triangle drawn three times a frame. Cyan is
// the model at the centre; green is rotated and then moved 150 px right, so it
// turns in place; red is moved and then rotated, so it is carried round the
// centre. Both copies turn one degree per frame.
class CScene {
public:
    // What every frame starts as: the screen cleared to opaque black.
    static constexpr CColor kBackground{0, 0, 0, 255};

    // Draws the frame for the current angle into g_screen's buffer.
    void Draw() const;
    // One degree on. Where the float can no longer count up by one (at 2^24)
    // the angle is first reduced modulo 360, so the picture keeps turning.
    void Advance();
    // The frame loop's step: Draw, then Advance.
    void Step();

    CVec2 model[3] = {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}};
    float degrees = 0.0F;
};
