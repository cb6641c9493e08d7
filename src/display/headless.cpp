#include "display/headless.h"

#include "display/screen.h"

#include <SDL.h>

void OpenHeadlessScreen(std::int32_t width, std::int32_t height)
{
    // Override, so that a display in the environment cannot pull in a real window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // SDL would turn SIGINT and SIGTERM into a quit event, and with no window
    // nothing reads it: Ctrl+C would not stop the program. The signals keep
    // their usual meaning, or the program's own handlers.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    g_screen.Init("Quorvane", width, height);
    g_screen.CreateBuffer();
}
