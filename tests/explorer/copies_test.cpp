#include "explorer/copies.h"
#include "explorer/picture.h"
#include "geometry/chain_parse.h"
#include "support/chain_oracle.h"
#include "support/guarded_canvas.h"
#include "support/guide_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using qtest::GuardedCanvas;

// The picture of a chain (or of the scene, with none), drawn into
// a buffer the test owns.
class ChainPictureTest : public ::testing::Test {
protected:
    std::vector<std::uint32_t> Picture(const std::optional<CChain>& chain, float degrees, CVec2 move = CScene::kMove,
                                       bool extras = false)
    {
        CExplorerPicture picture;
        picture.scene.degrees = degrees;
        picture.scene.move = move;
        picture.chain = chain;
        picture.halfWay = picture.path = picture.pivot = picture.arc = extras;
        picture.Draw(buffer.Canvas());
        EXPECT_TRUE(buffer.GuardsIntact());
        return buffer.Words();
    }

    GuardedCanvas buffer{CScene::kWidth, CScene::kHeight};
};

[[nodiscard]] CChain Read(const std::string& text)
{
    const CChainText read = ParseChain(text);
    EXPECT_EQ(read.refusal, "") << text;
    return read.chain;
}

// Each distinct order of each chain drawn in its colour over the model, as
// the oracle draws the same with its own arithmetic, groups and colours.
TEST_F(ChainPictureTest, DrawsEachDistinctOrderAsTheOracleDoes)
{
    for (const auto& [text, steps] : qtest::ChainsOfEveryKind())
        for (const float degrees : {0.0F, 33.0F, 90.0F, 251.5F})
            EXPECT_TRUE(Picture(Read(text), degrees) == qtest::ChainFrame(steps, degrees)) << text << " at " << degrees;
}

// The scene's chain is the scene's frame, and with every extra the explorer's
// picture, pixel for pixel, at the demo's move and others.
TEST_F(ChainPictureTest, TheScenesChainIsTheScenesPicture)
{
    for (const CVec2 move : {CScene::kMove, CVec2(-100.0F, 60.0F), CVec2(319.0F, -240.0F)}) {
        CScene scene;
        scene.move = move;
        for (const float degrees : {0.0F, 1.0F, 90.0F, 123.5F, 359.0F, 1000.0F}) {
            EXPECT_TRUE(Picture(scene.Chain(), degrees, move) == qtest::ReferenceFrame(degrees, move.x, move.y))
                << degrees;
            EXPECT_TRUE(Picture(scene.Chain(), degrees, move, true) == Picture(std::nullopt, degrees, move, true))
                << degrees;
        }
    }
}

// With a chain, each turn by the angle is marked where it turns about, as the
// steps after it carry that point: as written, translate(-100,50) carries
// (20, 10) to (-80, 60); reversed, nothing carries it.
TEST_F(ChainPictureTest, CrossesWhereEachTurnByTheAngleTurnsAbout)
{
    const std::string text = "translate(-100,50) rotate(theta,20,10)";
    const std::vector<qtest::OracleStep> steps = {qtest::steps::Move(-100, 50), qtest::steps::TurnByTheta(20, 10)};
    CExplorerPicture picture;
    picture.scene.degrees = 75.0F;
    picture.chain = Read(text);
    picture.pivot = true;
    picture.Draw(buffer.Canvas());
    qtest::Pixels crosses;
    qtest::AddCross(crosses, qtest::PixelAt(-80.0, 60.0), CExplorerPicture::kCrossArm);
    qtest::AddCross(crosses, qtest::PixelAt(20.0, 10.0), CExplorerPicture::kCrossArm);
    std::vector<std::uint32_t> expected = qtest::ChainFrame(steps, 75.0F);
    for (const auto& [x, y] : crosses) {
        std::uint32_t& pixel = expected[static_cast<std::size_t>(y * CScene::kWidth + x)];
        if (pixel == CScene::kBackground.Word())
            pixel = CExplorerPicture::kGuide.Word();
    }
    EXPECT_TRUE(buffer.Words() == expected);
}

