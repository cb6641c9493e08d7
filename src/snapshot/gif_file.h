#pragma once

#include "display/color.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Draws frame `index` (0, 1, 2, ... in order; back to 0 starts over) and returns
// its width x height pixels, valid until the next call.
using FrameSource = std::function<const CColor*(std::int32_t index)>;

// Encodes `frames` frames as an animated GIF into an open stream: each shown
// for `delayHundredths` of a second, looping forever, with a global palette of
// exactly the colours the frames hold (at most 256), and every frame after the
// first stored as only the rectangle that changed. The frames are drawn twice,
// once to gather the palette and once to encode. Returns "" on success,
// otherwise what went wrong.
[[nodiscard]] std::string EncodeGif(std::FILE* file, std::int32_t width, std::int32_t height, std::int32_t frames,
                                    int delayHundredths, const FrameSource& frame);
