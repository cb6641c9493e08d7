/*
 * Shows frames in an SDL window by one of two routes, chosen by whether `pixels` is null. Init
 * comes first, since CreateBuffer takes the renderer and size from it. From then on drawing
 * changes memory only, and nothing reaches the window until Present uploads the whole buffer.
 */
#include "display/screen.h"

#include "geometry/points.h"
#include "platform/sdl.h"

// The demo's screen: the window, renderer and texture through SDL, and its
// buffer, lent out as a canvas.

CScreen g_screen;

namespace {

// One ARGB8888 pixel is a 32-bit word, so a 640-pixel row has a pitch of 2560 bytes.
constexpr int kBytesPerPixel = 4;

}  // namespace

void CScreen::Init(const char* title, std::int32_t w, std::int32_t h)
{
    g_sdl.Init(SDL_INIT_TIMER | SDL_INIT_VIDEO);
    width = w;
    height = h;
    window = g_sdl.CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_SHOWN);
    renderer = g_sdl.CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

void CScreen::CreateBuffer()
{
    texture = g_sdl.CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    // Every word 0 (black with alpha 0), not the default opaque black.
    buffer_ = CPixelBuffer(width, height);
    // Borrowed from buffer_, so it must be taken again whenever buffer_ is replaced.
    pixels = buffer_.Canvas().pixels;
}

void CScreen::Clear(CColor color)
{
    if (pixels == nullptr) {
        g_sdl.SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        g_sdl.RenderClear(renderer);
        return;
    }
    Canvas().Clear(color);
}

void CScreen::Present()
{
    if (pixels != nullptr) {
        g_sdl.UpdateTexture(texture, nullptr, pixels, width * kBytesPerPixel);
        g_sdl.RenderCopy(renderer, texture, nullptr, nullptr);
    }
    g_sdl.RenderPresent(renderer);
}

void CScreen::Close()
{
    if (pixels != nullptr) {
        buffer_ = CPixelBuffer();
        pixels = nullptr;
        // Destroying an SDL renderer frees its textures too, so the texture has to go first.
        g_sdl.DestroyTexture(texture);
        texture = nullptr;
    }
    g_sdl.DestroyRenderer(renderer);
    renderer = nullptr;
    g_sdl.DestroyWindow(window);
    window = nullptr;
    g_sdl.Quit();
}

void DrawPolygon(const CVec2* points, std::int32_t count, CColor color)
{
    DrawPolygon(g_screen.Canvas(), points, count, color);
}
