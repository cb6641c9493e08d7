#pragma once

#include "display/color.h"

#include <cstdint>

// 2560 x 1920, the largest whole scale that fits a 4K screen (3840 x 2160);
// the longest GIF the tool writes at it is about 10 MB, made in half a minute.
constexpr std::int32_t kMaxScale = 4;

// Copies a width x height frame into `target` enlarged `scale` times: each
// pixel becomes a scale x scale block of the same colour, so lines stay sharp
// on a large slide. `target` holds (width * scale) x (height * scale) pixels.
void ScalePixels(const CColor* source, std::int32_t width, std::int32_t height, std::int32_t scale, CColor* target);