// Beneath the outlines, each copy after each of its steps but the last, in
// its dim colour: for three steps, after the first and after two. Asked for
// one copy's, that copy's alone; for a copy that is not there, none.
TEST_F(ChainPictureTest, EachCopyAfterEachStepButTheLastBeneath)
{
    const std::string text = "scale(2,1) rotate(theta) translate(60,0)";
    const std::vector<qtest::OracleStep> steps = {qtest::steps::Stretch(2, 1), qtest::steps::TurnByTheta(),
                                                  qtest::steps::Move(60, 0)};
    const auto groups = qtest::OrderGroups(steps);
    const auto colours = qtest::GroupColours(steps, groups);
    for (const std::optional<std::int32_t> only : {std::optional<std::int32_t>(), std::optional<std::int32_t>(0),
                                                   std::optional<std::int32_t>(3), std::optional<std::int32_t>(6)}) {
        CExplorerPicture picture;
        picture.scene.degrees = 40.0F;
        picture.chain = Read(text);
        picture.halfWay = true;
        picture.halfWayCopy = only;
        picture.Draw(buffer.Canvas());

        std::vector<std::uint32_t> beneath(static_cast<std::size_t>(CScene::kWidth) * CScene::kHeight,
                                           CScene::kBackground.Word());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (only && static_cast<std::size_t>(*only) != g)
                continue;
            const qtest::OracleOrder& order = groups[g].front();
            for (std::size_t taken = 1; taken < order.size(); ++taken) {
                const qtest::OracleOrder last(order.end() - static_cast<std::ptrdiff_t>(taken), order.end());
                qtest::ShapePoint part[3];
                for (std::size_t k = 0; k < 3; ++k)
                    part[k] = qtest::FloatVertex(steps, last, {CScene::kModel[k].x, CScene::kModel[k].y}, 40.0F);
                qtest::DrawOutline(beneath, part, colours[g].dim.Word());
            }
        }
        std::vector<std::uint32_t> expected = qtest::ChainFrame(steps, 40.0F);
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i] == CScene::kBackground.Word())
                expected[i] = beneath[i];
        EXPECT_TRUE(buffer.Words() == expected) << (only ? *only : -1);
    }
}

// Copies carried beyond the float's range have no pixels, nor have their
// paths: the model alone is drawn, and nothing is converted out of range on
// the way (the sanitizer build would stop on it).
TEST_F(ChainPictureTest, CopiesBeyondTheFloatsRangeAreLeftOut)
{
    std::vector<std::uint32_t> model(static_cast<std::size_t>(CScene::kWidth) * CScene::kHeight,
                                     CScene::kBackground.Word());
    qtest::ShapePoint corners[3];
    for (std::size_t k = 0; k < 3; ++k)
        corners[k] = {CScene::kModel[k].x, CScene::kModel[k].y};
    qtest::DrawOutline(model, corners, CScene::kModelColor.Word());
    for (const std::string text :
         {"scale(3e38) scale(3e38) rotate(theta)", "rotate(theta,3e38,-3e38) scale(-3e38,1e30)",
          "translate(3e38) translate(3e38) rotate(theta) scale(2)"}) {
        CExplorerPicture picture;
        picture.scene.degrees = 200.0F;
        picture.chain = Read(text);
        picture.path = picture.pivot = true;
        picture.Draw(buffer.Canvas());
        std::vector<std::uint32_t> drawn = buffer.Words();
        // The guides that stay in range (the mark on the model, a cross at
        // the centre) are not what is looked at here.
        for (std::uint32_t& pixel : drawn)
            if (pixel == CExplorerPicture::kGuide.Word())
                pixel = CScene::kBackground.Word();
        EXPECT_TRUE(drawn == model) << text;
    }
}

// WCAG's relative luminance of a colour, and its contrast against black.
double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double ContrastOnBlack(CColor colour)
{
    const double luminance = 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
    return (luminance + 0.05) / 0.05;
}

// The colour as seen with no red cones, no green cones or no blue cones
// (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB), in
// CIELAB.
using Lab = std::array<double, 3>;
Lab Seen(CColor colour, const double (&m)[3][3])
{
    const double rgb[3] = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::fmin(1.0, std::fmax(0.0, m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2]));
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.9505;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.089;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Every copy's colour stands out on black, and the ones added to the
// scene's green and red stand apart from every other colour of the picture
// (the copies', the model's cyan, the guides' grey) for normal sight and the
// three common colour-vision deficiencies: the four a chain of three steps
// can add, 25 or more in CIELAB, about as far as the scene's own green and
// red are for green-blind eyes (28); the eighteen only four steps reach, 13
// or more, far beyond a just noticeable difference (about 2.3). The dim
// forms keep WCAG's 3:1 for graphics.
TEST(CopyPalette, StaysApartForEachKindOfColourVision)
{
    const double sights[4][3][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}},
        {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}},
        {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}},
    };
    std::vector<CColor> colours = {CScene::kModelColor, CExplorerPicture::kGuide};
    for (const CCopyColors& c : kCopyPalette) {
        colours.push_back(c.line);
        EXPECT_GE(ContrastOnBlack(c.line), 4.5);
        EXPECT_GE(ContrastOnBlack(c.dim), 3.0);
    }
    // The first four are the scene's: cyan, grey, green and red; then the
    // palette's other colours for three steps, then those for four.
    constexpr std::size_t kScenes = 4;
    constexpr std::size_t kThreeSteps = 2 + 6;
    for (const auto& sight : sights) {
        for (std::size_t a = 0; a < colours.size(); ++a) {
            for (std::size_t b = std::max(a + 1, kScenes); b < colours.size(); ++b) {
                const Lab u = Seen(colours[a], sight);
                const Lab v = Seen(colours[b], sight);
                const double apart = b < kThreeSteps ? 25.0 : 13.0;
                EXPECT_GE(std::hypot(u[0] - v[0], u[1] - v[1], u[2] - v[2]), apart) << "colours " << a << " and " << b;
            }
        }
    }
}

}  // namespace
