/*
 * Makes a float turn matrix, rounding the cosine and sine once each from double.
 */
#include "geometry/affine.h"

#include <cmath>

CAffine TurnBy(float radians)
{
    const auto cosine = static_cast<float>(std::cos(static_cast<double>(radians)));
    const auto sine = static_cast<float>(std::sin(static_cast<double>(radians)));
    return CAffine::Rotation(cosine, sine);
}
