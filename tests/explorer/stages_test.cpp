#include "explorer/stages.h"

#include "app/scene.h"
#include "explorer/picture.h"
#include "support/guarded_canvas.h"
#include "support/reference_line.h"
#include "support/scene_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using qtest::GuardedCanvas;
using Stage = CExplorerStage::Stage;

struct Corner {
    float x, y;
};
using Outline = std::vector<Corner>;

// A stage's frame worked out on its own: the model's corners turned and
// moved by hand, in the order the stage names, and the lines by the closed
// form. Only the scene's facts (the model, the colours) come from the code.
class ExpectedStage {
public:
    ExpectedStage() : frame_(static_cast<std::size_t>(CScene::kWidth) * CScene::kHeight, CScene::kBackground.Word()) {}

    static Outline Model() { return {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}}; }

    static Outline Turned(Outline shape, float degrees)
    {
        const auto radians = static_cast<float>(3.141592653589793 * static_cast<double>(degrees) / 180.0);
        const auto c = static_cast<float>(std::cos(static_cast<double>(radians)));
        const auto s = static_cast<float>(std::sin(static_cast<double>(radians)));
        for (Corner& p : shape)
            p = {c * p.x - s * p.y, s * p.x + c * p.y};
        return shape;
    }

    static Outline Moved(Outline shape, float dx, float dy)
    {
        for (Corner& p : shape)
            p = {p.x + dx, p.y + dy};
        return shape;
    }

    void Draw(const Outline& shape, CColor colour)
    {
        const auto pixel = [](float v, double origin) {
            return static_cast<std::int64_t>(std::trunc(double{v} + origin));
        };
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const Corner a = shape[i];
            const Corner b = shape[(i + 1) % shape.size()];
            for (const qtest::Point& p :
                 qtest::ReferenceLineInside(pixel(a.x, 320.0), pixel(a.y, 240.0), pixel(b.x, 320.0), pixel(b.y, 240.0),
                                            CScene::kWidth, CScene::kHeight))
                frame_[static_cast<std::size_t>(p.y * CScene::kWidth + p.x)] = colour.Word();
        }
    }

    [[nodiscard]] const std::vector<std::uint32_t>& Frame() const { return frame_; }

private:
    std::vector<std::uint32_t> frame_;
};

// The frame of `stage` at angle `degrees` and `move`, `f` of the way through
// it (f already held in [0, 1]): the model, and the copy of the stage; during
// red's, green's end place dim beneath.
std::vector<std::uint32_t> Expected(float degrees, CVec2 move, Stage stage, float f)
{
    ExpectedStage e;
    const Outline model = ExpectedStage::Model();
    const Outline greenEnd = ExpectedStage::Moved(ExpectedStage::Turned(model, degrees), move.x, move.y);
    if (stage == Stage::kRedSlides || stage == Stage::kRedSwings)
        e.Draw(greenEnd, CExplorerPicture::kDimGreen);
    e.Draw(model, CScene::kModelColor);
    switch (stage) {
    case Stage::kGreenTurns:
        e.Draw(ExpectedStage::Turned(model, degrees * f), CScene::kRotatedThenMovedColor);
        break;
    case Stage::kGreenSlides:
        e.Draw(ExpectedStage::Moved(ExpectedStage::Turned(model, degrees), move.x * f, move.y * f),
               CScene::kRotatedThenMovedColor);
        break;
    case Stage::kRedSlides:
        e.Draw(ExpectedStage::Moved(model, move.x * f, move.y * f), CScene::kMovedThenRotatedColor);
        break;
    case Stage::kRedSwings:
        e.Draw(ExpectedStage::Turned(ExpectedStage::Moved(model, move.x, move.y), degrees * f),
               CScene::kMovedThenRotatedColor);
        break;
    }
    return e.Frame();
}

class StagesTest : public ::testing::Test {
protected:
    std::vector<std::uint32_t> Drawn(float degrees, CVec2 move, Stage stage, float fraction)
    {
        CExplorerStage drawn;
        drawn.scene.degrees = degrees;
        drawn.scene.move = move;
        drawn.stage = stage;
        drawn.fraction = fraction;
        drawn.Draw(buffer.Canvas());
        EXPECT_TRUE(buffer.GuardsIntact());
        return buffer.Words();
    }

    GuardedCanvas buffer{CScene::kWidth, CScene::kHeight};
};

constexpr Stage kStages[] = {Stage::kGreenTurns, Stage::kGreenSlides, Stage::kRedSlides, Stage::kRedSwings};

