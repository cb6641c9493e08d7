#pragma once

#include "app/scene.h"
#include "display/color.h"

#include <cstdint>

// The explorer's picture: the scene's frame for its angle and move, and, when
// asked, beneath the three outlines, the steps in between and the path of one
// corner of each copy. All of it is drawn with the scene's point arrays and
// line on g_screen, into the same picture; with nothing asked it is the
// scene's frame, pixel for pixel.
struct CExplorerPicture {
    // What the extras are drawn in: dim forms of the copies' colours, each at
    // least 3:1 in contrast against the black background (WCAG's ratio for
    // graphics), 5.4:1 and 3.5:1.
    static constexpr CColor kDimGreen{0, 150, 0, 255};
    static constexpr CColor kDimRed{200, 0, 0, 255};
    // The corner whose path is drawn: the model's tip, (30, 20), the one
    // farthest from the origin.
    static constexpr std::int32_t kCorner = 2;

    // Clears g_screen's canvas to the background and draws the picture on it.
    void Draw() const;

    CScene scene;
    // Each copy half-way: green turned at the centre, before its move; red
    // moved, before its turn.
    bool halfWay = false;
    // The path the corner of each copy traced as the angle went from 0 up to
    // the scene's angle (at most one turn), through every whole degree.
    bool path = false;
};
