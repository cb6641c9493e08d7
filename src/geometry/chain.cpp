/*
 * Applies a chain's steps to points in a given order, or folds them into one matrix. Map and
 * MapPoints both end in MapPart, which rounds after each step, while Product multiplies the steps'
 * matrices, so the two paths may differ in the last bits. Theta is in radians, a step's own angle
 * in degrees.
 */
#include "geometry/chain.h"

#include "geometry/radians.h"

namespace {

// A turn's angle, fixed or the animated `theta`, about the origin.
[[nodiscard]] CAffine TurnOf(const CChainStep& step, float theta)
{
    return TurnBy(step.animated ? theta : RadiansOf(step.degrees));
}

}  // namespace

CVec2 CChainStep::Map(CVec2 p, float theta) const
{
    switch (kind) {
    case Kind::Translate:
        return ::Map(CAffine::Translation(values.x, values.y), p);
    case Kind::Scale:
        return ::Map(CAffine::Scaling(values.x, values.y), p);
    case Kind::Rotate:
        break;
    }
    const CAffine turn = TurnOf(*this, theta);
    // About the origin the turn is the whole step; about another point, the
    // step as SVG defines it: translate(c) rotate(a) translate(-c).
    if (values == CVec2())
        return ::Map(turn, p);
    // A 90 degree turn about (10, 0) takes (20, 0) to (10, 0), then (0, 10), then back to (10,
    // 10).
    const CVec2 there = ::Map(CAffine::Translation(-values.x, -values.y), p);
    return ::Map(CAffine::Translation(values.x, values.y), ::Map(turn, there));
}

CAffine CChainStep::Matrix(float theta) const
{
    switch (kind) {
    case Kind::Translate:
        return CAffine::Translation(values.x, values.y);
    case Kind::Scale:
        return CAffine::Scaling(values.x, values.y);
    case Kind::Rotate:
        break;
    }
    const CAffine turn = TurnOf(*this, theta);
    if (values == CVec2())
        return turn;
    // The rightmost factor meets the point first, so the move to the origin stands last.
    return CAffine::Translation(values.x, values.y) * turn * CAffine::Translation(-values.x, -values.y);
}

CVec2 CChain::Map(const Order& order, CVec2 p, float theta) const { return MapPart(order, p, theta, 0, count); }

CVec2 CChain::MapPart(const Order& order, CVec2 p, float theta, std::int32_t from, std::int32_t to) const
{
    // The rightmost step first.
    for (std::int32_t i = to - 1; i >= from; --i)
        p = steps[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].Map(p, theta);
    // An empty range, from equal to to, returns the point unchanged.
    return p;
}

CAffine CChain::Product(const Order& order, float theta) const
{
    // Starts as the identity. For order 0, 1 the result is M0 * M1, which applies step 1 first, as
    // MapPart's downward loop does.
    CAffine product;
    for (std::int32_t i = 0; i < count; ++i)
        product = product * steps[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].Matrix(theta);
    return product;
}

void CChain::MapPoints(const Order& order, CVec2* points, std::int32_t pointCount, float theta) const
{
    for (std::int32_t i = 0; i < pointCount; ++i)
        points[i] = Map(order, points[i], theta);
}
