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

    // On paper: a white ground, light on toner and room to write on, and
    // inks dark on it, each outline in a line style of its own and the
    // copies' inks of lightness far apart, so that a black-and-white copy
    // still tells them apart. Luma (0.299 r + 0.587 g + 0.114 b): 0, 51, 94.
    static constexpr CColor kPaper{255, 255, 255, 255};
    static constexpr CColor kPaperModel{0, 0, 0, 255};    // black, solid
    static constexpr CColor kPaperGreen{0, 160, 0, 255};  // green, dashed
    static constexpr CColor kPaperRed{170, 0, 0, 255};    // red, dotted
    static constexpr CColor kPaperDimGreen{130, 200, 130, 255};
    static constexpr CColor kPaperDimRed{230, 150, 150, 255};
    static constexpr CColor kPaperGuide{128, 128, 128, 255};
    static constexpr CColor kPaperGrid{215, 215, 215, 255};
    // 8 pixels on and 4 off; 2 on and 2 off.
    static constexpr CLineStyle kDashed{0xFFU, 12};
    static constexpr CLineStyle kDotted{0x3U, 4};
    // The grid's lines on paper, this many pixels apart from the centre on.
    static constexpr std::int32_t kGridStep = 50;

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
    // Inked for paper (the constants above) rather than for the screen.
    bool paper = false;
    // A grid of lines kGridStep pixels apart from the centre, beneath all.
    bool grid = false;
    // The model alone, without the copies (the extras still drawn).
    bool modelOnly = false;
};
