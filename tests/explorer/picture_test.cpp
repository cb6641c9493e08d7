#include "explorer/picture.h"

#include "app/scene.h"
#include "support/frame_box.h"
#include "support/guarded_canvas.h"
#include "support/guide_oracle.h"
#include "support/scene_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using qtest::AddArc;
using qtest::AddSquare;
using qtest::GuardedCanvas;
using qtest::PixelAt;
using qtest::Pixels;
using qtest::Turned;
using qtest::WithGuides;

// The explorer's picture, drawn into a buffer the test owns, and
// compared with the scene's frame as the independent oracle works it out.
class PictureTest : public ::testing::Test {
protected:
    std::vector<std::uint32_t> Picture(float degrees, CVec2 move, bool halfWay, bool path, bool pivot = false,
                                       bool arc = false)
    {
        CExplorerPicture picture;
        picture.scene.degrees = degrees;
        picture.scene.move = move;
        picture.halfWay = halfWay;
        picture.path = path;
        picture.pivot = pivot;
        picture.arc = arc;
        picture.Draw(buffer.Canvas());
        return buffer.Words();
    }

    GuardedCanvas buffer{CScene::kWidth, CScene::kHeight};
};

constexpr std::uint32_t kBlack = 0xFF000000U;
const std::uint32_t kDimGreen = CExplorerPicture::kDimGreen.Word();
const std::uint32_t kDimRed = CExplorerPicture::kDimRed.Word();
const std::uint32_t kGuide = CExplorerPicture::kGuide.Word();

TEST_F(PictureTest, WithNothingAskedIsTheScenesFrame)
{
    // At the demo's move, and at others to the edges of the window.
    for (const float degrees : {0.0F, 1.0F, 90.0F, 179.0F, 359.0F})
        EXPECT_EQ(Picture(degrees, CScene::kMove, false, false), qtest::ReferenceFrame(degrees)) << degrees;
    for (const CVec2 move : {CVec2(0.0F, 0.0F), CVec2(-320.0F, 239.0F), CVec2(80.0F, -60.0F)})
        EXPECT_EQ(Picture(33.0F, move, false, false), qtest::ReferenceFrame(33.0F, move.x, move.y))
            << move.x << ", " << move.y;
}

TEST_F(PictureTest, TheExtrasLieBeneathTheSceneInTheirOwnColours)
{
    struct Asked {
        bool halfWay, path, pivot, arc;
    };
    const Asked cases[] = {{true, false, false, false}, {false, true, false, false}, {true, true, false, false},
                           {false, false, true, false}, {false, false, false, true}, {true, true, true, true}};
    for (const Asked& a : cases) {
        const std::vector<std::uint32_t> plain = qtest::ReferenceFrame(123.0F);
        const std::vector<std::uint32_t> picture = Picture(123.0F, CScene::kMove, a.halfWay, a.path, a.pivot, a.arc);
        ASSERT_TRUE(buffer.GuardsIntact());
        std::size_t extras = 0;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] != kBlack) {
                ASSERT_EQ(picture[i], plain[i]) << "the scene's pixel " << i << " is covered";
                continue;
            }
            ASSERT_TRUE(picture[i] == kBlack || picture[i] == kDimGreen || picture[i] == kDimRed ||
                        picture[i] == kGuide)
                << i;
            extras += picture[i] != kBlack ? 1U : 0U;
        }
        EXPECT_GT(extras, 20U) << a.halfWay << a.path << a.pivot << a.arc;
    }
}

TEST_F(PictureTest, HalfWayGreenHasTurnedAtTheCentreAndRedHasMovedUnturned)
{
    // At 90 degrees the model's corners (-20, 20), (-20, -20), (30, 20) turn
    // to (-20, -20), (20, -20), (-20, 30): green's half-way shape about the
    // centre (320, 240); red's is the model moved 150 px right, untouched by
    // the turn (the green copy at (470, 240) may cover some of it).
    const std::vector<std::uint32_t> picture = Picture(90.0F, CScene::kMove, true, false);
    const qtest::FrameBox green = qtest::BoxOf(picture, kDimGreen);
    const qtest::FrameBox red = qtest::BoxOf(picture, kDimRed);
    EXPECT_NEAR(green.minX, 300, 1);
    EXPECT_NEAR(green.maxX, 340, 1);
    EXPECT_NEAR(green.minY, 220, 1);
    EXPECT_NEAR(green.maxY, 270, 1);
    EXPECT_NEAR(red.minX, 450, 1);
    EXPECT_NEAR(red.maxX, 500, 1);
    EXPECT_NEAR(red.minY, 220, 1);
    EXPECT_NEAR(red.maxY, 260, 1);
}

