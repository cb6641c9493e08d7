/*
 * Keeps one picture buffer and one byte array for the whole module, and unpacks an option word
 * into a picture. What is drawn on Frame() reaches the bytes only when FrameRgba() is called, and
 * each call overwrites the same array.
 */
#include "explorer/module_frame.h"

namespace {

// The picture as a canvas's ImageData holds it: r, g, b, a bytes a pixel.
std::uint8_t g_rgba[kFramePixels * 4];

}  // namespace

CPixelBuffer& Frame()
{
    // Built on the first call and kept, so drawings persist between calls.
    static CPixelBuffer frame(CScene::kWidth, CScene::kHeight);
    return frame;
}

void CopyRgba(const CColor* pixels, std::size_t count, std::uint8_t* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i * 4] = pixels[i].r;
        out[i * 4 + 1] = pixels[i].g;
        out[i * 4 + 2] = pixels[i].b;
        out[i * 4 + 3] = pixels[i].a;
    }
}

const std::uint8_t* FrameRgba()
{
    CopyRgba(Frame().Canvas().pixels, kFramePixels, g_rgba);
    return g_rgba;
}

CExplorerPicture PictureWith(float degrees, std::uint32_t options)
{
    CExplorerPicture picture;
    picture.scene.degrees = degrees;
    // Options 5 sets halfWay (5 & 1) and pivot (5 & 4).
    picture.halfWay = (options & kHalfWay) != 0;
    picture.path = (options & kPath) != 0;
    picture.pivot = (options & kPivot) != 0;
    picture.arc = (options & kArc) != 0;
    picture.paper = (options & kPaper) != 0;
    picture.grid = (options & kGrid) != 0;
    picture.modelOnly = (options & kModelOnly) != 0;
    return picture;
}
