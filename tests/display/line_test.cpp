#include "display/line_walk.h"
#include "support/guarded_canvas.h"
#include "support/reference_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using qtest::GuardedCanvas;
using qtest::Point;

constexpr std::uint32_t kInk = 0xFF00FF00U;

struct Line {
    std::int32_t x0, y0, x1, y1;
};

std::ostream& operator<<(std::ostream& out, const Line& l)
{
    return out << "(" << l.x0 << ", " << l.y0 << ")-(" << l.x1 << ", " << l.y1 << ")";
}

// The pixels the planned walk visits, in order.
std::vector<Point> WalkOrder(const Line& l, std::int32_t width, std::int32_t height)
{
    std::vector<Point> order;
    PlanLine(l.x0, l.y0, l.x1, l.y1, width, height).ForEach([&](std::ptrdiff_t at) {
        order.push_back({at % width, at / width});
    });
    return order;
}

// Draws the line with the canvas's own loops (in `style`, where given) and
// checks that exactly `expected` got ink, every other word (and the guards
// around the buffer) untouched.
::testing::AssertionResult DrawsExactly(const Line& l, std::int32_t width, std::int32_t height,
                                        const std::vector<Point>& expected,
                                        std::optional<CLineStyle> style = std::nullopt)
{
    GuardedCanvas buffer(width, height);
    if (style)
        buffer.Canvas().DrawStyledLine(l.x0, l.y0, l.x1, l.y1, CColor(kInk), *style);
    else
        buffer.Canvas().DrawLine(l.x0, l.y0, l.x1, l.y1, CColor(kInk));
    std::set<std::pair<std::int64_t, std::int64_t>> inked;
    for (const Point& p : expected)
        inked.insert({p.x, p.y});
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t want = inked.count({x, y}) != 0 ? kInk : GuardedCanvas::kBlank;
            if (buffer.At(x, y) != want)
                return ::testing::AssertionFailure()
                       << l << ": pixel (" << x << ", " << y << ") is 0x" << std::hex << buffer.At(x, y);
        }
    if (!buffer.GuardsIntact())
        return ::testing::AssertionFailure() << l << ": wrote outside the buffer";
    return ::testing::AssertionSuccess();
}

struct LineCase {
    const char* name;
    Line line;
    std::vector<Point> pixels;  // in the order they are set
};

