/*
 * Finds the angle a window shows by comparing its screenshots with computed reference frames.
 * AngleShown polls the window, AngleOf tries whole degrees in turn, and SameRgb accepts only an
 * exact match of every pixel.
 */
#include "support/shown_angle.h"

#include "support/scene_oracle.h"

#include <cstddef>
#include <thread>
#include <utility>

namespace qtest {

bool SameRgb(const std::string& rgb, const std::vector<std::uint32_t>& argb)
{
    // Keeps the indexing below in range, and turns down the empty string that a failed screenshot
    // gives.
    if (rgb.size() != std::size_t{640} * 480 * 3 || argb.size() != std::size_t{640} * 480)
        return false;
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(&rgb[i * 3]);
        // Bytes 0x12, 0x34, 0x56 pack to 0x123456; the mask drops the alpha byte of the reference
        // word.
        if ((std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2]) != (argb[i] & 0xFFFFFFU))
            return false;
    }
    return true;
}

// Both ends are included and the lowest matching angle wins.
std::optional<int> AngleOf(const std::string& rgb, int from, int to)
{
    for (int degrees = from; degrees <= to; ++degrees)
        if (SameRgb(rgb, ReferenceFrame(static_cast<float>(degrees))))
            return degrees;
    return std::nullopt;
}

std::optional<Shown> AngleShown(const XServer& screen, const std::string& window, int from, int to,
                                const std::function<std::string(const std::string&)>& frameOf)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto asked = std::chrono::steady_clock::now();
        std::string rgb = screen.Screenshot(window);
        const auto taken = std::chrono::steady_clock::now();
        if (const auto degrees = AngleOf(frameOf(rgb), from, to))
            return Shown{*degrees, std::move(rgb), asked, taken};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
}

}  // namespace qtest
