#include "app/demo_window.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// The Windows build, unpacked from its zip as a user gets it, run under Wine.
// QUORVANE_WINDOWS_DIR names the unpacked folder (scripts/checks/windows sets it).

namespace {

const std::string kSnapshot = QUORVANE_SNAPSHOT;

class WineTest : public qtest::DemoWindowTest {
protected:
    // One Wine prefix for the suite: making one takes most of half a minute.
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/quorvane-wine-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        prefix = pattern;
        const qtest::XServer display;
        const qtest::ProcessResult boot =
            qtest::Run("wine", {"wineboot", "--init"}, WineEnvironment({display.Env()}), 180.0);
        if (!boot.exited || boot.status != 0)
            prefix.clear();
    }
    static void TearDownTestSuite()
    {
        if (prefix.empty())
            return;
        (void)qtest::Run("wineserver", {"-k"}, WineEnvironment({}));
        std::error_code ignored;
        std::filesystem::remove_all(prefix, ignored);
    }

    void SetUp() override
    {
        DemoWindowTest::SetUp();
        const char* dir = std::getenv("QUORVANE_WINDOWS_DIR");
        ASSERT_NE(dir, nullptr) << "set QUORVANE_WINDOWS_DIR to the unpacked Windows zip";
        exe = std::string(dir) + "/quorvane.exe";
        ASSERT_FALSE(prefix.empty()) << "could not make a Wine prefix";
    }

    // Quiet, and without the Mono and Gecko installers a new prefix would offer.
    static std::vector<std::string> WineEnvironment(std::vector<std::string> settings)
    {
        settings.insert(settings.end(), {"WINEPREFIX=" + prefix, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="});
        return settings;
    }

    std::unique_ptr<qtest::Process> StartDemo() { return Start("wine", {exe}, WineEnvironment({})); }

    static std::string prefix;
    std::string exe;
};

std::string WineTest::prefix;

TEST_F(WineTest, ShowsTheNativeFramesAndClosesLikeAWindowManagerAsks)
{
    auto demo = StartDemo();
    ExpectTheTurningScene(kSnapshot, "wine-" + std::to_string(demo->Pid()));
    ASSERT_TRUE(x.RequestClose(window));
    ExpectCleanEnd(*demo);
}

TEST_F(WineTest, UnknownVideoDriverPrintsTheInitLineAndExitsOne)
{
    const qtest::ProcessResult result =
        qtest::Run("wine", {exe}, WineEnvironment({x.Env(), "SDL_VIDEODRIVER=no-such-driver"}));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    // Windows ends the line with CR LF.
    EXPECT_EQ(result.out, "Error in CSDL::Init : no-such-driver not available\r\n");
}

}  // namespace
