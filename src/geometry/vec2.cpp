#include "geometry/vec2.h"

#include <cmath>

// The double-precision C functions are used on purpose: the float overloads
// round differently in the last bits, and the drawn frames depend on them.

void CVec2::Rotate(float a)
{
    const auto c = static_cast<float>(std::cos(static_cast<double>(a)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(a)));
    const float oldX = x;
    x = c * oldX - s * y;
    y = s * oldX + c * y;
}
