#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/screen.h"

#include <cstdint>

// The scene for a web page, with no SDL: the page calls these from
// JavaScript, and reads the frame out of the module's memory. The frame is
// the program's own: the same scene, point arrays and line drawn on
// g_screen, lent a buffer of the window's size.

namespace {

CPixelBuffer& Frame()
{
    static CPixelBuffer frame(CScene::kWidth, CScene::kHeight);
    return frame;
}

}  // namespace

extern "C" {

// The scene's facts, for the page to size and time itself by.
std::int32_t quorvane_width() { return CScene::kWidth; }
std::int32_t quorvane_height() { return CScene::kHeight; }
std::uint32_t quorvane_frame_period_ms() { return CScene::kFramePeriodMs; }
float quorvane_move_x() { return CScene::kMove.x; }
float quorvane_move_y() { return CScene::kMove.y; }

// Draws the frame at `degrees` with the copies moved by (moveX, moveY), and
// returns where its width x height ARGB words start in memory (the b, g, r, a
// bytes of each pixel).
const CColor* quorvane_draw(float degrees, float moveX, float moveY)
{
    const CCanvas canvas = Frame().Canvas();
    g_screen.UseCanvas(canvas);
    CScene scene;
    scene.degrees = degrees;
    scene.move = CVec2(moveX, moveY);
    canvas.Clear(CScene::kBackground);
    scene.Draw();
    return canvas.pixels;
}

}  // extern "C"
