#include "support/demo_window.h"
#include "support/process.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kDemo = QUORVANE_DEMO;
// Settings the build adds for the demo's environment (the sanitizer build's).
const std::string kDemoSettings = QUORVANE_DEMO_SETTINGS;
const std::string kNoArguments = "quorvane: takes no options or arguments, and runs as always (see quorvane(1)); "
                                 "close its window to end it\n";

std::vector<std::string> Settings()
{
    return kDemoSettings.empty() ? std::vector<std::string>{} : std::vector<std::string>{kDemoSettings};
}

// The demo takes no options: with any argument it says so in one line on
// standard error, then runs as it always does; with none it says nothing.
class DemoArgumentsTest : public qtest::DemoWindowTest {};

TEST_F(DemoArgumentsTest, AnyArgumentIsSaidInOneLineAndTheDemoRuns)
{
    const std::vector<std::vector<std::string>> cases = {{"--help"}, {"--version", "-x", "30", ""}, {}};
    for (const std::vector<std::string>& args : cases) {
        const std::string shown = args.empty() ? "no arguments" : args.front();
        auto demo = Start(kDemo, args, Settings());
        ASSERT_FALSE(window.empty()) << shown;
        ASSERT_TRUE(x.RequestClose(window)) << shown;
        const qtest::ProcessResult result = demo->Wait(20.0);
        EXPECT_TRUE(result.exited && result.status == 0) << shown << ": status " << result.status;
        EXPECT_EQ(result.out, "") << shown;
        // Whatever the system's libraries add after it, the demo's own line comes first.
        if (args.empty()) {
            EXPECT_EQ(result.err.find("quorvane:"), std::string::npos) << result.err;
        } else {
            EXPECT_EQ(result.err.substr(0, kNoArguments.size()), kNoArguments) << shown;
        }
    }
}

// The display going away mid-run ends the demo through Xlib, not through its
// own failure line: status 1, nothing on standard output, and on standard
// error Xlib's line, "XIO:  fatal IO error ..." or, where the server closed
// the connection, "X connection to DISPLAY broken ...".
TEST(DemoDisplayLost, TheXServerEndingEndsTheDemoWithXlibsLine)
{
    auto x = std::make_unique<qtest::XServer>();
    ASSERT_TRUE(x->Ok()) << "Xvfb did not start";
    const std::string broken = "X connection to " + x->DisplayName() + " broken";
    std::vector<std::string> environment = Settings();
    environment.push_back(x->Env());
    qtest::Process demo(kDemo, {}, environment);
    ASSERT_FALSE(x->FindWindow(CScene::kTitle, 90.0).empty()) << "no window; output: " << demo.PeekOut();
    x.reset();  // the server stopped by its PID
    const qtest::ProcessResult result = demo.Wait(20.0);
    EXPECT_TRUE(result.exited) << "signal " << result.status;
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.find("XIO:  fatal IO error") != std::string::npos ||
                result.err.find(broken) != std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("Error in"), std::string::npos) << result.err;
}

}  // namespace
