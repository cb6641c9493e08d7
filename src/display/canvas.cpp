/*
 * Reads, writes and fills pixels; SetPixel and GetPixel both rely on Index to refuse x = width,
 * which would otherwise land on the next row's first pixel.
 */
#include "display/canvas.h"

#include "display/fill.h"

#include <cstddef>

std::int32_t CCanvas::Index(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || x >= width || y < 0 || y >= height)
        return -1;
    return y * width + x;
}

void CCanvas::SetPixel(std::int32_t x, std::int32_t y, CColor color) const
{
    const std::int32_t i = Index(x, y);
    if (pixels != nullptr && i >= 0)
        pixels[i] = color;
}

CColor CCanvas::GetPixel(std::int32_t x, std::int32_t y) const
{
    const std::int32_t i = Index(x, y);
    if (pixels == nullptr || i < 0)
        return CColor(0U);
    return pixels[i];
}

void CCanvas::Clear(CColor color) const
{
    // Negative sizes must stop here: cast to size_t they would become huge counts.
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    FillPixels(pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height), color);
}
