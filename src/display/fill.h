#pragma once

#include "display/color.h"

#include <cstddef>
#include <cstring>

// Sets n pixels from p on to one colour, at the speed of a plain word fill.
// Compilers do not vectorise a fill of a four-byte structure at -O2; written
// as 16-byte copies of four words, it becomes one vector store per four pixels.
inline void FillPixels(CColor* p, std::size_t n, CColor color)
{
    std::uint32_t word = 0;
    std::memcpy(&word, &color, sizeof word);
    const std::uint32_t four[4] = {word, word, word, word};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
        std::memcpy(p + i, four, sizeof four);
    for (; i < n; ++i)
        p[i] = color;
}
