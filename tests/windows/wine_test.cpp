#include "support/demo_window.h"
#include "support/failure_line.h"
#include "support/png_read.h"
#include "support/scene_oracle.h"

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
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The Windows build, unpacked from its zip as a user gets it, run under Wine.
// QUORVANE_WINDOWS_DIR names the unpacked folder (scripts/checks/windows sets it).

namespace {

const std::string kSnapshot = QUORVANE_SNAPSHOT;
// Opens the explorer's single file in Debian's Chromium and compares its
// picture with the snapshot tool's frames.
const std::string kExplorerFileCheck = QUORVANE_EXPLORER_FILE_CHECK;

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
    EXPECT_TRUE(qtest::FailureReason(result.out, "Init", "\r\n").has_value()) << result.out;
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
    const std::optional<qtest::WindowSize> boxSize = x.SizeOf(box);
    ASSERT_TRUE(boxSize.has_value());
    EXPECT_NE(boxSize->width, 640) << "the demo's window, not a message box";
    ASSERT_TRUE(x.RequestClose(box));
    const qtest::ProcessResult result = launch.Wait(60.0);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // The trace quotes the box's text: MSGBOX_OnInit L"...".
    const std::string traced = "MSGBOX_OnInit L\"";
    const std::size_t text = result.err.find(traced);
    ASSERT_NE(text, std::string::npos) << result.err;
    const std::size_t start = text + traced.size();
    EXPECT_TRUE(
        qtest::FailureReason(result.err.substr(start, result.err.find('"', start) - start), "Init", "").has_value())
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
    EXPECT_EQ(screen.SizeOf(shown), (qtest::WindowSize{1280, 960}));

    // The angle is found from the pixels at the blocks' corners.
    const std::optional<qtest::Shown> found = qtest::AngleShown(screen, shown, 0, 359, EveryOtherPixel);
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
          "message box titled \"Quorvane\"", "1280 x 960", "double-click it", "quorvane.html", "paused", "stepped",
          "matrices"}},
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

