#pragma once

#include "app/scene.h"
#include "display/color.h"
#include "explorer/copies.h"
#include "geometry/chain.h"

#include <cstdint>
#include <optional>

// The explorer's picture: the scene's frame for its angle and move (or, given
// a chain, a copy for each distinct order of its steps), and, when asked,
// beneath the outlines, the steps in between, the path of one
// corner of each copy (that corner marked), each copy's pivot and the angle
// as an arc. All of it is drawn with the scene's point arrays
// and line on one canvas, into the same picture; with nothing asked it is the
// scene's frame, pixel for pixel.
struct CExplorerPicture {
    // What the extras are drawn in: dim forms of the copies' colours, each at
    // least 3:1 in contrast against the black background (WCAG's ratio for
    // graphics), 5.4:1 and 3.5:1.
    static constexpr CColor kDimGreen = kCopyPalette[0].dim;
    static constexpr CColor kDimRed = kCopyPalette[1].dim;
    // The corner whose path is drawn: the model's tip, (30, 20), the one
    // farthest from the origin.
    static constexpr std::int32_t kCorner = 2;
    // The guides (the points turned about, the angle's arc, the marked
    // corner): a neutral grey, no copy's colour, so that it reads as a guide
    // and not as a shape; 10:1 against black.
    static constexpr CColor kGuide{180, 180, 180, 255};
    // Each cross's arms reach this far from its point: 13 px across, plain
    // at a glance and small beside the 50 px triangle.
    static constexpr std::int32_t kCrossArm = 6;
    // The arc's radius: clear of the model (its farthest corner lies 36 px
    // from the centre) and well inside the demo's copies (114 px out at their
    // nearest), so that it sits on no outline at the demo's move.
    static constexpr float kArcRadius = 60.0F;
    // The marked corner's square reaches this far from it: 9 px across,
    // around the corner's pixel rather than on it.
    static constexpr std::int32_t kMarkReach = 4;

    // Clears `target` to the background and draws the picture on it.
    void Draw(const CCanvas& target) const;

    CScene scene;
    // Drawn instead of the scene's two copies, at the scene's angle: one copy
    // for each distinct order of the chain's steps (CCopies::OfChain). The
    // extras follow them: each copy's steps in between, each copy's corner's
    // path, and the point each turn by the angle turns about.
    std::optional<CChain> chain;
    // Each copy half-way: green turned at the centre, before its move; red
    // moved, before its turn.
    bool halfWay = false;
    // With halfWay, the one copy (its place among the copies) whose steps in
    // between are drawn, so that a chain's many copies do not crowd the
    // picture with them; none, every copy's. A place with no copy draws none.
    std::optional<std::int32_t> halfWayCopy;
    // The path the corner of each copy traced as the angle went from 0 up to
    // the scene's angle (at most one turn), through every whole degree, and
    // that corner marked on the model and on each copy: the mark says which
    // corner the path follows, so it comes with the path.
    bool path = false;
    // A cross at each point a copy turns about: the centre (both copies turn
    // about it; green does before its move) and the moved centre (green's,
    // once moved).
    bool pivot = false;
    // The angle as an arc about the centre, from 0 to the scene's angle the
    // way the copies turn (clockwise on the screen), over the same degrees
    // as the path.
    bool arc = false;
};
