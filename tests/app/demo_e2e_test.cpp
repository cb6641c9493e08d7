#include "support/demo_window.h"
#include "support/failure_line.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

const std::string kDemo = QUORVANE_DEMO;
const std::string kSnapshot = QUORVANE_SNAPSHOT;
// Settings the build adds for the demo's environment (the sanitizer build's).
const std::string kDemoSettings = QUORVANE_DEMO_SETTINGS;

// Copied rather than taken by value and grown: GCC 12 at -O3 reports a false
// out-of-bounds access (-Warray-bounds) in growing the by-value vector.
std::vector<std::string> DemoEnvironment(const std::vector<std::string>& settings)
{
    std::vector<std::string> all = settings;
    if (!kDemoSettings.empty())
        all.push_back(kDemoSettings);
    return all;
}

// The real demo in a real window on a private Xvfb server.
class DemoTest : public qtest::DemoWindowTest {
protected:
    std::unique_ptr<qtest::Process> StartDemo() { return Start(kDemo, {}, DemoEnvironment({})); }
};

TEST_F(DemoTest, ShowsTheTurningSceneAndEndsCleanlyOnSigterm)
{
    auto demo = StartDemo();
    ExpectTheTurningScene(kSnapshot, "e2e-" + std::to_string(demo->Pid()));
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
    std::vector<qtest::WindowPoint> moves;
    moves.reserve(1500);
    for (int i = 0; i < 1500; ++i)
        moves.push_back({10 + i % 600, 10 + (i * 7) % 460});
    ASSERT_TRUE(x.MovePointer(window, moves));
    ASSERT_TRUE(x.RequestClose(window));
    // Taking one event a frame, 1500 motions ahead of the close cost half a minute.
    ExpectCleanEnd(*demo);
}

// Started with standard descriptors closed (`quorvane >&-`), the demo puts
// /dev/null on them before SDL starts, so that no socket or file of SDL's
// takes their numbers and receives what is written to standard output.
TEST_F(DemoTest, ClosedStandardDescriptorsHoldDevNull)
{
    const std::vector<std::pair<const char*, std::vector<int>>> cases = {
        {"standard output closed", {1}},
        {"all three closed", {0, 1, 2}},
    };
    for (const auto& [name, closed] : cases) {
        const std::vector<std::string> environment = DemoEnvironment({x.Env()});
        auto demo = std::make_unique<qtest::Process>([&closed = closed, &environment] {
            for (const std::string& setting : environment) {
                const auto eq = setting.find('=');
                setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
            }
            for (const int fd : closed)
                close(fd);
            execl(kDemo.c_str(), kDemo.c_str(), nullptr);
        });
        const std::string shown = DrawnWindow(*demo, 90.0);
        ASSERT_FALSE(shown.empty()) << name << ": no window\n" << NoWindow(*demo);
        for (const int fd : closed) {
            std::error_code error;
            const auto target = std::filesystem::read_symlink(
                "/proc/" + std::to_string(demo->Pid()) + "/fd/" + std::to_string(fd), error);
            EXPECT_EQ(error ? "(closed)" : target.string(), "/dev/null") << name << ", descriptor " << fd;
        }
        demo->Signal(SIGTERM);
        const qtest::ProcessResult result = demo->Wait(20.0);
        EXPECT_TRUE(result.exited && result.status == 0) << name << ": status " << result.status;
        // The window is gone before the next case looks for one.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!x.FindWindow("Quorvane", 0.0).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST(DemoFailure, UnknownVideoDriverPrintsTheInitLineAndExitsOne)
{
    const qtest::ProcessResult result = qtest::Run(kDemo, {}, DemoEnvironment({"SDL_VIDEODRIVER=no-such-driver"}));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(qtest::FailureReason(result.out, "Init").has_value()) << result.out;
}

// Without a display SDL would fall back to a driver that shows nothing; the
// demo says so and stops instead of running unseen.
TEST(DemoFailure, NoReachableDisplayPrintsTheInitLineAndExitsOne)
{
    // An empty SDL_VIDEODRIVER names no driver: SDL picks as if it were unset.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {"no DISPLAY", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
        {"a DISPLAY with no server", {"DISPLAY=:64999", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
        {"an empty SDL_VIDEODRIVER", {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER="}},
    };
    for (const auto& [name, settings] : cases) {
        const qtest::ProcessResult result = qtest::Run(kDemo, {}, DemoEnvironment(settings), 30.0);
        EXPECT_TRUE(result.exited) << name << ": still running 30 s later";
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.out, "Error in CSDL::Init : No available video device\n") << name;
    }
}

}  // namespace
