#include "display/screen.h"

#include "platform/sdl.h"

// The demo's screen: the window, renderer and texture through SDL, and the
// pixel operations on its buffer, which are the canvas's.

CScreen g_screen;

namespace {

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
        g_sdl.DestroyTexture(texture);
        texture = nullptr;
    }
    g_sdl.DestroyRenderer(renderer);
    renderer = nullptr;
    g_sdl.DestroyWindow(window);
    window = nullptr;
    g_sdl.Quit();
}

std::int32_t CScreen::Index(std::int32_t x, std::int32_t y) const { return Canvas().Index(x, y); }

void CScreen::SetPixel(std::int32_t x, std::int32_t y, CColor color) { Canvas().SetPixel(x, y, color); }

CColor CScreen::GetPixel(std::int32_t x, std::int32_t y) const { return Canvas().GetPixel(x, y); }

void CScreen::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color)
{
    Canvas().DrawLine(x0, y0, x1, y1, color);
}
