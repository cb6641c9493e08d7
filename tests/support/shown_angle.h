#pragma once

#include "support/xserver.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qtest {

// A frame of the scene found in a window's screenshot.
struct Shown {
    int degrees = 0;
    std::string rgb;  // the screenshot
    // When the screenshot was asked for and when it came: the frame is from in between.
    std::chrono::steady_clock::time_point asked;
    std::chrono::steady_clock::time_point taken;
};

// Whether packed RGB bytes show the same colours as a 640 x 480 frame of words.
[[nodiscard]] bool SameRgb(const std::string& rgb, const std::vector<std::uint32_t>& argb);

// The angle from `from` to `to` whose reference frame 640 x 480 packed RGB shows.
[[nodiscard]] std::optional<int> AngleOf(const std::string& rgb, int from, int to);

// Takes screenshots of `window` on `screen` until one shows the frame of an
// angle from `from` to `to`, for up to 30 s: the first screenshots may come
// before the first frame is presented. `frameOf` turns a screenshot into the
// 640 x 480 frame it shows (for a window drawn larger); Shown keeps the
// screenshot itself.
[[nodiscard]] std::optional<Shown> AngleShown(
    const XServer& screen, const std::string& window, int from, int to,
    const std::function<std::string(const std::string&)>& frameOf = [](const std::string& rgb) { return rgb; });

}  // namespace qtest
