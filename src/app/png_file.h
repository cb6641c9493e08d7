#pragma once

#include "display/color.h"

#include <cstdint>
#include <string>

// Writes a width x height buffer of colours as an 8-bit RGBA PNG. The image
// goes to a temporary file beside `path` that is renamed over it once complete,
// so a failure never leaves a partial file at `path`. Returns an empty string
// on success, otherwise what went wrong.
[[nodiscard]] std::string WritePng(const std::string& path, const CColor* pixels, std::int32_t width,
                                   std::int32_t height);
