#include "app/demo_window.h"
#include "app/scene_oracle.h"
#include "support/png_read.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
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
        for (const std::string& each : {prefix, HighDpiPrefix()}) {
            (void)qtest::Run("wineserver", {"-k"}, WineEnvironment({"WINEPREFIX=" + each}));
            std::error_code ignored;
            std::filesystem::remove_all(each, ignored);
        }
    }
    // The prefix of the test at 192 DPI: a copy of the suite's with its own registry.
    static std::string HighDpiPrefix() { return prefix + "-192dpi"; }

    void SetUp() override
    {
        DemoWindowTest::SetUp();
        const char* dir = std::getenv("QUORVANE_WINDOWS_DIR");
        ASSERT_NE(dir, nullptr) << "set QUORVANE_WINDOWS_DIR to the unpacked Windows zip";
        exe = std::string(dir) + "/quorvane.exe";
        ASSERT_FALSE(prefix.empty()) << "could not make a Wine prefix";
    }

    // Quiet, and without the Mono and Gecko installers a new prefix would offer;
    // the caller's settings come last, so they win.
    static std::vector<std::string> WineEnvironment(std::vector<std::string> settings)
    {
        settings.insert(settings.begin(),
                        {"WINEPREFIX=" + prefix, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml="});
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

// With its output redirected, a failure writes only the line: no message box
// (which would keep the program waiting until it is closed).
TEST_F(WineTest, FailureWithOutputRedirectedWritesOnlyTheLine)
{
    const qtest::ProcessResult result = qtest::Run(
        "wine", {exe}, WineEnvironment({x.Env(), "SDL_VIDEODRIVER=no-such-driver", "WINEDEBUG=-all,+msgbox"}));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    // Windows ends the line with CR LF.
    EXPECT_EQ(result.out, "Error in CSDL::Init : no-such-driver not available\r\n");
    EXPECT_EQ(result.err.find("msgbox"), std::string::npos) << result.err;
}

// Started the way Explorer starts it, the program's standard output reaches
// nobody: the same text shows in a message box titled "Quorvane" (Wine's
// message box trace gives the text), and closing it ends the program with
// status 1.
TEST_F(WineTest, FailureWithNowhereToWriteShowsTheLineInAMessageBox)
{
    qtest::Process launch("wine", {"start", "/wait", "/unix", exe},
                          WineEnvironment({x.Env(), "SDL_VIDEODRIVER=nope", "WINEDEBUG=-all,+msgbox"}));
    const std::string box = x.FindWindow("Quorvane", 60.0);
    ASSERT_FALSE(box.empty()) << "no window titled Quorvane";
    const qtest::ProcessResult info = qtest::Run("xwininfo", {"-id", box}, {x.Env()});
    EXPECT_EQ(info.out.find("Width: 640\n"), std::string::npos) << "the demo's window, not a message box";
    ASSERT_TRUE(x.RequestClose(box));
    const qtest::ProcessResult result = launch.Wait(60.0);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("MSGBOX_OnInit L\"Error in CSDL::Init : nope not available\""), std::string::npos)
        << result.err;
}

// The 640 x 480 RGB frame made of every other pixel of every other row of a
// 1280 x 960 one.
std::string EveryOtherPixel(const std::string& rgb)
{
    std::string half;
    if (rgb.size() != std::size_t{1280} * 960 * 3)
        return half;
    for (std::size_t y = 0; y < 960; y += 2)
        for (std::size_t x = 0; x < 1280; x += 2)
            half.append(rgb, (y * 1280 + x) * 3, 3);
    return half;
}

// A 640 x 480 frame with each pixel repeated into a 2 x 2 block, as 1280 x 960 packed RGB.
std::string TwiceAsLarge(const std::vector<std::uint32_t>& argb)
{
    std::string rgb;
    if (argb.size() != std::size_t{640} * 480)
        return rgb;
    for (std::size_t y = 0; y < 960; ++y)
        for (std::size_t x = 0; x < 1280; ++x) {
            const std::uint32_t word = argb[(y / 2) * 640 + x / 2];
            rgb.push_back(static_cast<char>((word >> 16U) & 0xFFU));
            rgb.push_back(static_cast<char>((word >> 8U) & 0xFFU));
            rgb.push_back(static_cast<char>(word & 0xFFU));
        }
    return rgb;
}

// At 200 % display scaling (192 DPI, set in a Wine prefix of its own) the
// window keeps its size on screen, 1280 x 960 pixels, and shows the native
// snapshot's frame with each pixel repeated into a sharp 2 x 2 block.
TEST_F(WineTest, At192DpiShowsTheNativeFrameInSharpTwoByTwoBlocks)
{
    const std::string highDpi = HighDpiPrefix();
    const qtest::XServer screen("1600x1200x24");  // room for the 1280 x 960 window
    ASSERT_TRUE(screen.Ok());
    // The registry reaches the disk when the suite's wineserver ends.
    (void)qtest::Run("wineserver", {"-w"}, WineEnvironment({}));
    std::filesystem::copy(prefix, highDpi,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    const std::vector<std::string> env = WineEnvironment({screen.Env(), "WINEPREFIX=" + highDpi});
    ASSERT_EQ(qtest::Run("wine",
                         {"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                          "192", "/f"},
                         env)
                  .status,
              0);
    (void)qtest::Run("wineserver", {"-w"}, env);  // every later process starts at 192 DPI

    qtest::Process demo("wine", {exe}, env);
    const std::string shown = screen.FindWindow("Quorvane", 60.0);
    ASSERT_FALSE(shown.empty()) << "no window titled Quorvane";
    const qtest::ProcessResult info = qtest::Run("xwininfo", {"-id", shown}, {screen.Env()});
    EXPECT_NE(info.out.find("Width: 1280\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Height: 960\n"), std::string::npos) << info.out;

    // The angle is found from the pixels at the blocks' corners.
    const std::optional<Shown> found = AngleShownOn(screen, shown, 0, 359, EveryOtherPixel);
    ASSERT_TRUE(found.has_value()) << "the window does not show a frame of the scene at twice its size";
    const std::string png = "/tmp/quorvane-wine-192dpi-" + std::to_string(demo.Pid()) + ".png";
    ASSERT_EQ(qtest::Run(kSnapshot, {std::to_string(found->degrees), png}).status, 0);
    const qtest::Image snapshot = qtest::ReadPng(png);
    std::remove(png.c_str());
    EXPECT_TRUE(found->rgb == TwiceAsLarge(snapshot.argb))
        << "not the snapshot of " << found->degrees << " in 2 x 2 blocks";

    ASSERT_TRUE(screen.RequestClose(shown));
    ExpectCleanEnd(demo);
}

// The unpacked folder, from QUORVANE_WINDOWS_DIR.
std::string WindowsDir()
{
    const char* dir = std::getenv("QUORVANE_WINDOWS_DIR");
    return dir == nullptr ? std::string() : std::string(dir);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The runs of printable ASCII in UTF-16LE data, in order: the keys and values
// of version information, between the binary lengths and padding.
std::vector<std::string> Utf16Words(const std::string& data)
{
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
        const auto low = static_cast<unsigned char>(data[i]);
        const auto high = static_cast<unsigned char>(data[i + 1]);
        if (high == 0 && low >= 0x20 && low < 0x7F)
            words.back().push_back(static_cast<char>(low));
        else if (!words.back().empty())
            words.emplace_back();
    }
    return words;
}

// The value that follows `key` in version information, or "".
std::string VersionValue(const std::vector<std::string>& words, const std::string& key)
{
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == key)
            return words[i + 1];
    return "";
}

// What the zip's text files must say, each with Windows line endings so that
// Notepad shows their lines.
TEST(WindowsZip, TextFilesSayWhatTheyMustWithWindowsLineEndings)
{
    struct Says {
        const char* file;
        std::vector<const char*> texts;
    };
    const std::vector<Says> table = {
        {"LICENSE.txt", {"MIT License", "Copyright (c) 2026 the Quorvane authors"}},
        {"README.txt",
         {"SmartScreen", "Run anyway", "MIT licence", "Error in CSDL::<step> : <reason>",
          "message box titled \"Quorvane\"", "1280 x 960"}},
        // The notices of the SDL parts linked in beyond SDL's own zlib text.
        {"LICENSE-SDL.txt",
         {"zlib", "Sun Microsystems", "src/stdlib/SDL_qsort.c", "src/render/SDL_yuv_sw.c", "Adrien Descamps",
          "Andreas Schiffler"}},
        {"LICENSE-mingw-w64.txt", {"mingw-w64"}},
        {"LICENSE-gcc-runtime.txt", {"GCC RUNTIME LIBRARY EXCEPTION"}},
    };
    for (const Says& says : table) {
        SCOPED_TRACE(says.file);
        const std::string text = ReadFile(WindowsDir() + "/" + says.file);
        ASSERT_FALSE(text.empty());
        for (const char* wanted : says.texts)
            EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
        bool bareLineFeed = false;
        for (std::size_t i = 0; i < text.size(); ++i)
            bareLineFeed = bareLineFeed || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
        EXPECT_FALSE(bareLineFeed) << "a line ends without CR";
        EXPECT_EQ(text.back(), '\n');
    }
}

// quorvane.exe's Properties page: the product name, the project's version and
// the licence's copyright line.
TEST(WindowsExe, CarriesVersionInformation)
{
    const std::string exe = WindowsDir() + "/quorvane.exe";
    const qtest::ProcessResult version = qtest::Run("wrestool", {"--extract", "--raw", "--type=16", exe});
    ASSERT_EQ(version.status, 0) << version.err;
    const std::vector<std::string> words = Utf16Words(version.out);
    EXPECT_EQ(VersionValue(words, "ProductName"), "Quorvane");
    EXPECT_EQ(VersionValue(words, "FileDescription"), "Quorvane: the order of rotation and translation");
    EXPECT_EQ(VersionValue(words, "ProductVersion"), QUORVANE_VERSION);
    EXPECT_EQ(VersionValue(words, "FileVersion"), QUORVANE_VERSION);
    std::istringstream licence(ReadFile(WindowsDir() + "/LICENSE.txt"));
    std::string copyright;
    while (std::getline(licence, copyright) && copyright.rfind("Copyright ", 0) != 0) {}
    if (!copyright.empty() && copyright.back() == '\r')
        copyright.pop_back();
    ASSERT_EQ(copyright.rfind("Copyright ", 0), 0U) << "no copyright line in LICENSE.txt";
    EXPECT_EQ(VersionValue(words, "LegalCopyright"), copyright);
}

// Its icon: the source image, rendered at 16, 32, 48 and 256 px.
TEST(WindowsExe, CarriesTheIconAtFourSizes)
{
    char pattern[] = "/tmp/quorvane-icon-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string ico = dir + "/group.ico";
    const qtest::ProcessResult group =
        qtest::Run("wrestool", {"--extract", "--type=14", "--output=" + ico, WindowsDir() + "/quorvane.exe"});
    ASSERT_EQ(group.status, 0) << group.err;
    const qtest::ProcessResult listed = qtest::Run("icotool", {"--list", ico});
    EXPECT_EQ(listed.out, "--icon --index=1 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
                          "--icon --index=2 --width=32 --height=32 --bit-depth=32 --palette-size=0\n"
                          "--icon --index=3 --width=48 --height=48 --bit-depth=32 --palette-size=0\n"
                          "--icon --index=4 --width=256 --height=256 --bit-depth=32 --palette-size=0\n");
    const std::string carried = dir + "/carried.png";
    const std::string drawn = dir + "/drawn.png";
    for (const int size : {16, 32, 48, 256}) {
        const std::string side = std::to_string(size);
        ASSERT_EQ(qtest::Run("icotool", {"--extract", "--width=" + side, "--output=" + carried, ico}).status, 0);
        ASSERT_EQ(
            qtest::Run("rsvg-convert", {"--width=" + side, "--height=" + side, "--output=" + drawn, QUORVANE_ICON_SVG})
                .status,
            0);
        const qtest::Image a = qtest::ReadPng(carried);
        const qtest::Image b = qtest::ReadPng(drawn);
        EXPECT_EQ(a.width, static_cast<std::uint32_t>(size));
        EXPECT_TRUE(!a.argb.empty() && a.argb == b.argb) << "the " << side << " px icon is not the source image";
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
