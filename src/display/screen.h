#pragma once

#include "display/color.h"

#include <SDL.h>

#include <cstdint>

// The window, its renderer, one ARGB8888 texture and a software pixel buffer
// of the same layout. Before CreateBuffer the screen has no buffer and Clear
// and Present go through the renderer alone; afterwards all drawing goes into
// the buffer and Present uploads it.
//
// Coordinates outside the buffer (and any coordinates while there is no
// buffer) are safe: SetPixel and DrawLine write nothing there, GetPixel reads
// back the word 0 and Index returns -1, which no pixel has.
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

    [[nodiscard]] std::int32_t Index(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, CColor color);
    [[nodiscard]] CColor GetPixel(std::int32_t x, std::int32_t y) const;

    // Sets the pixels of the integer line from (x0, y0) to (x1, y1), both end
    // points included, the first first; the end points coinciding sets none.
    // Where the line leaves the buffer, the pixels set inside are exactly those
    // of the whole line, and the cost is that of the inside part alone.
    void DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color);

    std::int32_t width = 0;
    std::int32_t height = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    CColor* pixels = nullptr;
};

extern CScreen g_screen;
