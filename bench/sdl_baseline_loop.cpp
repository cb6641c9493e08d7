#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Fills, uploads, copies and presents a 640 x 480 ARGB8888 texture and
// sleeps 20 ms, until the window is closed: what the demo costs without its
// own drawing. Uses SDL directly, with the demo's window and renderer flags.
int main(int /*argc*/, char* /*argv*/[])
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO) != 0) {
        std::printf("%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Quorvane baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                          kHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* texture = renderer != nullptr ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                                   SDL_TEXTUREACCESS_STATIC, kWidth, kHeight)
                                               : nullptr;
    if (texture == nullptr) {
        std::printf("%s\n", SDL_GetError());
        return 1;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    bool quit = false;
    while (!quit) {
        std::fill(pixels.begin(), pixels.end(), 0xFF000000U);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_Delay(20);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0)
            quit = quit || event.type == SDL_QUIT;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