TEST_F(PictureTest, ThePathsFollowTheTipFromZeroToTheAngle)
{
    // The tip (30, 20): green's turns about (470, 240) at radius |(30, 20)|,
    // red's about the centre at radius |(180, 20)|, clockwise on the screen,
    // from its place at 0 degrees to its place at 90.
    struct Circle {
        std::uint32_t colour;
        double x, y, radius, startDegrees;
    };
    const double tipAngle = std::atan2(20.0, 30.0) * 180.0 / 3.141592653589793;
    const double movedTipAngle = std::atan2(20.0, 180.0) * 180.0 / 3.141592653589793;
    const Circle circles[] = {{kDimGreen, 470.0, 240.0, std::hypot(30.0, 20.0), tipAngle},
                              {kDimRed, 320.0, 240.0, std::hypot(180.0, 20.0), movedTipAngle}};
    const std::vector<std::uint32_t> picture = Picture(90.0F, CScene::kMove, false, true);
    for (const Circle& c : circles) {
        double least = 360.0;
        double most = -360.0;
        for (int i = 0; i < 640 * 480; ++i) {
            if (picture[static_cast<std::size_t>(i)] != c.colour)
                continue;
            const int row = i / 640;
            const double dx = i % 640 - c.x;
            const double dy = row - c.y;
            ASSERT_NEAR(std::hypot(dx, dy), c.radius, 1.5) << "pixel " << i % 640 << ", " << i / 640;
            const double at = std::atan2(dy, dx) * 180.0 / 3.141592653589793;
            least = std::min(least, at);
            most = std::max(most, at);
        }
        EXPECT_NEAR(least, c.startDegrees, 3.0);
        EXPECT_NEAR(most, c.startDegrees + 90.0, 3.0);
    }
}

TEST_F(PictureTest, ACrossAtTheCentreAndOneAtTheMovedCentre)
{
    // At the demo's move, none, to the window's edges either way, and one
    // with the moved centre on the model's.
    const std::pair<float, CVec2> cases[] = {{0.0F, CScene::kMove},           {90.0F, CScene::kMove},
                                             {45.0F, CVec2(0.0F, 0.0F)},      {200.0F, CVec2(-320.0F, -240.0F)},
                                             {300.0F, CVec2(319.0F, 239.0F)}, {10.0F, CVec2(-100.0F, 60.0F)},
                                             {359.0F, CVec2(3.0F, -4.0F)}};
    for (const auto& [degrees, move] : cases) {
        Pixels crosses;
        qtest::AddPivots(crosses, move);
        EXPECT_TRUE(Picture(degrees, move, false, false, true, false) == WithGuides(degrees, move, crosses))
            << degrees << " degrees, move " << move.x << ", " << move.y;
        ASSERT_TRUE(buffer.GuardsIntact());
    }
}

TEST_F(PictureTest, TheArcRunsFromZeroToTheAngleClockwiseAboutTheCentre)
{
    // Whole degrees and a fractional one, a half turn, the last degree, more
    // than a turn (held at 359, as the path is), and none at all at 0 or
    // below; the move changes nothing of it.
    const std::pair<float, CVec2> cases[] = {
        {0.0F, CScene::kMove},      {-30.0F, CScene::kMove},          {1.0F, CScene::kMove},   {37.5F, CScene::kMove},
        {90.0F, CVec2(0.0F, 0.0F)}, {180.0F, CVec2(-200.0F, 100.0F)}, {359.0F, CScene::kMove}, {725.0F, CScene::kMove}};
    for (const auto& [degrees, move] : cases) {
        Pixels arc;
        AddArc(arc, degrees, CExplorerPicture::kArcRadius);
        EXPECT_TRUE(Picture(degrees, move, false, false, false, true) == WithGuides(degrees, move, arc))
            << degrees << " degrees, move " << move.x << ", " << move.y;
    }
    // At 90 degrees the arc runs from the right of the centre down to below
    // it, a quarter circle 60 px out: clockwise on the screen.
    const qtest::FrameBox box = qtest::BoxOf(Picture(90.0F, CVec2(0.0F, 0.0F), false, false, false, true), kGuide);
    EXPECT_NEAR(box.minX, 320, 1);  // cos of the float 90 degrees is a little below 0
    EXPECT_EQ(box.maxX, 380);
    EXPECT_EQ(box.minY, 240);
    EXPECT_EQ(box.maxY, 300);
}

TEST_F(PictureTest, ThePathsCornerIsMarkedOnTheModelAndOnEachCopy)
{
    // The tip (30, 20): on the model at (350, 260); on green turned, then
    // moved; on red moved, then turned. Every grey pixel of the picture is
    // one of the three squares' outlines, and every pixel of those outlines
    // the scene leaves black is grey.
    const std::pair<float, CVec2> cases[] = {
        {0.0F, CScene::kMove}, {90.0F, CScene::kMove}, {233.0F, CVec2(-60.0F, 110.0F)}, {315.0F, CVec2(319.0F, 0.0F)}};
    for (const auto& [degrees, move] : cases) {
        const auto [gx, gy] = Turned(degrees, 30.0F, 20.0F);
        const auto [rx, ry] = Turned(degrees, 30.0F + move.x, 20.0F + move.y);
        Pixels marks;
        AddSquare(marks, PixelAt(30.0, 20.0), CExplorerPicture::kMarkReach);
        AddSquare(marks, PixelAt(gx + move.x, gy + move.y), CExplorerPicture::kMarkReach);
        AddSquare(marks, PixelAt(rx, ry), CExplorerPicture::kMarkReach);
        const std::vector<std::uint32_t> expected = WithGuides(degrees, move, marks);
        const std::vector<std::uint32_t> picture = Picture(degrees, move, false, true);
        for (std::size_t i = 0; i < picture.size(); ++i) {
            if (expected[i] == kGuide || picture[i] == kGuide) {
                ASSERT_EQ(picture[i], expected[i]) << "pixel " << i % 640 << ", " << i / 640 << " at " << degrees;
            }
        }
        // Without the path, no mark.
        EXPECT_EQ(qtest::BoxOf(Picture(degrees, move, true, false, false, false), kGuide).maxX, -1);
    }
}

}  // namespace
