#include "app/scene.h"

#include "display/color.h"
#include "geometry/points.h"

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr CColor kCyan(0, 255, 255, 255);
constexpr CColor kGreen(0, 255, 0, 255);
constexpr CColor kRed(255, 0, 0, 255);
constexpr CVec2 kShift(150.0F, 0.0F);

}  // namespace

void CScene::Draw() const
{
    DrawPolygon(model, 3, kCyan);

    // One angle for both copies, formed in double and rounded once.
    const auto radians = static_cast<float>(kPi * static_cast<double>(degrees) / 180.0);

    CVec2 spinning[3] = {model[0], model[1], model[2]};
    RotatePoints(spinning, 3, radians);
    TranslatePoints(spinning, 3, kShift);
    DrawPolygon(spinning, 3, kGreen);

    CVec2 orbiting[3] = {model[0], model[1], model[2]};
    TranslatePoints(orbiting, 3, kShift);
    RotatePoints(orbiting, 3, radians);
    DrawPolygon(orbiting, 3, kRed);
}

void CScene::Advance()
{
    // Past 2^24 a float no longer changes by adding 1; the angle is the same
    // modulo 360, so reducing it there loses nothing the viewer sees.
    if (degrees + 1.0F == degrees)
        degrees = std::fmod(degrees, 360.0F);
    degrees += 1.0F;
}

void CScene::Step()
{
    Draw();
    Advance();
}
