#pragma once

#include "app/scene.h"
#include "display/canvas.h"
#include "display/color.h"
#include "display/pixel_buffer.h"
#include "explorer/picture.h"

#include <cstddef>
#include <cstdint>

// What the WebAssembly module's exports share: the picture's buffer of the
// window's size, which the pictures are drawn on, and its copy as the bytes
// a canvas's ImageData holds, which the page takes from the module's memory.

constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(CScene::kWidth) * static_cast<std::size_t>(CScene::kHeight);

// What the explorer asks for besides the frame, as bits of one number.
constexpr std::uint32_t kHalfWay = 1U;
constexpr std::uint32_t kPath = 2U;
constexpr std::uint32_t kPivot = 4U;
constexpr std::uint32_t kArc = 8U;
constexpr std::uint32_t kPaper = 16U;
constexpr std::uint32_t kGrid = 32U;
constexpr std::uint32_t kModelOnly = 64U;

// A colour as the picture's bytes hold it, read as one little-endian word:
// r, g, b, a from the lowest byte up.
[[nodiscard]] constexpr std::uint32_t Rgba(CColor colour)
{
    return static_cast<std::uint32_t>(colour.a) << 24U | static_cast<std::uint32_t>(colour.b) << 16U |
           static_cast<std::uint32_t>(colour.g) << 8U | colour.r;
}

// The module's picture buffer.
[[nodiscard]] CPixelBuffer& Frame();
// Pixels as a canvas's ImageData holds them: r, g, b, a bytes a pixel.
void CopyRgba(const CColor* pixels, std::size_t count, std::uint8_t* out);
// The picture drawn last, copied to r, g, b, a bytes: where they start.
[[nodiscard]] const std::uint8_t* FrameRgba();
// The explorer's picture at `degrees` with the extras `options` asks for, as
// its bits above say.
[[nodiscard]] CExplorerPicture PictureWith(float degrees, std::uint32_t options);
