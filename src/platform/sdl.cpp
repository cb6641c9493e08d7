#include "platform/sdl.h"

#include "platform/failure_notice.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

CSDL g_sdl;

namespace {

// The video drivers that open no window anywhere.
[[nodiscard]] bool ShowsNoWindow(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

void CSDL::Init(Uint32 flags) const
{
    if (SDL_Init(flags) != 0)
        Fail("CSDL::Init");
    // With no display to talk to, SDL falls back to a driver that shows nothing,
    // and the demo would run unseen until killed. Only a driver the user named
    // (SDL_VIDEODRIVER) may be one of those; an empty value names none, and SDL
    // then picks as if it were unset.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool named = chosen != nullptr && chosen[0] != '\0';
    if ((flags & SDL_INIT_VIDEO) != 0 && !named && ShowsNoWindow(SDL_GetCurrentVideoDriver())) {
        SDL_SetError("No available video device");
        Fail("CSDL::Init");
    }
}

SDL_Window* CSDL::CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) const
{
    SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags);
    if (window == nullptr)
        Fail("CSDL::CreateWindow");
    return window;
}

void CSDL::DestroyWindow(SDL_Window* window) const { SDL_DestroyWindow(window); }

SDL_Renderer* CSDL::CreateRenderer(SDL_Window* window, int index, Uint32 flags) const
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, index, flags);
    if (renderer == nullptr)
        Fail("CSDL::CreateRenderer");
    return renderer;
}

void CSDL::DestroyRenderer(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

void CSDL::Quit() const { SDL_Quit(); }

void CSDL::Delay(Uint32 ms) const { SDL_Delay(ms); }

int CSDL::PollEvent(SDL_Event* event) const { return SDL_PollEvent(event); }

void CSDL::SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const
{
    if (SDL_SetRenderDrawColor(renderer, r, g, b, a) != 0)
        Fail("CSDL::SetRenderDrawColor");
}

void CSDL::RenderClear(SDL_Renderer* renderer) const
{
    if (SDL_RenderClear(renderer) != 0)
        Fail("CSDL::RenderClear");
}

void CSDL::RenderPresent(SDL_Renderer* renderer) const { SDL_RenderPresent(renderer); }

SDL_Texture* CSDL::CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) const
{
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, w, h);
    if (texture == nullptr)
        Fail("CSDL::CreateTexture");
    return texture;
}

void CSDL::UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) const
{
    if (SDL_UpdateTexture(texture, rect, pixels, pitch) != 0)
        Fail("CSDL::UpdateTexture");
}

void CSDL::DestroyTexture(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

void CSDL::RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_Rect* target) const
{
    if (SDL_RenderCopy(renderer, texture, source, target) != 0)
        Fail("CSDL::RenderCopy");
}

Uint64 CSDL::GetPerformanceCounter() const { return SDL_GetPerformanceCounter(); }

Uint64 CSDL::GetPerformanceFrequency() const { return SDL_GetPerformanceFrequency(); }

void CSDL::Fail(const char* label) const
{
    // Take the error text before printing: stdio could, in principle, reach SDL.
    const std::string line = std::string("Error in ") + label + " : " + SDL_GetError();
    std::printf("%s\n", line.c_str());
    ShowFailureNotice(line.c_str());
    std::exit(1);
}
