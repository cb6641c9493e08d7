#include "geometry/vec2.h"

#include <cmath>

// The double-precision C functions are used on purpose: the float overloads
// round differently in the last bits, and the drawn frames depend on them.

float CVec2::Length() const { return static_cast<float>(std::sqrt(static_cast<double>(LengthSquared()))); }

float CVec2::Angle() const { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }

void CVec2::SetAngle(float a)
{
    const double length = Length();
    x = static_cast<float>(std::cos(static_cast<double>(a)) * length);
    y = static_cast<float>(std::sin(static_cast<double>(a)) * length);
}

void CVec2::Normalize()
{
    const float length = Length();
    if (length == 0.0F)
        return;
    x /= length;
    y /= length;
}

void CVec2::Rotate(float a)
{
    const auto c = static_cast<float>(std::cos(static_cast<double>(a)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(a)));
    const float oldX = x;
    x = c * oldX - s * y;
    y = s * oldX + c * y;
}
