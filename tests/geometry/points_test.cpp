/*
 * Draws polygons on canvases with guarded memory and compares the pixels with lines from a
 * separate reference. Shape coordinates are moved to the canvas centre and truncated to pixels,
 * then consecutive points are joined and the last is joined to the first. The tests cover that
 * mapping, small counts, points that have no pixel and lines that run far outside. The last two
 * tests need no canvas: they move, scale and turn arrays of points in place.
 */
#include "geometry/points.h"
#include "support/guarded_canvas.h"
#include "support/reference_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

using qtest::GuardedCanvas;

// The tests compare this value with buffer words directly, so a CColor made from it must be stored
// as the same 32 bits.
constexpr std::uint32_t kInk = 0xFFFF0000U;

// Pixels set on a canvas, checked against the lines drawn by the reference.
class PolygonTest : public ::testing::Test {
protected:
    // The buffer after drawing `lines` in order with the closed-form reference.
    static std::vector<std::uint32_t> Expected(const std::vector<std::array<std::int64_t, 4>>& lines)
    {
        // The buffer starts blank, so comparing it whole also catches stray pixels. The index is
        // not checked, which relies on the reference returning points inside 640 x 480.
        std::vector<std::uint32_t> words(std::size_t{640} * 480, GuardedCanvas::kBlank);
        for (const auto& l : lines)
            for (const qtest::Point& p : qtest::ReferenceLineInside(l[0], l[1], l[2], l[3], 640, 480))
                words[static_cast<std::size_t>(p.y * 640 + p.x)] = kInk;
        return words;
    }

    // GoogleTest builds a new fixture for each test, so no drawing carries over between tests.
    GuardedCanvas buffer{640, 480};
};

TEST_F(PolygonTest, MapsShapeCoordinatesByTruncatingTheDoubleSum)
{
    // (-0.5, 0.7) -> (319, 240), (10.9, -10.9) -> (330, 229), (-320.7, 10.2) -> (0, 250).
    const CVec2 points[] = {{-0.5F, 0.7F}, {10.9F, -10.9F}, {-320.7F, 10.2F}};
    // The centre is (320, 240), so the first point is at (319.5, 240.7) and loses its fractions.
    // The third has x = -0.7, which truncates towards zero to 0, where rounding down would give -1
    // and put it off the canvas.
    DrawPolygon(buffer.Canvas(), points, 3, CColor(kInk));
    EXPECT_EQ(buffer.Words(), Expected({{319, 240, 330, 229}, {330, 229, 0, 250}, {0, 250, 319, 240}}));
}

// The shape origin is the centre of the canvas drawn on, (width / 2,
// height / 2), whatever its size: the window's (320, 240) is its case.
TEST(PolygonOrigin, IsTheCentreOfTheCanvasDrawnOn)
{
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::int32_t centreX;
        std::int32_t centreY;
    };
    // Odd sizes show the integer division: 9 / 2 is 4 and 7 / 2 is 3. On a 1 x 1 canvas the centre
    // is the single pixel (0, 0).
    for (const Case c : {Case{9, 7, 4, 3}, Case{10, 4, 5, 2}, Case{1, 1, 0, 0}}) {
        GuardedCanvas small(c.width, c.height);
        // A cross through shape (0, 0), reaching past every edge.
        const CVec2 across[] = {{-100.0F, 0.0F}, {100.0F, 0.0F}};
        const CVec2 down[] = {{0.0F, -100.0F}, {0.0F, 100.0F}};
        DrawPolygon(small.Canvas(), across, 2, CColor(kInk));
        DrawPolygon(small.Canvas(), down, 2, CColor(kInk));
        for (std::int32_t y = 0; y < c.height; ++y)
            for (std::int32_t x = 0; x < c.width; ++x)
                EXPECT_EQ(small.At(x, y), x == c.centreX || y == c.centreY ? kInk : GuardedCanvas::kBlank)
                    << c.width << " x " << c.height << " at (" << x << ", " << y << ")";
        EXPECT_TRUE(small.GuardsIntact());
    }
}

TEST_F(PolygonTest, JustBelowAnIntegerStaysBelowIt)
{
    // 0.99999994 + 320 rounds to 321 in float but truncates to 320 in double.
    const CVec2 points[] = {{0.99999994F, 0.0F}, {0.99999994F, 5.0F}};
    // Floats near 321 are about 0.00003 apart, so a float sum cannot hold 320.99999994 and would
    // light column 321 instead.
    DrawPolygon(buffer.Canvas(), points, 2, CColor(kInk));
    EXPECT_EQ(buffer.At(320, 240), kInk);
    EXPECT_EQ(buffer.At(321, 240), GuardedCanvas::kBlank);
}

