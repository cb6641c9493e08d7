#include "display/screen.h"

#include "display/fill.h"
#include "platform/sdl.h"

#include <cstddef>

CScreen g_screen;

namespace {

constexpr int kBytesPerPixel = 4;

[[nodiscard]] std::size_t PixelCount(std::int32_t w, std::int32_t h)
{
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
}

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
    const std::size_t count = PixelCount(width, height);
    pixels = new CColor[count];
    // The word 0 (black with alpha 0), not the default opaque black.
    FillPixels(pixels, count, CColor(0U));
}

void CScreen::Clear(CColor color)
{
    if (pixels == nullptr) {
        g_sdl.SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        g_sdl.RenderClear(renderer);
        return;
    }
    FillPixels(pixels, PixelCount(width, height), color);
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
        delete[] pixels;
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

std::int32_t CScreen::Index(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return -1;
    return y * width + x;
}

void CScreen::SetPixel(std::int32_t x, std::int32_t y, CColor color)
{
    const std::int32_t i = Index(x, y);
    if (pixels != nullptr && i >= 0)
        pixels[i] = color;
}

CColor CScreen::GetPixel(std::int32_t x, std::int32_t y) const
{
    const std::int32_t i = Index(x, y);
    if (pixels == nullptr || i < 0)
        return CColor(0U);
    return pixels[i];
}
