#include "display/screen.h"
#include "geometry/points.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
int destroyTextureCalls = 0;
}  // namespace

// Counts the program's texture releases. Defined in the test executable, this
// takes the place of SDL's export for the program's calls and passes them on;
// SDL's own internal calls do not come through here.
extern "C" void SDL_DestroyTexture(SDL_Texture* texture)
{
    ++destroyTextureCalls;
    static const auto real = reinterpret_cast<void (*)(SDL_Texture*)>(dlsym(RTLD_NEXT, "SDL_DestroyTexture"));
    real(texture);
}

namespace {

// The screen on SDL's dummy video driver and software renderer: real SDL
// objects, no display.
class ScreenTest : public ::testing::Test {
protected:
    static constexpr std::int32_t kWidth = 640;
    static constexpr std::int32_t kHeight = 480;

    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        screen.Init("test", kWidth, kHeight);
    }
    void TearDown() override
    {
        if (screen.renderer != nullptr)
            screen.Close();
    }

    // Every word of the buffer equals `word`.
    [[nodiscard]] ::testing::AssertionResult AllWords(std::uint32_t word) const
    {
        for (std::int32_t i = 0; i < kWidth * kHeight; ++i)
            if (screen.pixels[i].Word() != word)
                return ::testing::AssertionFailure() << "word " << i << " is 0x" << std::hex << screen.pixels[i].Word();
        return ::testing::AssertionSuccess();
    }

    CScreen screen;
};

TEST_F(ScreenTest, NewBufferIsAllZeroWords)
{
    screen.CreateBuffer();
    ASSERT_NE(screen.pixels, nullptr);
    EXPECT_TRUE(AllWords(0x00000000U));
}

TEST_F(ScreenTest, ClearFillsEveryWordWithOpaqueBlack)
{
    screen.CreateBuffer();
    screen.SetPixel(5, 5, CColor(1, 2, 3, 4));
    screen.Clear(CColor(0, 0, 0, 255));
    EXPECT_TRUE(AllWords(0xFF000000U));
    screen.Clear(CColor(0x12, 0x34, 0x56, 0x78));
    EXPECT_TRUE(AllWords(0x78123456U));
}

TEST_F(ScreenTest, IndexSetPixelAndGetPixelAgree)
{
    screen.CreateBuffer();
    const CColor c(10, 20, 30, 40);
    EXPECT_EQ(screen.Index(3, 2), 2 * kWidth + 3);
    screen.SetPixel(3, 2, c);
    EXPECT_EQ(screen.pixels[2 * kWidth + 3], c);
    EXPECT_EQ(screen.GetPixel(3, 2), c);
    screen.SetPixel(kWidth - 1, kHeight - 1, c);
    EXPECT_EQ(screen.pixels[kWidth * kHeight - 1], c);
}

TEST_F(ScreenTest, OutsideCoordinatesTouchNothing)
{
    screen.CreateBuffer();
    struct At {
        std::int32_t x;
        std::int32_t y;
    };
    const At outside[] = {
        {-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {kWidth, -1}};
    for (const At& at : outside) {
        SCOPED_TRACE(::testing::Message() << "(" << at.x << ", " << at.y << ")");
        EXPECT_EQ(screen.Index(at.x, at.y), -1);
        screen.SetPixel(at.x, at.y, CColor(1, 2, 3, 4));
        EXPECT_EQ(screen.GetPixel(at.x, at.y).Word(), 0U);
    }
    EXPECT_TRUE(AllWords(0x00000000U));
}

// The screen's line draws on its buffer the pixels it draws on any canvas.
TEST_F(ScreenTest, LineDrawsOnTheBuffer)
{
    screen.CreateBuffer();
    screen.Clear(CColor(0, 0, 0, 255));
    screen.DrawLine(0, 0, 6, 2, CColor(0xFFFFFFFFU));
    for (const auto& [x, y] :
         std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}})
        EXPECT_EQ(screen.pixels[y * kWidth + x].Word(), 0xFFFFFFFFU) << x << ", " << y;
    EXPECT_EQ(screen.pixels[kWidth].Word(), 0xFF000000U);  // (0, 1), beside the line
}

// The demo's outline on g_screen is the same outline on a canvas: about the
// centre, through the screen's buffer.
TEST(DemoScreen, OutlineIsTheCanvasOutlineOnItsBuffer)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    constexpr std::int32_t kWidth = 640;
    constexpr std::int32_t kHeight = 480;
    g_screen.Init("outline", kWidth, kHeight);
    g_screen.CreateBuffer();
    const CVec2 model[] = {{-20.0F, 20.0F}, {-20.0F, -20.0F}, {30.0F, 20.0F}};
    std::vector<CColor> expected(static_cast<std::size_t>(kWidth) * kHeight, CColor(0U));
    DrawPolygon(CCanvas{expected.data(), kWidth, kHeight}, model, 3, CColor(0xFFFF0000U));
    DrawPolygon(model, 3, CColor(0xFFFF0000U));
    EXPECT_EQ(g_screen.GetPixel(300, 260).Word(), 0xFFFF0000U);  // the model's first corner
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), g_screen.pixels));
    g_screen.Close();
}

TEST_F(ScreenTest, WithoutBufferClearGoesThroughTheRenderer)
{
    screen.Clear(CColor(0x11, 0x22, 0x33, 0xFF));
    EXPECT_EQ(screen.pixels, nullptr);
    std::vector<std::uint32_t> readBack(static_cast<std::size_t>(kWidth) * kHeight);
    ASSERT_EQ(SDL_RenderReadPixels(screen.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack.data(), kWidth * 4), 0)
        << SDL_GetError();
    for (const std::uint32_t word : readBack)
        ASSERT_EQ(word, 0xFF112233U);
    // With no buffer the pixel operations have nothing to write to.
    screen.SetPixel(1, 1, CColor(1, 2, 3, 4));
    EXPECT_EQ(screen.GetPixel(1, 1).Word(), 0U);
}

TEST_F(ScreenTest, PresentUploadsTheBuffer)
{
    screen.CreateBuffer();
    screen.Clear(CColor(0, 0, 0, 255));
    screen.SetPixel(7, 3, CColor(0xAB, 0xCD, 0xEF, 0xFF));
    screen.Present();
    // The software renderer draws into the window surface, which Present shows.
    SDL_Surface* shown = SDL_GetWindowSurface(screen.window);
    ASSERT_NE(shown, nullptr) << SDL_GetError();
    std::vector<std::uint32_t> readBack(static_cast<std::size_t>(kWidth) * kHeight);
    ASSERT_EQ(SDL_ConvertPixels(kWidth, kHeight, shown->format->format, shown->pixels, shown->pitch,
                                SDL_PIXELFORMAT_ARGB8888, readBack.data(), kWidth * 4),
              0);
    EXPECT_EQ(readBack[3 * kWidth + 7] & 0xFFFFFFU, 0xABCDEFU);
    EXPECT_EQ(readBack[3 * kWidth + 8] & 0xFFFFFFU, 0U);
}

TEST_F(ScreenTest, CloseWithoutBufferTouchesNoTexture)
{
    destroyTextureCalls = 0;
    screen.Close();
    EXPECT_EQ(destroyTextureCalls, 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
    EXPECT_EQ(screen.renderer, nullptr);
    EXPECT_EQ(screen.window, nullptr);
}

TEST_F(ScreenTest, CloseReleasesTheBuffer)
{
    screen.CreateBuffer();
    destroyTextureCalls = 0;
    screen.Close();
    EXPECT_EQ(destroyTextureCalls, 1);
    EXPECT_EQ(screen.pixels, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0U);
}

}  // namespace