TEST_F(PolygonTest, CountsBelowTwo)
{
    const CVec2 one[] = {{5.0F, 5.0F}};
    // The buffer is not reset between these calls, so the one comparison at the end covers all
    // three.
    DrawPolygon(buffer.Canvas(), one, 0, CColor(kInk));
    DrawPolygon(buffer.Canvas(), one, -3, CColor(kInk));
    DrawPolygon(buffer.Canvas(), one, 1, CColor(kInk));  // a line from the point to itself sets nothing
    EXPECT_EQ(buffer.Words(), Expected({}));
}

TEST_F(PolygonTest, TwoPointsDrawTheSegmentBothWays)
{
    // A half-way line: each direction picks its own pixels, both appear.
    const CVec2 points[] = {{0.0F, 0.0F}, {4.0F, 2.0F}};
    // With two points the closing line runs back over the same segment. At x = 321 the exact y is
    // 240.5, and the two directions settle that tie differently, so both pixels are set.
    DrawPolygon(buffer.Canvas(), points, 2, CColor(kInk));
    EXPECT_EQ(buffer.Words(), Expected({{320, 240, 324, 242}, {324, 242, 320, 240}}));
    EXPECT_EQ(buffer.At(321, 241), kInk);
    EXPECT_EQ(buffer.At(321, 240), kInk);
}

TEST_F(PolygonTest, ModelTriangleIsItsThreeLines)
{
    const CVec2 model[] = {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}};
    DrawPolygon(buffer.Canvas(), model, 3, CColor(kInk));
    EXPECT_EQ(buffer.Words(), Expected({{300, 260, 300, 220}, {300, 220, 350, 260}, {350, 260, 300, 260}}));
}

TEST_F(PolygonTest, PointsWithoutAPixelDropOnlyTheirLines)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Besides values that are not finite, 3.0e9 is tried because it lies beyond the 32-bit limit
    // of about 2.147e9.
    for (const CVec2 bad :
         {CVec2(nan, 0.0F), CVec2(0.0F, inf), CVec2(-inf, 1.0F), CVec2(3.0e9F, 0.0F), CVec2(0.0F, -3.0e9F)}) {
        // One buffer serves all the bad points, so it is cleared to keep an earlier drawing from
        // hiding a missing line.
        buffer.Reset();
        const CVec2 points[] = {{-20.0F, 20.0F}, bad, {30.0F, 20.0F}};
        DrawPolygon(buffer.Canvas(), points, 3, CColor(kInk));
        // The bad point is in the middle, so both lines that touch it go and the closing line from
        // the third point to the first stays.
        EXPECT_EQ(buffer.Words(), Expected({{350, 260, 300, 260}}));
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

TEST_F(PolygonTest, FarPointsAreClippedNotDropped)
{
    // Inside the 32-bit range the line is drawn, clipped to the window.
    const CVec2 points[] = {{-2.0e9F, 0.0F}, {2.0e9F, 0.0F}};
    // Both ends fit in 32 bits, but the distance between them, 4.0e9, does not, so the line's
    // arithmetic needs a wider type.
    DrawPolygon(buffer.Canvas(), points, 2, CColor(kInk));
    for (std::int32_t x = 0; x < 640; ++x)
        ASSERT_EQ(buffer.At(x, 240), kInk) << x;
    EXPECT_TRUE(buffer.GuardsIntact());
}

TEST(PointArrays, TransformEveryPointInPlace)
{
    CVec2 points[] = {{1.0F, 2.0F}, {-3.0F, 0.5F}};
    TranslatePoints(points, 2, CVec2(10.0F, -1.0F));
    EXPECT_EQ(points[0], CVec2(11.0F, 1.0F));
    EXPECT_EQ(points[1], CVec2(7.0F, -0.5F));
    // The calls build on each other: (1, 2) moved by (10, -1) is (11, 1), and scaled by (2, 4) it
    // is (22, 4).
    ScalePoints(points, 2, CVec2(2.0F, 4.0F));
    EXPECT_EQ(points[0], CVec2(22.0F, 4.0F));
    EXPECT_EQ(points[1], CVec2(14.0F, -2.0F));
    RotatePoints(points, 2, 0.0F);
    EXPECT_EQ(points[1], CVec2(14.0F, -2.0F));

    // A count of zero or less must change nothing. The factor of 0 would wipe out a point if it
    // were applied.
    TranslatePoints(points, 0, CVec2(1.0F, 1.0F));
    ScalePoints(points, -1, CVec2(0.0F, 0.0F));
    RotatePoints(points, 0, 1.0F);
    EXPECT_EQ(points[0], CVec2(22.0F, 4.0F));
}

TEST(PointArrays, RotateTurnsAboutTheShapeOrigin)
{
    CVec2 point[] = {{150.0F, 0.0F}};
    RotatePoints(point, 1, 1.5707963267948966F);
    // The float angle is not exactly a quarter turn, so x comes out near 0 and needs a tolerance.
    EXPECT_NEAR(point[0].x, 0.0F, 1e-4F);
    EXPECT_FLOAT_EQ(point[0].y, 150.0F);  // drawn 150 px below the centre
}

}  // namespace
