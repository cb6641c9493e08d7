#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/screen.h"
#include "explorer/picture.h"
#include "geometry/vec2.h"
#include "snapshot/options.h"

#include <cstddef>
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

constexpr std::size_t kPixels = static_cast<std::size_t>(CScene::kWidth) * static_cast<std::size_t>(CScene::kHeight);

// The picture as a canvas's ImageData holds it: r, g, b, a bytes a pixel.
std::uint8_t g_rgba[kPixels * 4];

// What the explorer asks for besides the frame, as bits of one number.
constexpr std::uint32_t kHalfWay = 1U;
constexpr std::uint32_t kPath = 2U;

// Where the picture is drawn: g_screen, lent the module's own buffer.
CCanvas UseFrame()
{
    const CCanvas canvas = Frame().Canvas();
    g_screen.UseCanvas(canvas);
    return canvas;
}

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
// The background as the picture's bytes hold it, read as one little-endian
// word: r, g, b, a from the lowest byte up.
std::uint32_t quorvane_background_rgba()
{
    constexpr CColor background = CScene::kBackground;
    return static_cast<std::uint32_t>(background.a) << 24U | static_cast<std::uint32_t>(background.b) << 16U |
           static_cast<std::uint32_t>(background.g) << 8U | background.r;
}

// The explorer's picture (explorer/picture.h) at `degrees` and the move, with
// the extras `options` asks for (1: the steps in between, 2: the paths; with
// none, the scene's frame itself), and returns where its width x height pixels start as r, g, b, a bytes, ready
// for a canvas.
const std::uint8_t* quorvane_draw_picture(float degrees, float moveX, float moveY, std::uint32_t options)
{
    const CCanvas canvas = UseFrame();
    CExplorerPicture picture;
    picture.scene.degrees = degrees;
    picture.scene.move = CVec2(moveX, moveY);
    picture.halfWay = (options & kHalfWay) != 0;
    picture.path = (options & kPath) != 0;
    picture.Draw();
    for (std::size_t i = 0; i < kPixels; ++i) {
        const CColor pixel = canvas.pixels[i];
        g_rgba[i * 4] = pixel.r;
        g_rgba[i * 4 + 1] = pixel.g;
        g_rgba[i * 4 + 2] = pixel.b;
        g_rgba[i * 4 + 3] = pixel.a;
    }
    return g_rgba;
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
