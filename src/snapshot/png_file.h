#pragma once

#include "display/color.h"

#include <cstdint>
#include <cstdio>
#include <string>

// Encodes a width x height buffer of colours as an 8-bit RGBA PNG into an open
// stream. Returns an empty string on success, otherwise what went wrong.
[[nodiscard]] std::string EncodePng(std::FILE* file, const CColor* pixels, std::int32_t width, std::int32_t height);
