#include "geometry/vec2.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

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

// Rotate's results, bit for bit. cos and sin of the angle in double,
// rounded to float, then x' = c*x - s*y and y' = s*x + c*y in float, each
// product and the sum rounded to float (no fused multiply-add). The bits were
// worked out apart from this code, with exact rational arithmetic and the
// cosine and sine to 200 bits (Python, fractions and mpmath). The last column
// names the slips each row catches: the float cosf and sinf (which round some
// angles differently), a fused multiply-add (fma), the products kept in
// double, or cos and sin kept in double.
TEST(Vec2, RotateGivesTheseBits)
{
    struct Turn {
        float radians = 0.0F;
        CVec2 from;
        std::uint32_t x = 0;
        std::uint32_t y = 0;
        const char* shows = "";  // and the slips it catches
    };
    const Turn table[] = {
        {0.0F, {-20.0F, 20.0F}, 0xC1A00000U, 0x41A00000U, "no turn at all"},
        {1.57079637F, {1.0F, 0.0F}, 0xB33BBD2EU, 0x3F800000U, "the direction: float pi/2 takes x to y"},
        {1.57079637F, {150.0F, 0.0F}, 0xB6DC01B2U, 0x43160000U, "the direction, 150 px out"},
        {3.14159274F, {30.0F, 20.0F}, 0xC1EFFFFFU, 0xC1A00001U, "float pi, half a turn"},
        {-1.0F, {-20.0F, 20.0F}, 0x40C0BF78U, 0x41DD156EU, "catches double products, double cos and sin"},
        {1.0000267F,
         {30.0F, 20.0F},
         0xBF1F0E40U,
         0x4210335EU,
         "catches cosf, fma, double products, double cos and sin"},
        {2.5F, {-20.0F, 20.0F}, 0x4081B5B0U, 0xC1DFF042U, "catches fma, double products, double cos and sin"},
        {0.785398185F, {-20.0F, 20.0F}, 0xC1E24630U, 0x00000000U, "45 degrees; catches fma, double cos and sin"},
        {0.0174532924F, {150.0F, 0.0F}, 0x4315FA27U, 0x40278B08U, "1 degree; catches double cos and sin"},
        {29.670597F,
         {170.0F, 20.0F},
         0xC11D2F64U,
         0xC32AE3E9U,
         "many turns; catches double products, double cos and sin"},
        {35059.0F, {-20.0F, 20.0F}, 0x412B7961U, 0x41D166E4U, "catches fma, double products, double cos and sin"},
        {1.0e6F, {-20.0F, 20.0F}, 0xC13BC344U, 0x41CDE11AU, "catches fma, double products"},
    };
    for (const Turn& turn : table) {
        SCOPED_TRACE(::testing::Message()
                     << turn.radians << " rad from (" << turn.from.x << ", " << turn.from.y << "): " << turn.shows);
        CVec2 v = turn.from;
        v.Rotate(turn.radians);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v.x), turn.x);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v.y), turn.y);
    }
}

}  // namespace
