#pragma once

#include "display/canvas.h"
#include "display/color.h"
#include "display/pixel_buffer.h"
#include "geometry/vec2.h"

#include <cstdint>

// SDL's handles, named without SDL's headers.
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// The window, its renderer, one ARGB8888 texture and a software pixel buffer
// of the same layout. Before CreateBuffer the screen has no buffer and Clear
// and Present go through the renderer alone; afterwards all drawing goes into
// the buffer and Present uploads it.
//
// What is drawn is drawn on Canvas() (display/canvas.h), the buffer with
// `width` and `height`. Only the demo has a screen: what makes frames without
// a window (the tools, the tests, the browser's explorer) draws on a canvas
// of its own.
class CScreen {
public:
    constexpr CScreen() = default;

    // Starts SDL (video and timer), opens a shown w x h window at an undefined
    // position and an accelerated renderer for it.
    void Init(const char* title, std::int32_t w, std::int32_t h);
    // Makes the static ARGB8888 texture and the pixel buffer, every word 0.
    void CreateBuffer();
    void Clear(CColor color);
    void Present();
    // Releases buffer, texture, renderer and window, in that order, and quits SDL.
    void Close();

    // The pixel buffer as a canvas: what the scene is drawn on.
    [[nodiscard]] CCanvas Canvas() const { return {pixels, width, height}; }
    // The pixel operations and the line on that buffer, as a canvas has them.
    [[nodiscard]] std::int32_t Index(std::int32_t x, std::int32_t y) const { return Canvas().Index(x, y); }
    void SetPixel(std::int32_t x, std::int32_t y, CColor color) const { Canvas().SetPixel(x, y, color); }
    [[nodiscard]] CColor GetPixel(std::int32_t x, std::int32_t y) const { return Canvas().GetPixel(x, y); }
    void DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color) const
    {
        Canvas().DrawLine(x0, y0, x1, y1, color);
    }

    std::int32_t width = 0;
    std::int32_t height = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    CColor* pixels = nullptr;

private:
    // Owns what `pixels` points at between CreateBuffer and Close.
    CPixelBuffer buffer_;
};

extern CScreen g_screen;

// The closed outline of `points` on g_screen, about its centre (320, 240) as
// any canvas's is (geometry/points.h): the demo's own form, which draws
// through g_screen.DrawLine.
void DrawPolygon(const CVec2* points, std::int32_t count, CColor color);
