#pragma once

#include <cstdint>

// Opens g_screen with its pixel buffer on SDL's dummy video driver and its
// software renderer: the demo's own screen code, with no display needed. For
// the tools and tests that draw frames without showing them.
void OpenHeadlessScreen(std::int32_t width, std::int32_t height);
