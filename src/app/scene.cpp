#include "app/scene.h"

#include "geometry/points.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

float CScene::Radians(float degrees) { return static_cast<float>(kPi * static_cast<double>(degrees) / 180.0); }

void CScene::Draw() const
{
    DrawPolygon(model, 3, kModelColor);

    const float radians = Radians(degrees);

    CVec2 spinning[3] = {model[0], model[1], model[2]};
    RotatePoints(spinning, 3, radians);
    TranslatePoints(spinning, 3, move);
    DrawPolygon(spinning, 3, kRotatedThenMovedColor);

    CVec2 orbiting[3] = {model[0], model[1], model[2]};
    TranslatePoints(orbiting, 3, move);
    RotatePoints(orbiting, 3, radians);
    DrawPolygon(orbiting, 3, kMovedThenRotatedColor);
}

void CScene::Advance()
{
    // Past 2^24 a float no longer changes by adding 1; reducing the angle
    // modulo 360 there keeps the picture turning. Long before, the float
    // radians have coarse steps (1.8 degrees near 2^24 degrees), so frames
    // there repeat or jump; the scene draws them as they fall.
    if (degrees + 1.0F == degrees)
        degrees = std::fmod(degrees, 360.0F);
    degrees += 1.0F;
}

void CScene::Step()
{
    Draw();
    Advance();
}
