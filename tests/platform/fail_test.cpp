/*
 * Makes each wrapper fail in a child process, because a wrapper that behaves as tested ends its
 * process and would take the test program with it. The child registers an exit handler, makes the
 * call and prints a marker if the call comes back. The parent then compares two streams: the
 * reason cut out of standard output, and the error the handler wrote to standard error. Both come
 * from the same child, so the test holds no SDL message text of its own.
 */
#include "platform/sdl.h"
#include "support/failure_line.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Each tested wrapper, made to fail by SDL itself, must print exactly one line
// on standard output, "Error in CSDL::<step> : " and SDL's reason for the
// failure, and exit with status 1, leaving SDL running.

// Tells on standard error, as the child ends, whether SDL still runs and the
// error SDL holds then: the reason the line must carry.
void ReportAtExit()
{
    // No newline follows the error, so the text from the marker to the end can be compared as a
    // whole with the reason.
    std::fprintf(stderr, "[at exit] sdl %s, error: %s", SDL_WasInit(SDL_INIT_VIDEO) != 0 ? "running" : "down",
                 SDL_GetError());
}

// Starts SDL on the dummy driver in the child.
void StartSdl()
{
    // SDL reads the driver hint inside SDL_Init, so it has to be set first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // _Exit skips the atexit handlers: a failed start ends with status 90 and no "[at exit]" text,
    // and cannot pass for the wrapper's own exit with status 1.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        std::_Exit(90);
}

struct FailureCase {
    // Used twice: as the step expected in the failure line and as the test's name suffix, so it
    // must be made of characters that gtest allows in names.
    const char* name;
    std::function<void()> call;
    bool sdlStarted;
};

// A case reads as its name in test listings and failure messages.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailTest, PrintsOneLineAndExitsWithStatusOne)
{
    const FailureCase& c = GetParam();
    const qtest::ProcessResult result = qtest::RunInChild([&c] {
        // Registered before the call, since the exit happens inside it.
        std::atexit(ReportAtExit);
        c.call();
        std::fprintf(stdout, "[returned]");
    });
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    const std::optional<std::string> reason = qtest::FailureReason(result.out, c.name);
    ASSERT_TRUE(reason.has_value()) << "not the failure line of CSDL::" << c.name << ": " << result.out;
    // find gives npos when the marker is absent; min cuts that down to the length, so substr
    // yields an empty string instead of throwing.
    const std::string atExit = result.err.substr(std::min(result.err.find("[at exit] "), result.err.size()));
    const std::string sdlState = c.sdlStarted ? "[at exit] sdl running, error: " : "[at exit] sdl down, error: ";
    EXPECT_EQ(atExit, sdlState + *reason) << "the reason is not SDL's error, or SDL was stopped";
}

// SDL checks its handles, so a null one gives a genuine SDL error without a window or renderer
// having to exist.
SDL_Renderer* const kNoRenderer = nullptr;
SDL_Texture* const kNoTexture = nullptr;

INSTANTIATE_TEST_SUITE_P(
    EveryTestedWrapper, FailTest,
    ::testing::Values(FailureCase{"Init",
                                  [] {
                                      // The 1 overwrites a value already in the environment.
                                      // StartSdl is left out here because starting SDL is the step
                                      // that must fail.
                                      setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
                                      g_sdl.Init(SDL_INIT_VIDEO);
                                  },
                                  false},
                      FailureCase{"CreateWindow",
                                  [] {
                                      // SDL must be up first, so that the failure comes from the
                                      // window size, which is beyond what SDL accepts.
                                      StartSdl();
                                      (void)g_sdl.CreateWindow("x", 0, 0, 100000, 100000, SDL_WINDOW_SHOWN);
                                  },
                                  true},
                      FailureCase{"CreateRenderer",
                                  [] {
                                      StartSdl();
                                      (void)g_sdl.CreateRenderer(nullptr, -1, SDL_RENDERER_ACCELERATED);
                                  },
                                  true},
                      FailureCase{"SetRenderDrawColor",
                                  [] {
                                      StartSdl();
                                      g_sdl.SetRenderDrawColor(kNoRenderer, 1, 2, 3, 4);
                                  },
                                  true},
                      FailureCase{"RenderClear",
                                  [] {
                                      StartSdl();
                                      g_sdl.RenderClear(kNoRenderer);
                                  },
                                  true},
                      FailureCase{"CreateTexture",
                                  [] {
                                      StartSdl();
                                      (void)g_sdl.CreateTexture(kNoRenderer, SDL_PIXELFORMAT_ARGB8888,
                                                                SDL_TEXTUREACCESS_STATIC, 4, 4);
                                  },
                                  true},
                      FailureCase{"UpdateTexture",
                                  [] {
                                      StartSdl();
                                      // A valid pixel and a pitch of 4 bytes leave the null
                                      // texture as the one bad argument.
                                      const Uint32 pixel = 0;
                                      g_sdl.UpdateTexture(kNoTexture, nullptr, &pixel, 4);
                                  },
                                  true},
                      FailureCase{"RenderCopy",
                                  [] {
                                      StartSdl();
                                      g_sdl.RenderCopy(kNoRenderer, kNoTexture, nullptr, nullptr);
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

}  // namespace
