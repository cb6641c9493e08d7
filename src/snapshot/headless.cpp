#include "snapshot/headless.h"

#include "display/screen.h"

#include <SDL.h>

void OpenHeadlessScreen(std::int32_t width, std::int32_t height)
{
    // Override, so that a display in the environment cannot pull in a real window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    g_screen.Init("Quorvane", width, height);
    g_screen.CreateBuffer();
}
