#pragma once

#include "display/color.h"

#include <cstdint>

// Copies a width x height frame into `target` enlarged `scale` times: each
// pixel becomes a scale x scale block of the same colour, so lines stay sharp
// on a large slide. `target` holds (width * scale) x (height * scale) pixels.
void ScalePixels(const CColor* source, std::int32_t width, std::int32_t height, std::int32_t scale, CColor* target);
