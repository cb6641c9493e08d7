#include "geometry/affine.h"
#include "geometry/points.h"
#include "geometry/radians.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using DAffine = TAffine<double>;

// A value type the compiler can work with: the products are the maps'.
constexpr CAffine kMoved = CAffine::Translation(3.0F, -4.0F);
constexpr CAffine kQuarter = CAffine::Rotation(0.0F, 1.0F);
constexpr CAffine kMirror = CAffine::Scaling(-1.0F, 2.0F);
static_assert(Map(kMoved, {1.0F, 1.0F}) == CVec2(4.0F, -3.0F));
static_assert(Map(kQuarter, {1.0F, 0.0F}) == CVec2(0.0F, 1.0F));  // x towards y: clockwise on the screen
static_assert(Map(kMirror, {5.0F, 5.0F}) == CVec2(-5.0F, 10.0F));
static_assert(Map(kMoved * kQuarter, {1.0F, 0.0F}) == CVec2(3.0F, -3.0F));  // turned, then moved
static_assert(Map(kQuarter * kMoved, {1.0F, 0.0F}) == CVec2(4.0F, 4.0F));   // moved, then turned
static_assert(CAffine() * kMirror == kMirror && kMirror * CAffine() == kMirror);

// The points the checks take: the model's corners, the scene's move, points
// far out and near 0, and the half-way places of the pixel grid.
constexpr CVec2 kPoints[] = {{-20.0F, 20.0F},   {-20.0F, -20.0F},  {30.0F, 20.0F},        {150.0F, 0.0F},
                             {-319.5F, 239.5F}, {1e-30F, -7e-31F}, {12345.678F, -0.001F}, {0.5F, -0.5F}};

// Through a transform a point rounds as the point arrays round it, bit for
// bit: every frame drawn through transforms is the frame drawn before them.
TEST(Affine, MapsPointsAsThePointArraysDo)
{
    for (const CVec2 p : kPoints) {
        for (const float degrees : {0.0F, 1.0F, 30.0F, 90.0F, 123.5F, -45.0F, 359.0F, 1000.0F, 16777216.0F}) {
            CVec2 turned = p;
            RotatePoints(&turned, 1, RadiansOf(degrees));
            const CVec2 mapped = Map(TurnBy(RadiansOf(degrees)), p);
            EXPECT_EQ(mapped.x, turned.x) << p.x << ", " << p.y << " by " << degrees;
            EXPECT_EQ(mapped.y, turned.y) << p.x << ", " << p.y << " by " << degrees;
        }
        for (const CVec2 by : {CVec2(150.0F, 0.0F), CVec2(-0.1F, 1e7F), CVec2(-320.0F, 239.0F)}) {
            CVec2 moved = p;
            TranslatePoints(&moved, 1, by);
            EXPECT_EQ(Map(CAffine::Translation(by.x, by.y), p), moved) << p.x << ", " << p.y;
            CVec2 scaled = p;
            ScalePoints(&scaled, 1, by);
            EXPECT_EQ(Map(CAffine::Scaling(by.x, by.y), p), scaled) << p.x << ", " << p.y;
        }
    }
}

// The product is the map of the one after the other, for each kind of
// transform with each other: worked out in double, where the rounding is far
// below the tolerance.
TEST(Affine, AProductMapsAsItsFactorsInTurn)
{
    const DAffine factors[] = {DAffine::Translation(150.0, -20.0), DAffine::Rotation(std::cos(0.7), std::sin(0.7)),
                               DAffine::Scaling(-1.0, 2.5), DAffine::Rotation(std::cos(-2.0), std::sin(-2.0)),
                               DAffine::Scaling(0.5, 0.5) * DAffine::Translation(3.0, 4.0)};
    for (const DAffine& a : factors) {
        for (const DAffine& b : factors) {
            const DAffine product = a * b;
            for (const CVec2 p : kPoints) {
                const double x = p.x;
                const double y = p.y;
                const double bx = b.xx * x + b.xy * y + b.tx;
                const double by = b.yx * x + b.yy * y + b.ty;
                const double ax = a.xx * bx + a.xy * by + a.tx;
                const double ay = a.yx * bx + a.yy * by + a.ty;
                const double size = 1.0 + std::fabs(ax) + std::fabs(ay) + std::fabs(x) + std::fabs(y);
                EXPECT_NEAR(product.xx * x + product.xy * y + product.tx, ax, 1e-12 * size);
                EXPECT_NEAR(product.yx * x + product.yy * y + product.ty, ay, 1e-12 * size);
            }
        }
    }
}

}  // namespace
