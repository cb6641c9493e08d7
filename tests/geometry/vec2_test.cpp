#include "geometry/vec2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707963267948966F;
constexpr float kPi = 3.14159265358979F;

void ExpectVec(const CVec2& v, float x, float y)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
}

TEST(Vec2, StartsAsTheZeroVector)
{
    const CVec2 points[2];
    EXPECT_EQ(points[1], CVec2(0.0F, 0.0F));
}

TEST(Vec2, ArithmeticCopiesAndInPlaceFormsAgree)
{
    const CVec2 a(1.5F, -2.0F);
    const CVec2 b(0.25F, 4.0F);
    EXPECT_EQ(a + b, CVec2(1.75F, 2.0F));
    EXPECT_EQ(a - b, CVec2(1.25F, -6.0F));
    EXPECT_EQ(-a, CVec2(-1.5F, 2.0F));
    EXPECT_EQ(a * 4.0F, CVec2(6.0F, -8.0F));
    EXPECT_EQ(4.0F * a, CVec2(6.0F, -8.0F));
    EXPECT_EQ(a, CVec2(1.5F, -2.0F));  // the copying forms left it alone

    CVec2 v = a;
    EXPECT_EQ(&(v += b), &v);
    EXPECT_EQ(v, a + b);
    v = a;
    EXPECT_EQ(&(v -= b), &v);
    EXPECT_EQ(v, a - b);
    v = a;
    EXPECT_EQ(&(v *= 4.0F), &v);
    EXPECT_EQ(v, a * 4.0F);
}

TEST(Vec2, DivisionCopiesOrChangesInPlace)
{
    const CVec2 v(4.0F, 6.0F);
    EXPECT_EQ(v / 2.0F, CVec2(2.0F, 3.0F));
    EXPECT_EQ(v, CVec2(4.0F, 6.0F));
    CVec2 w = v;
    EXPECT_EQ(&(w /= 2.0F), &w);
    EXPECT_EQ(w, CVec2(2.0F, 3.0F));
}

TEST(Vec2, Products)
{
    EXPECT_EQ(CVec2(1.0F, 0.0F).Cross(CVec2(0.0F, 1.0F)), 1.0F);
    EXPECT_EQ(CVec2(0.0F, 1.0F).Cross(CVec2(1.0F, 0.0F)), -1.0F);
    EXPECT_EQ(CVec2(2.0F, 3.0F).Dot(CVec2(4.0F, -0.5F)), 6.5F);
    CVec2 s(1.0F, 1.0F);
    s.Scale(CVec2(2.0F, 3.0F));
    EXPECT_EQ(s, CVec2(2.0F, 3.0F));
}

TEST(Vec2, LengthAndAngle)
{
    EXPECT_EQ(CVec2(3.0F, 4.0F).LengthSquared(), 25.0F);
    EXPECT_EQ(CVec2(3.0F, 4.0F).Length(), 5.0F);
    EXPECT_FLOAT_EQ(CVec2(0.0F, 1.0F).Angle(), kHalfPi);
    EXPECT_FLOAT_EQ(CVec2(-1.0F, 0.0F).Angle(), kPi);
    EXPECT_FLOAT_EQ(CVec2(1.0F, -1.0F).Angle(), -kHalfPi / 2.0F);
}

TEST(Vec2, SetAngleKeepsTheLength)
{
    CVec2 v(3.0F, 4.0F);
    v.SetAngle(0.0F);
    EXPECT_EQ(v, CVec2(5.0F, 0.0F));
    v.SetAngle(kHalfPi);
    EXPECT_NEAR(v.x, 0.0F, 1e-6F);
    EXPECT_FLOAT_EQ(v.y, 5.0F);
}

TEST(Vec2, NormalizeMakesUnitLengthAndLeavesZeroAlone)
{
    CVec2 v(3.0F, 4.0F);
    v.Normalize();
    ExpectVec(v, 0.6F, 0.8F);
    CVec2 zero;
    zero.Normalize();
    EXPECT_EQ(zero, CVec2(0.0F, 0.0F));  // not 0/0: no non-numbers to spread
    CVec2 tiny(1e-30F, 0.0F);            // its square underflows, so its length is 0 too
    tiny.Normalize();
    EXPECT_EQ(tiny, CVec2(1e-30F, 0.0F));
}

TEST(Vec2, RotateTurnsTowardsPositiveY)
{
    CVec2 unit(1.0F, 0.0F);
    unit.Rotate(kHalfPi);
    EXPECT_NEAR(unit.x, 0.0F, 1e-6F);
    EXPECT_FLOAT_EQ(unit.y, 1.0F);

    CVec2 far(150.0F, 0.0F);
    far.Rotate(kHalfPi);
    EXPECT_NEAR(far.x, 0.0F, 1e-4F);
    EXPECT_FLOAT_EQ(far.y, 150.0F);

    CVec2 same(-20.0F, 20.0F);
    same.Rotate(0.0F);
    EXPECT_EQ(same, CVec2(-20.0F, 20.0F));
}

// Rotate rounds cos and sin of the double-precision functions to float and
// combines them in float; the float functions would give other last bits.
TEST(Vec2, RotateRoundsLikeTheDoubleFunctions)
{
    for (const float a : {0.1F, 1.0F, 2.5F, 100.0F, 29.670597F}) {
        const CVec2 p(-20.0F, 20.0F);
        CVec2 v = p;
        v.Rotate(a);
        const auto c = static_cast<float>(std::cos(static_cast<double>(a)));
        const auto s = static_cast<float>(std::sin(static_cast<double>(a)));
        const float cx = c * p.x;
        const float sy = s * p.y;
        const float sx = s * p.x;
        const float cy = c * p.y;
        EXPECT_EQ(v, CVec2(cx - sy, sx + cy)) << "angle " << a;
    }
}

}  // namespace
