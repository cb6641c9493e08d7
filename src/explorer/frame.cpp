#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/screen.h"
#include "explorer/module_frame.h"
#include "explorer/picture.h"
#include "explorer/stages.h"
#include "geometry/vec2.h"
#include "snapshot/scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

// The scene for a web page, with no SDL: the page calls these from
// JavaScript, and reads the frame out of the module's memory. The frame is
// the program's own: the same scene, point arrays and line drawn on
// g_screen, lent a buffer of the window's size.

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

// The scene's facts, for the page to size and time itself by.
std::int32_t quorvane_width() { return CScene::kWidth; }
std::int32_t quorvane_height() { return CScene::kHeight; }
std::uint32_t quorvane_frame_period_ms() { return CScene::kFramePeriodMs; }
float quorvane_move_x() { return CScene::kMove.x; }
float quorvane_move_y() { return CScene::kMove.y; }
// The moves the tools take, the same as the snapshot tool's --move.
std::int32_t quorvane_min_move_x() { return CScene::kMinMoveX; }
std::int32_t quorvane_max_move_x() { return CScene::kMaxMoveX; }
std::int32_t quorvane_min_move_y() { return CScene::kMinMoveY; }
std::int32_t quorvane_max_move_y() { return CScene::kMaxMoveY; }
// The largest whole scale the snapshot tool takes, so that the page's Save
// picture offers the same sizes.
std::int32_t quorvane_max_scale() { return kMaxScale; }
// The colours, as the picture's bytes hold them (Rgba), for the page's
// legend and labels: the background, the model, the copies, the extras'
// dim forms of the copies' colours and the guides' grey.
std::uint32_t quorvane_background_rgba() { return Rgba(CScene::kBackground); }
std::uint32_t quorvane_model_rgba() { return Rgba(CScene::kModelColor); }
std::uint32_t quorvane_green_rgba() { return Rgba(CScene::kRotatedThenMovedColor); }
std::uint32_t quorvane_red_rgba() { return Rgba(CScene::kMovedThenRotatedColor); }
std::uint32_t quorvane_dim_green_rgba() { return Rgba(CExplorerPicture::kDimGreen); }
std::uint32_t quorvane_dim_red_rgba() { return Rgba(CExplorerPicture::kDimRed); }
std::uint32_t quorvane_guide_rgba() { return Rgba(CExplorerPicture::kGuide); }
// The bits of quorvane_draw_picture's options.
std::uint32_t quorvane_half_way_option() { return kHalfWay; }
std::uint32_t quorvane_path_option() { return kPath; }
std::uint32_t quorvane_pivot_option() { return kPivot; }
std::uint32_t quorvane_arc_option() { return kArc; }

// How far from its origin a copy's lit pixels lie at most, at any angle, in
// whole pixels: its farthest corner, and half a pixel's diagonal more, where
// the line rounds a point to the pixel it lies in. The page keeps its labels
// that far away.
float quorvane_copy_reach()
{
    float farthest = 0.0F;
    for (const CVec2& corner : CScene::kModel)
        farthest = std::max(farthest, std::hypot(corner.x, corner.y));
    return std::ceil(farthest + std::numbers::sqrt2_v<float> / 2.0F);
}

// The explorer's picture (explorer/picture.h) at `degrees` and the move, with
// the extras `options` asks for (1: the steps in between, 2: the paths and
// their corner marked, 4: the points turned about, 8: the angle's arc; with
// none, the scene's frame itself), and returns where its width x height
// pixels start as r, g, b, a bytes, ready for a canvas.
const std::uint8_t* quorvane_draw_picture(float degrees, float moveX, float moveY, std::uint32_t options)
{
    UseFrame();
    CExplorerPicture picture = PictureWith(degrees, options);
    picture.scene.move = CVec2(moveX, moveY);
    picture.Draw();
    return FrameRgba();
}

// One stage of the copies' steps (explorer/stages.h) at `degrees` and the
// move: `stage` from 0 (green turns) to quorvane_stage_count() - 1 (red
// swings), `fraction` of the way through it, as r, g, b, a bytes where
// quorvane_draw_picture puts them. Null for a stage out of range.
std::int32_t quorvane_stage_count() { return CExplorerStage::kCount; }
const std::uint8_t* quorvane_draw_stage(float degrees, float moveX, float moveY, std::int32_t stage, float fraction)
{
    if (stage < 0 || stage >= CExplorerStage::kCount)
        return nullptr;
    UseFrame();
    CExplorerStage drawn;
    drawn.scene.degrees = degrees;
    drawn.scene.move = CVec2(moveX, moveY);
    drawn.stage = static_cast<CExplorerStage::Stage>(stage);
    drawn.fraction = fraction;
    drawn.Draw();
    return FrameRgba();
}

// Row `y` of the picture last drawn, enlarged `scale` times as the snapshot
// tool's --scale enlarges it (ScalePixels): `scale` rows of width x scale
// pixels, as r, g, b, a bytes. Null for a row or scale out of range.
const std::uint8_t* quorvane_scaled_row(std::int32_t y, std::int32_t scale)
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
float quorvane_cos(float degrees)
{
    CVec2 axis(1.0F, 0.0F);
    axis.Rotate(CScene::Radians(degrees));
    return axis.x;
}
float quorvane_sin(float degrees)
{
    CVec2 axis(1.0F, 0.0F);
    axis.Rotate(CScene::Radians(degrees));
    return axis.y;
}

}  // extern "C"
