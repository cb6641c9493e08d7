#include "display/screen.h"

#include <cstdlib>

// The screen's drawing, which needs no SDL: the canvas's operations on the
// screen's buffer. The global screen is defined here, so that what only draws
// (the tools, the tests, the browser's explorer) links without SDL.

CScreen g_screen;

void CScreen::UseCanvas(CCanvas canvas)
{
    // A screen with a window uploads its pixels to a texture of the window's
    // size, and would read a smaller canvas out of bounds: a misuse of the
    // program's own, stopped where it happens rather than left to corrupt
    // memory. No message: this half links no stdio, and the explorer's
    // module, which instantiates with no imports but proc_exit, must stay so.
    if (window != nullptr || renderer != nullptr)
        std::abort();
    pixels = canvas.pixels;
    width = canvas.width;
    height = canvas.height;
}

std::int32_t CScreen::Index(std::int32_t x, std::int32_t y) const { return Canvas().Index(x, y); }

void CScreen::SetPixel(std::int32_t x, std::int32_t y, CColor color) { Canvas().SetPixel(x, y, color); }

CColor CScreen::GetPixel(std::int32_t x, std::int32_t y) const { return Canvas().GetPixel(x, y); }

void CScreen::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, CColor color)
{
    Canvas().DrawLine(x0, y0, x1, y1, color);
}
