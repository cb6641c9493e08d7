/*
 * Keeps the quit flag, mouse position and timer start in g_system, fed by g_sdl; StartTimer has to
 * run before ElapsedMs means anything.
 */
#include "platform/system.h"

#include "platform/sdl.h"

CSystem g_system;

void CSystem::Delay(std::uint32_t ms) const { g_sdl.Delay(ms); }

bool CSystem::ProcessEvent()
{
    SDL_Event event;
    if (g_sdl.PollEvent(&event) == 0)
        return false;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_MOUSEMOTION:
        mouseX = event.motion.x;
        mouseY = event.motion.y;
        break;
    default:
        break;
    }
    return true;
}

void CSystem::StartTimer() { startCounter = g_sdl.GetPerformanceCounter(); }

float CSystem::ElapsedMs() const
{
    const std::uint64_t ticks = g_sdl.GetPerformanceCounter() - startCounter;
    // Ticks are rounded to float first, then scaled in double: 16000 ticks at 1000000 per second
    // give 16 ms.
    const double ms = static_cast<double>(static_cast<float>(ticks)) * 1000.0;
    return static_cast<float>(ms / static_cast<double>(g_sdl.GetPerformanceFrequency()));
}