// The explorer's single file, beside the program: the same bytes as the
// explorer's build (QUORVANE_EXPLORER_FILE, set by scripts/checks/windows),
// and, opened from the unpacked folder in Debian's Chromium, it draws the
// snapshot tool's frames.
TEST(WindowsZip, CarriesTheExplorersFileWhichDrawsInTheBrowser)
{
    const char* built = std::getenv("QUORVANE_EXPLORER_FILE");
    ASSERT_NE(built, nullptr) << "set QUORVANE_EXPLORER_FILE to the explorer's built quorvane.html";
    const std::string zipped = ReadFile(WindowsDir() + "/quorvane.html");
    ASSERT_FALSE(zipped.empty()) << "no quorvane.html in the zip";
    EXPECT_TRUE(zipped == ReadFile(built)) << "the zip's quorvane.html is not the one " << built << " holds";

    const qtest::ProcessResult drawn =
        qtest::Run("node", {kExplorerFileCheck, WindowsDir() + "/quorvane.html", kSnapshot}, {}, 120.0);
    EXPECT_EQ(drawn.status, 0) << drawn.out << drawn.err;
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

// A little-endian number of `bytes` bytes at `at` in `data`, or none past its end.
std::optional<std::uint32_t> LittleEndian(const std::string& data, std::size_t at, std::size_t bytes)
{
    if (at > data.size() || data.size() - at < bytes)
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = value << 8U | static_cast<unsigned char>(data[at + i]);
    return value;
}

// One image of an icon, as the icon's directory lists it and as its own data holds it.
struct IconImage {
    std::uint32_t listedWidth = 0;
    std::uint32_t listedHeight = 0;
    std::uint32_t listedBits = 0;
    qtest::Image image;
};

// A 32-bit BMP without its file header, as an icon holds it: a 40-byte header,
// then rows from the bottom up, each pixel blue, green, red, alpha. The
// header's height counts the mask that follows the pixels too.
qtest::Image DecodeIconBmp(const std::string& bmp)
{
    qtest::Image image;
    const auto headerSize = LittleEndian(bmp, 0, 4);
    const auto width = LittleEndian(bmp, 4, 4);
    const auto doubleHeight = LittleEndian(bmp, 8, 4);
    const auto bits = LittleEndian(bmp, 14, 2);
    const auto compression = LittleEndian(bmp, 16, 4);
    if (headerSize != 40U || bits != 32U || compression != 0U || !width || !doubleHeight || *width > 256 ||
        *doubleHeight > 512 || *doubleHeight % 2 != 0)
        return image;
    const std::uint32_t height = *doubleHeight / 2;
    if (bmp.size() < 40 + std::size_t{*width} * height * 4)
        return image;
    image.width = *width;
    image.height = height;
    image.argb.resize(std::size_t{*width} * height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < *width; ++x) {
            const std::size_t at = 40 + ((height - 1 - y) * *width + x) * 4;
            const auto byte = [&bmp, at](std::size_t i) {
                return std::uint32_t{static_cast<unsigned char>(bmp[at + i])};
            };
            image.argb[y * *width + x] = byte(3) << 24U | byte(2) << 16U | byte(1) << 8U | byte(0);
        }
    return image;
}

// The images of an .ico file, read from its own directory: a 6-byte head
// (0, type 1, count), then 16 bytes an image (width and height, 0 meaning 256,
// the bits a pixel, the data's size and where it starts). Each image is a PNG
// or a BMP; a PNG is read through `scratch`. Empty when the file is not an icon.
std::vector<IconImage> ReadIco(const std::string& ico, const std::string& scratch)
{
    std::vector<IconImage> images;
    if (LittleEndian(ico, 0, 2) != 0U || LittleEndian(ico, 2, 2) != 1U)
        return images;
    const std::uint32_t count = LittleEndian(ico, 4, 2).value_or(0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        const auto width = LittleEndian(ico, entry, 1);
        const auto height = LittleEndian(ico, entry + 1, 1);
        const auto bits = LittleEndian(ico, entry + 6, 2);
        const auto size = LittleEndian(ico, entry + 8, 4);
        const auto offset = LittleEndian(ico, entry + 12, 4);
        if (!width || !height || !bits || !size || !offset || *offset > ico.size() || ico.size() - *offset < *size)
            return {};
        IconImage image{*width == 0 ? 256U : *width, *height == 0 ? 256U : *height, *bits, {}};
        const std::string data = ico.substr(*offset, *size);
        if (data.rfind("\x89PNG\r\n\x1A\n", 0) == 0) {
            std::ofstream(scratch, std::ios::binary) << data;
            image.image = qtest::ReadPng(scratch);
        } else {
            image.image = DecodeIconBmp(data);
        }
        images.push_back(std::move(image));
    }
    return images;
}

// What a pixel of the icon should look like.
enum class Looks { Transparent, Black, Cyan, Green, Red };

std::ostream& operator<<(std::ostream& os, Looks looks)
{
    const char* const names[] = {"clear", "black", "cyan", "green", "red"};
    return os << names[static_cast<int>(looks)];
}

bool PixelLooks(std::uint32_t argb, Looks looks)
{
    const std::uint32_t alpha = argb >> 24U;
    const std::uint32_t red = (argb >> 16U) & 0xFFU;
    const std::uint32_t green = (argb >> 8U) & 0xFFU;
    const std::uint32_t blue = argb & 0xFFU;
    // A channel that is on; at 16 px a stroke covers three quarters of its pixels.
    const auto on = [](std::uint32_t channel) { return channel >= 160; };
    const auto off = [](std::uint32_t channel) { return channel <= 32; };
    switch (looks) {
    case Looks::Transparent:
        return alpha < 64;  // the rounded corner, partly covered at 16 px
    case Looks::Black:
        return alpha == 255 && off(red) && off(green) && off(blue);
    case Looks::Cyan:
        return alpha == 255 && off(red) && on(green) && on(blue);
    case Looks::Green:
        return alpha == 255 && off(red) && on(green) && off(blue);
    case Looks::Red:
        return alpha == 255 && on(red) && off(green) && off(blue);
    }
    return false;
}

// One image of the icon is square, 32 bits a pixel, as large as the directory
// says, and shows at points of the source image (packaging/icon/quorvane.svg,
// 128 units a side) the colours drawn there: the rounded corners clear, the
// black ground, the cyan, green and red outlines, the right way up.
void ExpectTheSourceImage(const IconImage& each)
{
    EXPECT_EQ(each.listedHeight, each.listedWidth);
    EXPECT_EQ(each.listedBits, 32U);
    ASSERT_EQ(each.image.width, each.listedWidth);
    ASSERT_EQ(each.image.height, each.listedHeight);
    struct Sample {
        double x, y;  // in the source's units
        Looks looks;
    };
    const Sample samples[] = {
        {0.5, 0.5, Looks::Transparent}, {127.5, 127.5, Looks::Transparent}, {64.0, 64.0, Looks::Black},
        {18.0, 30.0, Looks::Cyan},      {94.0, 14.0, Looks::Green},         {18.0, 94.0, Looks::Red},
    };
    for (const Sample& sample : samples) {
        const auto x = static_cast<std::size_t>(sample.x * each.image.width / 128.0);
        const auto y = static_cast<std::size_t>(sample.y * each.image.height / 128.0);
        const std::uint32_t word = each.image.argb[y * each.image.width + x];
        EXPECT_TRUE(PixelLooks(word, sample.looks))
            << "pixel (" << x << ", " << y << ") is 0x" << std::hex << word << ", not " << sample.looks;
    }
}

// Its icon, as Explorer reads it: the sizes from the icon's own directory,
// each image checked at fixed points. The images are not compared with a
// render of the source, which is how the build makes them.
TEST(WindowsExe, CarriesTheIconAtFourSizes)
{
    char pattern[] = "/tmp/quorvane-icon-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string ico = dir + "/group.ico";
    const qtest::ProcessResult group =
        qtest::Run("wrestool", {"--extract", "--type=14", "--output=" + ico, WindowsDir() + "/quorvane.exe"});
    ASSERT_EQ(group.status, 0) << group.err;
    const std::vector<IconImage> images = ReadIco(ReadFile(ico), dir + "/image.png");
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);

    std::vector<std::uint32_t> sizes;
    for (const IconImage& each : images) {
        SCOPED_TRACE("the " + std::to_string(each.listedWidth) + " px image");
        sizes.push_back(each.listedWidth);
        ExpectTheSourceImage(each);
    }
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{16, 32, 48, 256}));
}

}  // namespace
