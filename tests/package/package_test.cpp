#include "support/demo_window.h"
#include "support/png_read.h"
#include "support/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The programs of the Debian package, installed into a Debian root, run on
// PATH inside it. QUORVANE_PACKAGE_ROOT names the root (scripts/checks/package
// sets it); the native build's snapshot tool draws the frames to compare with.

namespace {

const std::string kSnapshot = QUORVANE_SNAPSHOT;

// The root's own display choice: the test's X server only.
const std::vector<std::string> kDisplayOnly = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

class InstalledPackageTest : public qtest::DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        const char* dir = std::getenv("QUORVANE_PACKAGE_ROOT");
        ASSERT_NE(dir, nullptr) << "set QUORVANE_PACKAGE_ROOT to the root the package is installed in";
        root = dir;
    }

    // A program found on PATH inside the root, as a user there starts it.
    [[nodiscard]] std::vector<std::string> InRoot(std::vector<std::string> command) const
    {
        command.insert(command.begin(), root);
        return command;
    }

    std::string root;
};

TEST_F(InstalledPackageTest, DemoOnPathShowsTheSnapshotFramesAndEndsCleanlyOnClose)
{
    auto demo = Start("chroot", InRoot({"quorvane"}), kDisplayOnly);
    ASSERT_FALSE(window.empty()) << "no window; the demo printed: " << demo->PeekOut();
    ExpectTheTurningScene(kSnapshot, "package-" + std::to_string(demo->Pid()));
    ASSERT_TRUE(x.RequestClose(window));
    ExpectCleanEnd(*demo);
}

// The window's class, the second of WM_CLASS's two strings, is the one the menu
// entry names (StartupWMClass), so that a task bar shows the entry's icon for
// the window and groups the two.
TEST_F(InstalledPackageTest, MenuEntryNamesTheWindowsClass)
{
    auto demo = Start("chroot", InRoot({"quorvane"}), kDisplayOnly);
    ASSERT_FALSE(window.empty()) << "no window; the demo printed: " << demo->PeekOut();
    const qtest::ProcessResult property = qtest::Run("xprop", {"-id", window, "WM_CLASS"}, {x.Env()});
    ASSERT_TRUE(x.RequestClose(window));
    ExpectCleanEnd(*demo);
    // WM_CLASS(STRING) = "name", "class"
    const std::string& said = property.out;
    const std::size_t end = said.rfind('"');
    const std::size_t start = end == std::string::npos || end == 0 ? std::string::npos : said.rfind('"', end - 1);
    ASSERT_NE(start, std::string::npos) << "no class in: " << said;
    const std::string windowClass = said.substr(start + 1, end - start - 1);

    std::ifstream entry(root + "/usr/share/applications/" QUORVANE_APP_ID ".desktop");
    ASSERT_TRUE(entry.is_open()) << "no menu entry " QUORVANE_APP_ID ".desktop";
    std::string line;
    std::string named;
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0)
            named = line.substr(std::string("StartupWMClass=").size());
    EXPECT_EQ(named, windowClass) << "the menu entry's StartupWMClass is not the window's class (" << said << ")";
}

TEST_F(InstalledPackageTest, SnapshotToolOnPathWritesTheNativeFrame)
{
    const std::string name = "/tmp/quorvane-package-" + std::to_string(getpid()) + ".png";
    const qtest::ProcessResult installed = qtest::Run("chroot", InRoot({"quorvane-snapshot", "45", name}));
    ASSERT_EQ(installed.status, 0) << installed.err;
    const qtest::Image written = qtest::ReadPng(root + name);
    std::remove((root + name).c_str());

    const std::string nativeName = name + ".native.png";
    ASSERT_EQ(qtest::Run(kSnapshot, {"45", nativeName}).status, 0);
    const qtest::Image native = qtest::ReadPng(nativeName);
    std::remove(nativeName.c_str());

    EXPECT_EQ(written.width, 640U);
    EXPECT_EQ(written.height, 480U);
    EXPECT_FALSE(written.argb.empty()) << "no PNG at " << root + name;
    EXPECT_EQ(written.argb, native.argb) << "the installed tool's frame differs from the native build's";
}

}  // namespace
