#include "app/scene_oracle.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/xserver.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string kDemo = QUORVANE_DEMO;
const std::string kSnapshot = QUORVANE_SNAPSHOT;
// Settings the build adds for the demo's environment (the sanitizer build's).
const std::string kDemoSettings = QUORVANE_DEMO_SETTINGS;

std::vector<std::string> DemoEnvironment(std::vector<std::string> settings)
{
    if (!kDemoSettings.empty())
        settings.push_back(kDemoSettings);
    return settings;
}

// The real demo in a real window on a private Xvfb server.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Ok()) << "Xvfb did not start"; }

    std::unique_ptr<qtest::Process> StartDemo()
    {
        auto demo = std::make_unique<qtest::Process>(kDemo, std::vector<std::string>{}, DemoEnvironment({x.Env()}));
        window = x.FindWindow("Quorvane", 20.0);
        return demo;
    }

    struct Shown {
        int degrees;
        std::string rgb;  // the screenshot
    };

    // The angle whose frame the window shows, searched from `from` on. The
    // first screenshots may come before the first frame is presented.
    [[nodiscard]] std::optional<Shown> AngleShown(int from) const
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::string rgb = x.Screenshot(window);
            if (const auto degrees = AngleOf(rgb, from))
                return Shown{*degrees, std::move(rgb)};
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // The demo ends within 10 s, with status 0 and nothing printed.
    static void ExpectCleanEnd(qtest::Process& demo)
    {
        const qtest::ProcessResult result = demo.Wait(10.0);
        EXPECT_TRUE(result.exited) << "still running 10 s later";
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
    }

    // Whether packed RGB bytes show the same colours as a 640 x 480 frame of words.
    static bool SameRgb(const std::string& rgb, const std::vector<std::uint32_t>& argb)
    {
        if (rgb.size() != std::size_t{640} * 480 * 3 || argb.size() != std::size_t{640} * 480)
            return false;
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(&rgb[i * 3]);
            if ((std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2]) != (argb[i] & 0xFFFFFFU))
                return false;
        }
        return true;
    }

    static std::optional<int> AngleOf(const std::string& rgb, int from)
    {
        for (int degrees = from; degrees < from + 1000; ++degrees)
            if (SameRgb(rgb, qtest::ReferenceFrame(static_cast<float>(degrees))))
                return degrees;
        return std::nullopt;
    }

    qtest::XServer x;
    std::string window;
};

TEST_F(DemoTest, ShowsTheTurningSceneAndEndsCleanlyOnSigterm)
{
    auto demo = StartDemo();
    ASSERT_FALSE(window.empty()) << "no window titled Quorvane";

    const qtest::ProcessResult info = qtest::Run("xwininfo", {"-id", window}, {x.Env()});
    EXPECT_NE(info.out.find("Width: 640\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Height: 480\n"), std::string::npos) << info.out;

    const std::optional<Shown> first = AngleShown(0);
    ASSERT_TRUE(first.has_value()) << "the window does not show a frame of the scene";
    // The same frame as the snapshot tool draws for that angle.
    const std::string png = "/tmp/quorvane-e2e-" + std::to_string(demo->Pid()) + ".png";
    ASSERT_EQ(qtest::Run(kSnapshot, {std::to_string(first->degrees), png}).status, 0);
    const qtest::Image snapshot = qtest::ReadPng(png);
    std::remove(png.c_str());
    EXPECT_TRUE(SameRgb(first->rgb, snapshot.argb)) << "the window differs from the snapshot of " << first->degrees;

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::optional<Shown> later = AngleShown(first->degrees + 1);
    ASSERT_TRUE(later.has_value()) << "the picture does not turn";
    EXPECT_GT(later->degrees, first->degrees);

    demo->Signal(SIGTERM);
    ExpectCleanEnd(*demo);
}

TEST_F(DemoTest, ClosingTheWindowEndsWithStatusZero)
{
    auto demo = StartDemo();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(x.RequestClose(window));
    ExpectCleanEnd(*demo);
}

// A backlog of pointer motion must not hold up the close: every queued event
// is taken each frame, so the close is seen at the end of the next frame.
TEST_F(DemoTest, CloseIsNotDelayedByQueuedMotion)
{
    auto demo = StartDemo();
    ASSERT_FALSE(window.empty());
    std::vector<std::string> moves;
    for (int i = 0; i < 1500; ++i) {
        moves.insert(moves.end(), {"mousemove", "--window", window, std::to_string(10 + i % 600),
                                   std::to_string(10 + (i * 7) % 460)});
    }
    const qtest::ProcessResult moved = qtest::Run("xdotool", moves, {x.Env()});
    ASSERT_EQ(moved.status, 0) << moved.err;
    ASSERT_TRUE(x.RequestClose(window));
    // Taking one event a frame, 1500 motions ahead of the close cost half a minute.
    ExpectCleanEnd(*demo);
}

TEST(DemoFailure, UnknownVideoDriverPrintsTheInitLineAndExitsOne)
{
    const qtest::ProcessResult result = qtest::Run(kDemo, {}, DemoEnvironment({"SDL_VIDEODRIVER=no-such-driver"}));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "Error in CSDL::Init : no-such-driver not available\n");
}

}  // namespace
