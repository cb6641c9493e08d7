#include "platform/sdl.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace {

// Each tested wrapper, made to fail by SDL itself, must print exactly one line
// on standard output and exit with status 1, leaving SDL running.

void ReportWhetherSdlRuns()
{
    std::fprintf(stderr, "%s", SDL_WasInit(SDL_INIT_VIDEO) != 0 ? "[sdl running at exit]" : "[sdl down at exit]");
}

// Starts SDL on the dummy driver in the child, with an at-exit probe.
void StartSdl()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::_Exit(90);
    std::atexit(ReportWhetherSdlRuns);
}

struct FailureCase {
    const char* name;
    std::function<void()> call;
    std::string expectedLine;
    bool sdlStarted;
};

// A case reads as its name in test listings and failure messages.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailTest, PrintsOneLineAndExitsWithStatusOne)
{
    const FailureCase& c = GetParam();
    const qtest::ProcessResult result = qtest::RunInChild([&c] {
        c.call();
        std::fprintf(stdout, "[returned]");
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, c.expectedLine);
    if (c.sdlStarted) {
        EXPECT_EQ(result.err, "[sdl running at exit]");
    }
}

SDL_Renderer* const kNoRenderer = nullptr;
SDL_Texture* const kNoTexture = nullptr;

INSTANTIATE_TEST_SUITE_P(
    EveryTestedWrapper, FailTest,
    ::testing::Values(FailureCase{"Init",
                                  [] {
                                      setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
                                      g_sdl.Init(SDL_INIT_VIDEO);
                                  },
                                  "Error in CSDL::Init : no-such-driver not available\n", false},
                      FailureCase{"CreateWindow",
                                  [] {
                                      StartSdl();
                                      (void)g_sdl.CreateWindow("x", 0, 0, 100000, 100000, SDL_WINDOW_SHOWN);
                                  },
                                  "Error in CSDL::CreateWindow : Window is too large.\n", true},
                      FailureCase{"CreateRenderer",
                                  [] {
                                      StartSdl();
                                      (void)g_sdl.CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED);
                                  },
                                  "Error in CSDL::CreateRenderer : Parameter 'window' is invalid\n", true},
                      FailureCase{"SetRenderDrawColor",
                                  [] {
                                      StartSdl();
                                      g_sdl.SetRenderDrawColor(kNoRenderer, 1, 2, 3, 4);
                                  },
                                  "Error in CSDL::SetRenderDrawColor : Parameter 'renderer' is invalid\n", true},
                      FailureCase{"RenderClear",
                                  [] {
                                      StartSdl();
                                      g_sdl.RenderClear(kNoRenderer);
                                  },
                                  "Error in CSDL::RenderClear : Parameter 'renderer' is invalid\n", true},
                      FailureCase{"CreateTexture",
                                  [] {
                                      StartSdl();
                                      (void)g_sdl.CreateTexture(kNoRenderer, SDL_PIXELFORMAT_ARGB8888,
                                                                SDL_TEXTUREACCESS_STATIC, 4, 4);
                                  },
                                  "Error in CSDL::CreateTexture : Parameter 'renderer' is invalid\n", true},
                      FailureCase{"UpdateTexture",
                                  [] {
                                      StartSdl();
                                      const Uint32 pixel = 0;
                                      g_sdl.UpdateTexture(kNoTexture, nullptr, &pixel, 4);
                                  },
                                  "Error in CSDL::UpdateTexture : Parameter 'texture' is invalid\n", true},
                      FailureCase{"RenderCopy",
                                  [] {
                                      StartSdl();
                                      g_sdl.RenderCopy(kNoRenderer, kNoTexture, nullptr, nullptr);
                                  },
                                  "Error in CSDL::RenderCopy : Parameter 'renderer' is invalid\n", true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

}  // namespace
