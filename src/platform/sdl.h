#pragma once

#include <SDL.h>

#include <cstdint>

// The one door to SDL. Every call the program makes into SDL goes through
// g_sdl. The creation calls, SDL_Init and the four per-frame drawing calls are
// tested: on failure they print "Error in <label> : <SDL's error>" to standard
// output and end the process with status 1, so no caller handles errors.
// Everything else is forwarded with SDL's result unchanged.
class CSDL {
public:
    void Init(Uint32 flags) const;
    [[nodiscard]] SDL_Window* CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) const;
    void DestroyWindow(SDL_Window* window) const;
    [[nodiscard]] SDL_Renderer* CreateRenderer(SDL_Window* window, int index, Uint32 flags) const;
    void DestroyRenderer(SDL_Renderer* renderer) const;
    void Quit() const;
    void Delay(Uint32 ms) const;
    int PollEvent(SDL_Event* event) const;
    void SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) const;
    void RenderClear(SDL_Renderer* renderer) const;
    void RenderPresent(SDL_Renderer* renderer) const;
    [[nodiscard]] SDL_Texture* CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) const;
    void UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) const;
    void DestroyTexture(SDL_Texture* texture) const;
    void RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target) const;
    [[nodiscard]] Uint64 GetPerformanceCounter() const;
    [[nodiscard]] Uint64 GetPerformanceFrequency() const;

    // Prints "Error in <label> : <SDL_GetError()>" on standard output and calls
    // exit(1). Nothing is released and SDL is not shut down first.
    [[noreturn]] void Fail(const char* label) const;
};

extern CSDL g_sdl;
