#pragma once

#include <numbers>

// An angle in degrees as the frames turn by it: radians formed in double from
// the degrees and rounded once to a float. The scene's animated angle and a
// chain's fixed ones go through it alike, so that rotate(90) and the scene at
// 90 degrees turn by the same float.
[[nodiscard]] constexpr float RadiansOf(float degrees)
{
    return static_cast<float>(std::numbers::pi * static_cast<double>(degrees) / 180.0);
}
