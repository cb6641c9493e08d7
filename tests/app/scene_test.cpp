#include "app/scene.h"
#include "support/frame_box.h"
#include "support/guarded_canvas.h"
#include "support/scene_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using qtest::GuardedCanvas;

constexpr std::uint32_t kCyan = 0xFF00FFFFU;
constexpr std::uint32_t kGreen = 0xFF00FF00U;
constexpr std::uint32_t kRed = 0xFFFF0000U;

// The scene drawn into a buffer the test owns.
class SceneTest : public ::testing::Test {
protected:
    std::vector<std::uint32_t> Frame(float degrees)
    {
        buffer.Canvas().Clear(CScene::kBackground);
        scene.degrees = degrees;
        scene.Draw(buffer.Canvas());
        return buffer.Words();
    }
    [[nodiscard]] int Count(const std::vector<std::uint32_t>& frame, std::uint32_t colour) const
    {
        return static_cast<int>(std::count(frame.begin(), frame.end(), colour));
    }

    GuardedCanvas buffer{CScene::kWidth, CScene::kHeight};
    CScene scene;
};

// Whole frames, pixel for pixel, against the independent oracle.
TEST_F(SceneTest, EveryDegreeOfATurnAndSomeLargeAnglesMatchTheOracle)
{
    std::vector<float> angles;
    angles.reserve(374);
    for (int d = 0; d < 360; ++d)
        angles.push_back(static_cast<float>(d));
    // Beyond a turn, some angles where a slip in the arithmetic shows: at 405,
    // 675, 810 and 945 degrees an angle formed in float instead of double moves
    // pixels; at 35059 and 43900 so do products kept in double (as a fused
    // multiply-add would) instead of rounded to float.
    for (const float big : {360.0F, 405.0F, 675.0F, 719.0F, 810.0F, 945.0F, 1000.0F, 12345.0F, 35059.0F, 43900.0F,
                            1.0e6F, 4194304.0F, 16777215.0F, 16777216.0F})
        angles.push_back(big);
    for (const float degrees : angles) {
        const std::vector<std::uint32_t> frame = Frame(degrees);
        const std::vector<std::uint32_t> expected = qtest::ReferenceFrame(degrees);
        ASSERT_TRUE(buffer.GuardsIntact());
        std::size_t wrong = 0;
        while (wrong < frame.size() && frame[wrong] == expected[wrong])
            ++wrong;
        ASSERT_EQ(wrong, frame.size()) << degrees << " degrees: pixel (" << wrong % 640 << ", " << wrong / 640
                                       << ") is 0x" << std::hex << frame[wrong] << ", expected 0x" << expected[wrong];
    }
}

TEST_F(SceneTest, AtZeroRedCoversGreenExactly)
{
    const std::vector<std::uint32_t> frame = Frame(0.0F);
    EXPECT_EQ(Count(frame, kGreen), 0);
    EXPECT_GT(Count(frame, kRed), 100);
    // Red is the model moved 150 px right: model pixels (x, y) <-> red (x + 150, y).
    for (std::int32_t y = 0; y < 480; ++y)
        for (std::int32_t x = 0; x + 150 < 640; ++x)
            ASSERT_EQ(frame[static_cast<std::size_t>(y * 640 + x)] == kCyan,
                      frame[static_cast<std::size_t>(y * 640 + x + 150)] == kRed)
                << x << ", " << y;
}

TEST_F(SceneTest, AtNinetyRedHasCircledAQuarterTurnAndGreenTurnedInPlace)
{
    // Outlines of the model's corners (-20, 20), (-20, -20), (30, 20), turned a
    // quarter (x, y) -> (-y, x): green about (470, 240), red about the centre.
    const std::vector<std::uint32_t> frame = Frame(90.0F);
    const qtest::FrameBox green = qtest::BoxOf(frame, kGreen);
    const qtest::FrameBox red = qtest::BoxOf(frame, kRed);
    const auto expectNear = [](const qtest::FrameBox& b, int minX, int minY, int maxX, int maxY) {
        EXPECT_NEAR(b.minX, minX, 1);
        EXPECT_NEAR(b.minY, minY, 1);
        EXPECT_NEAR(b.maxX, maxX, 1);
        EXPECT_NEAR(b.maxY, maxY, 1);
    };
    expectNear(green, 450, 220, 490, 270);
    expectNear(red, 300, 370, 340, 420);  // the origin went from (470, 240) to (320, 390)
}

TEST_F(SceneTest, TheCyanModelIsTheSameInEveryFrame)
{
    for (const float degrees : {0.0F, 45.0F, 90.0F, 200.0F, 359.0F}) {
        const std::vector<std::uint32_t> frame = Frame(degrees);
        for (const auto& l : {std::array<int, 4>{300, 260, 300, 220}, {300, 220, 350, 260}, {350, 260, 300, 260}})
            for (const qtest::Point& p : qtest::ReferenceLine(l[0], l[1], l[2], l[3])) {
                const std::uint32_t word = frame[static_cast<std::size_t>(p.y * 640 + p.x)];
                // The copies may cross the model; drawn later, they win.
                ASSERT_TRUE(word == kCyan || word == kGreen || word == kRed) << degrees << ": " << p.x << ", " << p.y;
            }
        EXPECT_EQ(frame[260 * 640 + 300], kCyan);
    }
}

