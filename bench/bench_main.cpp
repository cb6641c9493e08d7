#include "app/scene.h"
#include "display/line_walk.h"
#include "display/pixel_buffer.h"
#include "explorer/picture.h"
#include "geometry/chain_parse.h"
#include "line_sets.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// The program's own drawing beside the memory limit and SDL's software
// renderer, measured in one run. The program's code draws on a buffer of the
// window's size: no window, no SDL video.

namespace {

constexpr std::int32_t kWidth = CScene::kWidth;
constexpr std::int32_t kHeight = CScene::kHeight;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;
constexpr std::int64_t kFrameBytes = static_cast<std::int64_t>(kPixels) * 4;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000U;
constexpr CColor kInk(0, 255, 0, 255);

// The buffer the program's code draws on, as the demo's window buffer is.
CCanvas Frame()
{
    static const CPixelBuffer frame(kWidth, kHeight);
    return frame.Canvas();
}

// Pixels a set of lines sets inside the window.
std::int64_t PixelsSet(const std::vector<BenchLine>& lines)
{
    // PlanLine clips to the window, so a line that runs far outside adds just its inside pixels,
    // the same number that DrawLine sets.
    std::int64_t total = 0;
    for (const BenchLine& l : lines)
        total += PlanLine(l.x0, l.y0, l.x1, l.y1, kWidth, kHeight).count;
    return total;
}

void BM_Clear(benchmark::State& state)
{
    for (auto _ : state) {
        Frame().Clear(CScene::kBackground);
        benchmark::DoNotOptimize(Frame().pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void BM_ClearBaselineFill(benchmark::State& state)
{
    std::vector<std::uint32_t> buffer(kPixels);
    for (auto _ : state) {
        std::fill_n(buffer.data(), kPixels, kOpaqueBlack);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

// A surface over a buffer of the window's size, in the screen's format.
struct Surface {
    Surface()
        : pixels(kPixels),
          surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kWidth * 4,
                                                     SDL_PIXELFORMAT_ARGB8888))
    {}
    ~Surface() { SDL_FreeSurface(surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // Declared before surface because members initialise in declaration order and the surface
    // borrows this storage: SDL neither copies nor frees it, so it must also outlive the surface.
    std::vector<std::uint32_t> pixels;
    SDL_Surface* surface;
};

void BM_ClearSdlFillRect(benchmark::State& state)
{
    Surface target;
    for (auto _ : state) {
        SDL_FillRect(target.surface, nullptr, kOpaqueBlack);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}

void DrawLines(benchmark::State& state, const std::vector<BenchLine>& lines)
{
    const CCanvas frame = Frame();
    for (auto _ : state) {
        for (const BenchLine& l : lines)
            frame.DrawLine(l.x0, l.y0, l.x1, l.y1, kInk);
        benchmark::DoNotOptimize(Frame().pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * PixelsSet(lines));
}

void BM_DrawLine(benchmark::State& state) { DrawLines(state, InsideLines(kWidth, kHeight)); }

void BM_DrawLineClipped(benchmark::State& state) { DrawLines(state, FarLines(kWidth, kHeight)); }

void BM_DrawLineSdl(benchmark::State& state)
{
    Surface target;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.surface);
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // Plain overwriting, as DrawLine does, so no blending cost enters the comparison.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, kInk.r, kInk.g, kInk.b, kInk.a);
    const std::vector<BenchLine> lines = InsideLines(kWidth, kHeight);
    for (auto _ : state) {
        for (const BenchLine& l : lines)
            SDL_RenderDrawLine(renderer, l.x0, l.y0, l.x1, l.y1);
        // SDL may queue draw calls; the flush makes them reach the surface within the iteration
        // being timed.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(target.pixels.data());
        benchmark::ClobberMemory();
    }
    // The renderer draws into target's surface, so it must go before target's destructor frees
    // that surface.
    SDL_DestroyRenderer(renderer);
    state.SetItemsProcessed(state.iterations() * PixelsSet(lines));
}

void BM_FrameStep(benchmark::State& state)
{
    CScene scene;
    for (auto _ : state) {
        Frame().Clear(CScene::kBackground);
        scene.Step(Frame());
        if (scene.degrees >= 360.0F)
            scene.degrees = 0.0F;
        benchmark::DoNotOptimize(Frame().pixels);
        benchmark::ClobberMemory();
    }
}

// The explorer's picture a frame of the page draws: with no chain, the
// scene's two copies; with a chain of four steps that differ at every order,
// its 24 copies, their orders grouped again at each draw as the picture does.
void DrawPictures(benchmark::State& state, const std::optional<CChain>& chain)
{
    CExplorerPicture picture;
    picture.chain = chain;
    for (auto _ : state) {
        picture.Draw(Frame());
        picture.scene.Advance();
        if (picture.scene.degrees >= 360.0F)
            picture.scene.degrees = 0.0F;
        benchmark::DoNotOptimize(Frame().pixels);
        benchmark::ClobberMemory();
    }
}

void BM_PictureTwoCopies(benchmark::State& state) { DrawPictures(state, std::nullopt); }

void BM_PictureChainOf24Copies(benchmark::State& state)
{
    DrawPictures(state, ParseChain("translate(100,0) rotate(theta) scale(2,1) rotate(30,5,5)").chain);
}

}  // namespace

BENCHMARK(BM_Clear);
BENCHMARK(BM_ClearBaselineFill);
BENCHMARK(BM_ClearSdlFillRect);
BENCHMARK(BM_DrawLine);
BENCHMARK(BM_DrawLineSdl);
BENCHMARK(BM_DrawLineClipped);
BENCHMARK(BM_FrameStep);
BENCHMARK(BM_PictureTwoCopies);
BENCHMARK(BM_PictureChainOf24Copies);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
