#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/scale.h"
#include "explorer/module_frame.h"
#include "explorer/picture.h"
#include "explorer/stages.h"
#include "geometry/vec2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

// The scene for a web page, with no SDL: the page calls these from
// JavaScript, and reads the frame out of the module's memory. The frame is
// the program's own: the same scene, point arrays and line, drawn on a
// buffer of the window's size in the module's memory.

namespace {

// One row of the picture enlarged kMaxScale times at most: its block of
// rows, for the page to save or print the picture in blocks, a row at a time,
// so that the module's memory holds no more than this.
CPixelBuffer& ScaledRow()
{
    static CPixelBuffer row(CScene::kWidth * kMaxScale, kMaxScale);
    return row;
}
std::uint8_t g_scaledRowRgba[static_cast<std::size_t>(CScene::kWidth) * kMaxScale * kMaxScale * 4];

}  // namespace

extern "C" {

// What the page calls: each function marked [[gnu::used]] is exported from
// the module under its own name, and that mark is the one place an export is
// declared (the build lists none; the page reads each by name from the
// instance's exports). A file of exports must be one of the module's own
// sources (cmake/explorer.cmake), not only in a library: the linker leaves
// out a library's object that nothing calls. tests/web/scene-exports.test.js
// checks that the page finds every export it uses and uses every one.

// The scene's facts, for the page to size and time itself by.
[[gnu::used]] std::int32_t quorvane_width() { return CScene::kWidth; }
[[gnu::used]] std::int32_t quorvane_height() { return CScene::kHeight; }
[[gnu::used]] std::uint32_t quorvane_frame_period_ms() { return CScene::kFramePeriodMs; }
[[gnu::used]] float quorvane_move_x() { return CScene::kMove.x; }
[[gnu::used]] float quorvane_move_y() { return CScene::kMove.y; }
// The moves the tools take, the same as the snapshot tool's --move.
[[gnu::used]] std::int32_t quorvane_min_move_x() { return CScene::kMinMoveX; }
[[gnu::used]] std::int32_t quorvane_max_move_x() { return CScene::kMaxMoveX; }
[[gnu::used]] std::int32_t quorvane_min_move_y() { return CScene::kMinMoveY; }
[[gnu::used]] std::int32_t quorvane_max_move_y() { return CScene::kMaxMoveY; }
// The largest whole scale the snapshot tool takes, so that the page's Save
// picture offers the same sizes.
[[gnu::used]] std::int32_t quorvane_max_scale() { return kMaxScale; }
// The colours, as the picture's bytes hold them (Rgba), for the page's
// legend and labels: the background, the model, the copies, the extras'
// dim forms of the copies' colours and the guides' grey.
[[gnu::used]] std::uint32_t quorvane_background_rgba() { return Rgba(CScene::kBackground); }
[[gnu::used]] std::uint32_t quorvane_model_rgba() { return Rgba(CScene::kModelColor); }
[[gnu::used]] std::uint32_t quorvane_green_rgba() { return Rgba(CScene::kRotatedThenMovedColor); }
[[gnu::used]] std::uint32_t quorvane_red_rgba() { return Rgba(CScene::kMovedThenRotatedColor); }
[[gnu::used]] std::uint32_t quorvane_dim_green_rgba() { return Rgba(CExplorerPicture::kDimGreen); }
[[gnu::used]] std::uint32_t quorvane_dim_red_rgba() { return Rgba(CExplorerPicture::kDimRed); }
[[gnu::used]] std::uint32_t quorvane_guide_rgba() { return Rgba(CExplorerPicture::kGuide); }
// The bits of quorvane_draw_picture's options.
[[gnu::used]] std::uint32_t quorvane_half_way_option() { return kHalfWay; }
[[gnu::used]] std::uint32_t quorvane_path_option() { return kPath; }
[[gnu::used]] std::uint32_t quorvane_pivot_option() { return kPivot; }
[[gnu::used]] std::uint32_t quorvane_arc_option() { return kArc; }
// For paper: the inks and line styles of print, a grid in pixels, the model alone.
[[gnu::used]] std::uint32_t quorvane_paper_option() { return kPaper; }
[[gnu::used]] std::uint32_t quorvane_grid_option() { return kGrid; }
[[gnu::used]] std::uint32_t quorvane_model_only_option() { return kModelOnly; }
[[gnu::used]] std::int32_t quorvane_grid_step() { return CExplorerPicture::kGridStep; }

// How far from its origin a copy's lit pixels lie at most, at any angle, in
// whole pixels: its farthest corner, and half a pixel's diagonal more, where
// the line rounds a point to the pixel it lies in. The page keeps its labels
// that far away.
[[gnu::used]] float quorvane_copy_reach()
{
    float farthest = 0.0F;
    for (const CVec2& corner : CScene::kModel)
        farthest = std::max(farthest, std::hypot(corner.x, corner.y));
    return std::ceil(farthest + std::numbers::sqrt2_v<float> / 2.0F);
}

// The explorer's picture (explorer/picture.h) at `degrees` and the move, with
// the extras `options` asks for (1: the steps in between, 2: the paths and
// their corner marked, 4: the points turned about, 8: the angle's arc, 16:
// inked for paper, 32: the grid, 64: the model alone; with none, the scene's
// frame itself), and returns where its width x height
// pixels start as r, g, b, a bytes, ready for a canvas.
[[gnu::used]] const std::uint8_t* quorvane_draw_picture(float degrees, float moveX, float moveY, std::uint32_t options)
{
    CExplorerPicture picture = PictureWith(degrees, options);
    picture.scene.move = CVec2(moveX, moveY);
    picture.Draw(Frame().Canvas());
    return FrameRgba();
}

// One stage of the copies' steps (explorer/stages.h) at `degrees` and the
// move: `stage` from 0 (green turns) to quorvane_stage_count() - 1 (red
// swings), `fraction` of the way through it, as r, g, b, a bytes where
// quorvane_draw_picture puts them. Null for a stage out of range.
[[gnu::used]] std::int32_t quorvane_stage_count() { return CExplorerStage::kCount; }
[[gnu::used]] const std::uint8_t* quorvane_draw_stage(float degrees, float moveX, float moveY, std::int32_t stage,
                                                      float fraction)
{
    if (stage < 0 || stage >= CExplorerStage::kCount)
        return nullptr;
    CExplorerStage drawn;
    drawn.scene.degrees = degrees;
    drawn.scene.move = CVec2(moveX, moveY);
    drawn.stage = static_cast<CExplorerStage::Stage>(stage);
    drawn.fraction = fraction;
    drawn.Draw(Frame().Canvas());
    return FrameRgba();
}

// Row `y` of the picture last drawn, enlarged `scale` times as the snapshot
// tool's --scale enlarges it (ScalePixels): `scale` rows of width x scale
// pixels, as r, g, b, a bytes. Null for a row or scale out of range.
[[gnu::used]] const std::uint8_t* quorvane_scaled_row(std::int32_t y, std::int32_t scale)
{
    if (y < 0 || y >= CScene::kHeight || scale < 1 || scale > kMaxScale)
        return nullptr;
    const CColor* row = Frame().Canvas().pixels + static_cast<std::ptrdiff_t>(y) * CScene::kWidth;
    CColor* scaled = ScaledRow().Canvas().pixels;
    ScalePixels(row, CScene::kWidth, 1, scale, scaled);
    CopyRgba(scaled, static_cast<std::size_t>(CScene::kWidth) * static_cast<std::size_t>(scale * scale),
             g_scaledRowRgba);
    return g_scaledRowRgba;
}

// cos and sin of the angle as the frame turns by them: the x axis turned by
// the scene's own rotation, so the matrices show the picture's numbers.
[[gnu::used]] float quorvane_cos(float degrees)
{
    CVec2 axis(1.0F, 0.0F);
    axis.Rotate(CScene::Radians(degrees));
    return axis.x;
}
[[gnu::used]] float quorvane_sin(float degrees)
{
    CVec2 axis(1.0F, 0.0F);
    axis.Rotate(CScene::Radians(degrees));
    return axis.y;
}

}  // extern "C"