// Other moves of the copies, as the explorer and the snapshot tool set them:
// the same frames the oracle works out for that move, out to the window's
// edges, where the copies leave it and are clipped.
TEST_F(SceneTest, OtherMovesMatchTheOracle)
{
    const CVec2 moves[] = {{0.0F, 0.0F}, {-150.0F, 0.0F}, {100.0F, -80.0F}, {0.0F, 239.0F}, {319.0F, -239.0F}};
    for (const CVec2& move : moves)
        for (const float degrees : {0.0F, 37.0F, 90.0F, 271.0F}) {
            scene.move = move;
            EXPECT_EQ(Frame(degrees), qtest::ReferenceFrame(degrees, move.x, move.y))
                << "move (" << move.x << ", " << move.y << ") at " << degrees << " degrees";
            ASSERT_TRUE(buffer.GuardsIntact());
        }
}

TEST_F(SceneTest, StepDrawsThenAdvancesOneDegree)
{
    scene.degrees = 41.0F;
    buffer.Canvas().Clear(CScene::kBackground);
    scene.Step(buffer.Canvas());
    EXPECT_EQ(buffer.Words(), qtest::ReferenceFrame(41.0F));
    EXPECT_EQ(scene.degrees, 42.0F);
}

TEST_F(SceneTest, KeepsTurningPastTwoToTheTwentyFour)
{
    scene.degrees = 16777215.0F;
    scene.Advance();
    EXPECT_EQ(scene.degrees, 16777216.0F);  // every frame up to here as before
    std::vector<std::uint32_t> previous = Frame(scene.degrees);
    for (int frame = 0; frame < 5; ++frame) {
        const float before = scene.degrees;
        scene.Advance();
        EXPECT_NE(scene.degrees, before);
        std::vector<std::uint32_t> next = Frame(scene.degrees);
        EXPECT_NE(next, previous) << "frame " << frame << " after 2^24";
        previous = std::move(next);
    }
    // 2^24 is 136 modulo 360: the turn goes on from there.
    EXPECT_EQ(scene.degrees, 141.0F);
}

// The copies turn by the angle in radians rounded to a float, whose steps grow
// with the number: long before 2^24 degrees the turn from one frame to the
// next is no longer one degree, and from 2^18 radians on some frames repeat
// the one before. What the README says of it, range by range.
TEST_F(SceneTest, TurnsUnevenlyLongBeforeTwoToTheTwentyFour)
{
    struct Range {
        std::int32_t from;  // degrees, the frames from here to `to` compared with the one before each
        std::int32_t to;
        double smallest;  // the smallest and the largest turn from one frame to the next, in degrees
        double largest;
        double repeats;  // the share of frames equal to the one before
    };
    const std::vector<Range> ranges = {
        {1, 3754935, 0.89, 1.12, 0.0},               // to 2^16 radians: near one degree
        {3754937, 7509872, 0.89, 1.35, 0.0},         // to 2^17 radians: 0.9 or 1.3 degrees
        {7509874, 15019744, 0.89, 1.80, 0.0},        // to 2^18 radians: 0.9 or 1.8 degrees
        {15019746, 16777216, 0.0, 1.80, 4.0 / 9.0},  // to 2^24 degrees: 0 or 1.8 degrees
    };
    for (const Range& r : ranges) {
        double smallest = 360.0;
        double largest = 0.0;
        std::int64_t repeated = 0;
        float before = CScene::Radians(static_cast<float>(r.from - 1));
        for (std::int32_t d = r.from; d <= r.to; ++d) {
            const float radians = CScene::Radians(static_cast<float>(d));
            const double step =
                (static_cast<double>(radians) - static_cast<double>(before)) * 180.0 / 3.141592653589793;
            smallest = std::min(smallest, step);
            largest = std::max(largest, step);
            repeated += radians == before ? 1 : 0;
            before = radians;
        }
        EXPECT_GE(smallest, r.smallest) << "from " << r.from;
        EXPECT_LE(largest, r.largest) << "from " << r.from;
        EXPECT_GT(largest, r.largest - 0.05) << "from " << r.from;
        EXPECT_NEAR(static_cast<double>(repeated) / (r.to - r.from + 1), r.repeats, 0.01) << "from " << r.from;
    }
    // A repeated angle is a repeated picture, as the viewer sees it.
    EXPECT_EQ(Frame(15999990.0F), Frame(15999989.0F));
    EXPECT_NE(Frame(15999991.0F), Frame(15999990.0F));
}

}  // namespace
