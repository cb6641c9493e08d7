// Only the Windows build compiles this file (cmake/windows.cmake); the guard
// leaves it empty for the native linters, which read every source.
#ifdef _WIN32

#include <SDL.h>

namespace {

// At 200 % display scaling Windows stretches the window of a program that
// does not declare itself DPI-aware as a bitmap, and blurs every line. With
// these hints SDL declares the program per-monitor DPI-aware and sizes the
// window in points: at 200 % the 640 x 480 window is 1280 x 960 pixels, the
// same size on screen, and the texture is drawn into it by nearest-neighbour
// sampling, each program pixel a sharp 2 x 2 block. The program takes no
// settings, and SDL reads the hints when it starts, so they are set before
// main runs, by this object's constructor.
struct DisplayScaling {
    DisplayScaling()
    {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    }
};

const DisplayScaling g_displayScaling;

}  // namespace

#endif  // _WIN32
