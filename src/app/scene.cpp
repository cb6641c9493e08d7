#include "app/scene.h"

#include "geometry/points.h"
#include "geometry/radians.h"

#include <cmath>

float CScene::Radians(float degrees) { return RadiansOf(degrees); }

CChain CScene::Chain() const
{
    CChain chain;
    chain.steps[0] = CChainStep::Translate(move);
    chain.steps[1] = CChainStep::RotateByTheta();
    chain.count = 2;
    return chain;
}

void CScene::Draw(const CCanvas& target) const
{
    DrawPolygon(target, model, 3, kModelColor);
    // One angle for both copies.
    const float radians = Radians(degrees);
    const CChain chain = Chain();
    DrawCopy(target, chain, chain.AsWritten(), radians, kRotatedThenMovedColor);
    DrawCopy(target, chain, chain.Reversed(), radians, kMovedThenRotatedColor);
}

void CScene::DrawCopy(const CCanvas& target, const CChain& chain, const CChain::Order& order, float radians,
                      CColor color) const
{
    CVec2 copy[3] = {model[0], model[1], model[2]};
    chain.MapPoints(order, copy, 3, radians);
    DrawPolygon(target, copy, 3, color);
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

void CScene::Step(const CCanvas& target)
{
    Draw(target);
    Advance();
}