// A case reads as its name in test listings and failure messages.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineCaseTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCaseTest, SetsThesePixelsInThisOrder)
{
    const LineCase& c = GetParam();
    EXPECT_EQ(WalkOrder(c.line, 16, 16), c.pixels) << c.line;
    EXPECT_TRUE(DrawsExactly(c.line, 16, 16, c.pixels));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCaseTest,
    ::testing::Values(
        LineCase{"Horizontal", {0, 0, 5, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        LineCase{"HorizontalBackwards", {5, 0, 0, 0}, {{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        LineCase{"Vertical", {0, 0, 0, 3}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        LineCase{"VerticalUp", {2, 3, 2, 0}, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        LineCase{"SinglePointSetsNothing", {3, 3, 3, 3}, {}},
        LineCase{"Diagonal", {0, 0, 3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        LineCase{"DiagonalUpLeft", {3, 3, 0, 0}, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        LineCase{"Shallow", {0, 0, 6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        LineCase{"ShallowBackwards", {6, 2, 0, 0}, {{6, 2}, {5, 2}, {4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{"Steep", {0, 0, 2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}},
        LineCase{"HalfWayRoundsTowardsTheEnd", {0, 0, 4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        LineCase{"HalfWayReversedDiffers", {4, 2, 0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        LineCase{"SteepHalfWay", {0, 0, 2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        LineCase{"UpAndLeft", {10, 10, 3, 7}, {{10, 10}, {9, 10}, {8, 9}, {7, 9}, {6, 8}, {5, 8}, {4, 7}, {3, 7}}}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.name); });

// Every line with both end points in a 9 x 9 grid, in both directions, against
// the closed form: n + 1 pixels, in order, first and last at the end points;
// a line whose end points coincide, none.
TEST(LineProperty, EveryLineOfANineByNineGridMatchesTheClosedForm)
{
    constexpr std::int32_t kSize = 9;
    for (std::int32_t a = 0; a < kSize * kSize; ++a)
        for (std::int32_t b = 0; b < kSize * kSize; ++b) {
            const Line l{a % kSize, a / kSize, b % kSize, b / kSize};
            const std::vector<Point> expected = qtest::ReferenceLine(l.x0, l.y0, l.x1, l.y1);
            if (a == b) {
                ASSERT_TRUE(expected.empty()) << l;
            } else {
                const std::int64_t n = std::max(std::abs(l.x1 - l.x0), std::abs(l.y1 - l.y0));
                ASSERT_EQ(static_cast<std::int64_t>(expected.size()), n + 1);
                ASSERT_EQ(expected.front(), (Point{l.x0, l.y0}));
                ASSERT_EQ(expected.back(), (Point{l.x1, l.y1}));
            }
            ASSERT_EQ(WalkOrder(l, kSize, kSize), expected) << l;
            ASSERT_TRUE(DrawsExactly(l, kSize, kSize, expected));
        }
}

// A walk entered part-way (the second half the screen draws side by side with
// the first) continues exactly where the whole walk would be.
TEST(LineWalk, SkipContinuesTheWalk)
{
    std::vector<Line> lines = {{0, 0, 8, 3}, {8, 8, 0, 5}, {2, 0, 5, 8}, {7, 8, 1, 0}, {0, 4, 8, 4}, {3, 3, 3, 3}};
    for (std::int32_t a = 0; a < 81; a += 7)
        for (std::int32_t b = 0; b < 81; b += 5)
            lines.push_back({a % 9, a / 9, b % 9, b / 9});
    lines.push_back({INT32_MIN, 2, INT32_MAX, 6});  // entered far from its start
    lines.push_back({4, INT32_MAX, 5, INT32_MIN});
    for (const Line& l : lines) {
        const CLineWalk walk = PlanLine(l.x0, l.y0, l.x1, l.y1, 9, 9);
        const std::vector<Point> whole = WalkOrder(l, 9, 9);
        for (std::int64_t p = 0; p <= walk.count; ++p) {
            std::vector<Point> rest;
            walk.Skip(p).ForEach([&rest](std::ptrdiff_t at) { rest.push_back({at % 9, at / 9}); });
            ASSERT_EQ(rest, std::vector<Point>(whole.begin() + p, whole.end())) << l << " skipping " << p;
        }
    }
}

// Lines that cross each edge and corner of a small buffer, or miss it: the
// pixels set are the whole line's pixels that fall inside, in the same order.
TEST(LineClipping, MatchesTheWholeLineInsideTheBuffer)
{
    constexpr std::int32_t kWidth = 7;
    constexpr std::int32_t kHeight = 5;
    for (std::int32_t x0 = -6; x0 <= 12; ++x0)
        for (std::int32_t y0 = -6; y0 <= 10; ++y0)
            for (std::int32_t x1 = -6; x1 <= 12; ++x1)
                for (std::int32_t y1 = -6; y1 <= 10; ++y1) {
                    const Line l{x0, y0, x1, y1};
                    const auto expected = qtest::ReferenceLineInside(x0, y0, x1, y1, kWidth, kHeight);
                    ASSERT_EQ(WalkOrder(l, kWidth, kHeight), expected) << l;
                    if ((x0 + y0 + x1 + y1) % 7 == 0) {  // the loops themselves, on a sample
                        ASSERT_TRUE(DrawsExactly(l, kWidth, kHeight, expected));
                    }
                }
}

// A styled line (2 pixels on, 3 off) sets the whole line's pixels whose place
// along it, counted from its first end point, the style sets, and only
// those inside the buffer: where the buffer cuts the line's start off, the
// pattern still counts from the start outside it.
TEST(StyledLine, SetsThePatternOfTheWholeLineCountedFromItsStart)
{
    constexpr CLineStyle kStyle{0x3U, 5};
    constexpr std::int32_t kWidth = 7;
    constexpr std::int32_t kHeight = 5;
    for (std::int32_t x0 = -6; x0 <= 12; x0 += 2)
        for (std::int32_t y0 = -6; y0 <= 10; y0 += 2)
            for (std::int32_t x1 = -6; x1 <= 12; ++x1)
                for (std::int32_t y1 = -6; y1 <= 10; ++y1) {
                    const Line l{x0, y0, x1, y1};
                    std::vector<Point> expected;
                    const std::vector<Point> whole = qtest::ReferenceLine(x0, y0, x1, y1);
                    for (std::size_t k = 0; k < whole.size(); ++k) {
                        const Point& p = whole[k];
                        if (kStyle.Sets(static_cast<std::int64_t>(k)) && p.x >= 0 && p.x < kWidth && p.y >= 0 &&
                            p.y < kHeight)
                            expected.push_back(p);
                    }
                    ASSERT_TRUE(DrawsExactly(l, kWidth, kHeight, expected, kStyle));
                }
}

// End points anywhere in the 32-bit range, the extremes included.
TEST(LineClipping, FarEndPointsUpToThe32BitLimits)
{
    constexpr std::int32_t kWidth = 64;
    constexpr std::int32_t kHeight = 48;
    std::vector<Line> lines = {
        {INT32_MIN, 5, INT32_MAX, 40},
        {INT32_MAX, 40, INT32_MIN, 5},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN},
        {10, INT32_MIN, 50, INT32_MAX},
        {INT32_MIN, 20, INT32_MAX, 20},
        {30, INT32_MAX, 30, INT32_MIN},
        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX},
        {-5, -5, INT32_MAX, INT32_MAX - 1},
        {0, 0, INT32_MAX, 1},
        {63, 47, INT32_MIN, INT32_MIN + 7},
    };
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> near(-100, 100);
    for (int i = 0; i < 3000; ++i) {
        // Through a point near the buffer, from anywhere, out to anywhere.
        const std::int32_t px = near(random) % kWidth;
        const std::int32_t py = near(random) % kHeight;
        const std::int64_t ax = any(random);
        const std::int64_t ay = any(random) / (1 + i % 5);
        const auto clamp = [](std::int64_t v) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
        };
        lines.push_back({clamp(ax), clamp(ay), clamp(2 * std::int64_t{px} - ax), clamp(2 * std::int64_t{py} - ay)});
        lines.push_back({any(random), any(random), any(random), any(random)});
    }
    int crossing = 0;
    for (const Line& l : lines) {
        const auto expected = qtest::ReferenceLineInside(l.x0, l.y0, l.x1, l.y1, kWidth, kHeight);
        ASSERT_EQ(WalkOrder(l, kWidth, kHeight), expected) << l;
        ASSERT_TRUE(DrawsExactly(l, kWidth, kHeight, expected));
        crossing += expected.empty() ? 0 : 1;
    }
    // Most of the lines through a point near the buffer do cross it.
    EXPECT_GT(crossing, 1000);
}

TEST(LineClipping, LineAcrossTheWholeIntRangeInTheWindow)
{
    const Line l{INT32_MIN, 5, INT32_MAX, 470};
    const auto expected = qtest::ReferenceLineInside(l.x0, l.y0, l.x1, l.y1, 640, 480);
    ASSERT_EQ(expected.size(), 640U);
    EXPECT_TRUE(DrawsExactly(l, 640, 480, expected));
}

// A canvas with a size but no pixels: the line and the pixel operations have
// nothing to write to (writing through the null pointer would crash the
// test), and a pixel reads back as 0; a grid with no width plans no pixels.
TEST(LineClipping, NoBufferDrawsNothing)
{
    const CCanvas canvas{nullptr, 8, 8};
    canvas.DrawLine(0, 0, 7, 7, CColor(kInk));
    canvas.SetPixel(3, 3, CColor(kInk));
    EXPECT_EQ(canvas.GetPixel(3, 3).Word(), 0U);
    EXPECT_EQ(PlanLine(0, 0, 7, 7, 0, 8).count, 0);
}

}  // namespace
