#pragma once

#include <cstdint>

// Turns SDL's event queue into two pieces of state (a quit request and the last
// mouse position), sleeps between frames and measures elapsed time.
class CSystem {
public:
    constexpr CSystem() = default;

    void Delay(std::uint32_t ms) const;
    [[nodiscard]] bool IsQuit() const { return quit; }

    // Takes at most one event off SDL's queue and returns whether it took one,
    // so that a caller can drain the queue with `while (ProcessEvent()) {}`.
    // Quit sets `quit` for good; mouse motion records the position; every other
    // event is dropped.
    bool ProcessEvent();

    void StartTimer();
    // Milliseconds since StartTimer; the counter difference is taken unsigned,
    // so a counter that wrapped still gives the right interval.
    [[nodiscard]] float ElapsedMs() const;

    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    bool quit = false;
    std::uint64_t startCounter = 0;
};

extern CSystem g_system;