TEST_F(StagesTest, EachStageIsTheModelAndItsCopyPartOfTheWayThrough)
{
    struct Case {
        float degrees = 0.0F;
        CVec2 move;
        float fraction = 0.0F;
    };
    // The demo's move and others to the window's edges; fractions through
    // each stage, both ends and past them (held at the end reached).
    const Case cases[] = {
        {90.0F, CScene::kMove, 0.5F},       {33.0F, CVec2(80.0F, -60.0F), 0.25F},   {0.0F, CScene::kMove, 1.0F},
        {200.0F, CVec2(0.0F, 0.0F), 0.75F}, {359.0F, CVec2(-320.0F, 239.0F), 1.0F}, {123.0F, CScene::kMove, 0.0F}};
    for (const Case& c : cases)
        for (const Stage stage : kStages)
            EXPECT_EQ(Drawn(c.degrees, c.move, stage, c.fraction), Expected(c.degrees, c.move, stage, c.fraction))
                << "stage " << stage << " at " << c.degrees << " degrees, move (" << c.move.x << ", " << c.move.y
                << "), fraction " << c.fraction;
    const struct {
        float given, held;
    } outside[] = {{-1.0F, 0.0F},
                   {2.0F, 1.0F},
                   {std::numeric_limits<float>::quiet_NaN(), 0.0F},
                   {std::numeric_limits<float>::infinity(), 1.0F}};
    for (const auto& [given, held] : outside)
        for (const Stage stage : kStages)
            EXPECT_EQ(Drawn(70.0F, CScene::kMove, stage, given), Expected(70.0F, CScene::kMove, stage, held))
                << "stage " << stage << ", fraction " << given;
}

// The pixels of `colour` in a frame.
std::vector<std::size_t> PixelsOf(const std::vector<std::uint32_t>& frame, CColor colour)
{
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < frame.size(); ++i)
        if (frame[i] == colour.Word())
            at.push_back(i);
    return at;
}

TEST_F(StagesTest, EachCopyEndsWhereTheScenesFrameHasIt)
{
    // The scene's frame (the independent oracle) draws red last, so all of
    // red's outline shows there, as in red's last stage; green lies under red
    // there, so all its pixels the scene shows are green's in green's last stage.
    for (const float degrees : {0.0F, 45.0F, 90.0F, 271.0F})
        for (const CVec2 move : {CScene::kMove, CVec2(-100.0F, 50.0F)}) {
            const std::vector<std::uint32_t> scene = qtest::ReferenceFrame(degrees, move.x, move.y);
            EXPECT_EQ(PixelsOf(Drawn(degrees, move, Stage::kRedSwings, 1.0F), CScene::kMovedThenRotatedColor),
                      PixelsOf(scene, CScene::kMovedThenRotatedColor))
                << degrees;
            const std::vector<std::uint32_t> green = Drawn(degrees, move, Stage::kGreenSlides, 1.0F);
            for (const std::size_t i : PixelsOf(scene, CScene::kRotatedThenMovedColor))
                ASSERT_EQ(green[i], CScene::kRotatedThenMovedColor.Word()) << degrees << ": pixel " << i;
            EXPECT_TRUE(PixelsOf(green, CScene::kMovedThenRotatedColor).empty()) << "red shown in green's stage";
        }
}

TEST_F(StagesTest, EachStageStartsWhereTheOneBeforeEnded)
{
    // Green starts on the model, red too; each slide or turn starts where the
    // stage before it left the copy (red's stages start again from the model).
    const float degrees = 60.0F;
    const CVec2 move(120.0F, -40.0F);
    const auto copyOf = [this, degrees, move](Stage stage, float fraction) {
        const CColor colour =
            stage <= Stage::kGreenSlides ? CScene::kRotatedThenMovedColor : CScene::kMovedThenRotatedColor;
        return PixelsOf(Drawn(degrees, move, stage, fraction), colour);
    };
    ExpectedStage alone;
    alone.Draw(ExpectedStage::Model(), CScene::kModelColor);
    const std::vector<std::size_t> model = PixelsOf(alone.Frame(), CScene::kModelColor);
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(copyOf(Stage::kGreenTurns, 0.0F), model);
    EXPECT_EQ(copyOf(Stage::kGreenSlides, 0.0F), copyOf(Stage::kGreenTurns, 1.0F));
    EXPECT_EQ(copyOf(Stage::kRedSlides, 0.0F), model);
    EXPECT_EQ(copyOf(Stage::kRedSwings, 0.0F), copyOf(Stage::kRedSlides, 1.0F));
}

}  // namespace
