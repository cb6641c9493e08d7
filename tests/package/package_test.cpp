#include "support/demo_window.h"
#include "support/png_read.h"
#include "support/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The programs of the Debian package, installed into a Debian root, run on
// PATH inside it. QUORVANE_PACKAGE_ROOT names the root (scripts/checks/package
// sets it); the native build's snapshot tool draws the frames to compare with.

namespace {

const std::string kSnapshot = QUORVANE_SNAPSHOT;
// Opens the explorer's single file in Debian's Chromium and compares its
// picture with the snapshot tool's frames.
const std::string kExplorerFileCheck = QUORVANE_EXPLORER_FILE_CHECK;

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

// The keys of a desktop entry's [Desktop Entry] group; empty when there is no such file.
std::map<std::string, std::string> DesktopEntry(const std::string& path)
{
    std::map<std::string, std::string> keys;
    std::ifstream file(path);
    std::string line;
    bool inGroup = false;
    while (std::getline(file, line)) {
        if (line.rfind('[', 0) == 0) {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inGroup && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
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

    std::map<std::string, std::string> entry =
        DesktopEntry(root + "/usr/share/applications/" QUORVANE_APP_ID ".desktop");
    ASSERT_FALSE(entry.empty()) << "no menu entry " QUORVANE_APP_ID ".desktop";
    EXPECT_EQ(entry["StartupWMClass"], windowClass)
        << "the menu entry's StartupWMClass is not the window's class (" << said << ")";
}

// The explorer's menu entry as installed: its name, the program's icon,
// and a command that, run in the root, hands the installed single file to the
// user's browser. xdg-open there knows no desktop, so it starts the browser
// BROWSER names: here a script that writes down what it was given. That file,
// opened in Debian's Chromium on this machine, draws the snapshot tool's frames.
TEST_F(InstalledPackageTest, ExplorerEntryOpensTheInstalledFileWhichDrawsInTheBrowser)
{
    std::map<std::string, std::string> entry =
        DesktopEntry(root + "/usr/share/applications/" QUORVANE_EXPLORER_ID ".desktop");
    ASSERT_FALSE(entry.empty()) << "no menu entry " QUORVANE_EXPLORER_ID ".desktop";
    EXPECT_EQ(entry["Name"], "Quorvane Explorer");
    EXPECT_EQ(entry["Icon"], QUORVANE_APP_ID);
    EXPECT_TRUE(std::filesystem::exists(root + "/usr/share/icons/hicolor/scalable/apps/" + entry["Icon"] + ".svg"))
        << "no icon " << entry["Icon"];

    const std::string browser = "/tmp/quorvane-browser-" + std::to_string(getpid());
    const std::string given = browser + ".given";
    std::ofstream(root + browser) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >" << given << "\n";
    std::filesystem::permissions(root + browser, std::filesystem::perms::owner_all);
    std::vector<std::string> command = {root, "env", "-i", "PATH=/usr/bin:/bin", "BROWSER=" + browser};
    std::istringstream words(entry["Exec"]);
    for (std::string word; words >> word;)
        command.push_back(word);
    const qtest::ProcessResult opened = qtest::Run("chroot", command);
    std::ifstream givenFile(root + given);
    std::string file;
    std::getline(givenFile, file);
    std::filesystem::remove(root + browser);
    std::filesystem::remove(root + given);
    ASSERT_EQ(opened.status, 0) << entry["Exec"] << ": " << opened.err;
    ASSERT_EQ(file, "/usr/share/quorvane/quorvane.html") << "the browser was given another file";

    const qtest::ProcessResult drawn = qtest::Run("node", {kExplorerFileCheck, root + file, kSnapshot}, {}, 120.0);
    EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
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

TEST_F(InstalledPackageTest, TheInstalledReadmesLinksReachInstalledFiles)
{
    // Each relative link of the README, as a reader of /usr/share/doc follows it.
    const std::filesystem::path doc = root + "/usr/share/doc/quorvane";
    std::ifstream in(doc / "README.md");
    ASSERT_TRUE(in) << "no README.md in " << doc;
    const std::string readme{std::istreambuf_iterator<char>(in), {}};
    // A link's target: what follows "](" up to ")", without its "#anchor"; an
    // address with a scheme (https:) is not a file.
    std::size_t links = 0;
    for (std::size_t at = readme.find("]("); at != std::string::npos; at = readme.find("](", at + 2)) {
        const std::size_t end = readme.find(')', at + 2);
        if (end == std::string::npos)
            break;
        const std::string target = readme.substr(at + 2, end - at - 2);
        const std::string file = target.substr(0, target.find('#'));
        if (file.empty() || file.find(':') != std::string::npos)
            continue;
        ++links;
        EXPECT_TRUE(std::filesystem::exists(doc / file)) << file << " is linked but not installed";
    }
    EXPECT_GT(links, 0U) << "no relative link read: the pattern does not match the README's links";
}

}  // namespace
