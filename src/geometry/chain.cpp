#include "geometry/chain.h"

#include "geometry/radians.h"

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
    const CAffine turn = TurnBy(animated ? theta : RadiansOf(degrees));
    // About the origin the turn is the whole step; about another point, the
    // step as SVG defines it: translate(c) rotate(a) translate(-c).
    if (values == CVec2())
        return ::Map(turn, p);
    const CVec2 there = ::Map(CAffine::Translation(-values.x, -values.y), p);
    return ::Map(CAffine::Translation(values.x, values.y), ::Map(turn, there));
}

CVec2 CChain::Map(const Order& order, CVec2 p, float theta) const { return MapPart(order, p, theta, 0, count); }

CVec2 CChain::MapPart(const Order& order, CVec2 p, float theta, std::int32_t from, std::int32_t to) const
{
    // The rightmost step first.
    for (std::int32_t i = to - 1; i >= from; --i)
        p = steps[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].Map(p, theta);
    return p;
}

void CChain::MapPoints(const Order& order, CVec2* points, std::int32_t pointCount, float theta) const
{
    for (std::int32_t i = 0; i < pointCount; ++i)
        points[i] = Map(order, points[i], theta);
}
