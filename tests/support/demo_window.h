#pragma once

#include "app/scene_oracle.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qtest {

// A build of the demo (native, or the Windows one under Wine) in a real window
// on a private Xvfb server, with what it shows compared against the frames of
// the native snapshot tool and the independent reference.
class DemoWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.Ok()) << "Xvfb did not start"; }

    // Starts the program on the private display and looks for its window.
    // The deadlines here only end a failing run: they are generous, for a
    // small and busy machine (Wine's first start there takes long).
    std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args,
                                   std::vector<std::string> environment, double seconds = 90.0)
    {
        environment.push_back(x.Env());
        auto demo = std::make_unique<Process>(program, args, environment);
        window = x.FindWindow("Quorvane", seconds);
        return demo;
    }

    struct Shown {
        int degrees;
        std::string rgb;  // the screenshot
        // When the screenshot was asked for and when it came: the frame is from in between.
        std::chrono::steady_clock::time_point asked;
        std::chrono::steady_clock::time_point taken;
    };

    // The window is 640 x 480, shows the snapshot tool's frame for some angle,
    // and each of the next two seconds a frame a larger angle on: within one
    // turn (a frame repeats a turn later) and by no more than the demo's rate
    // allows for the time between the screenshots. Twice, so that a picture
    // that stops soon after the start fails on the second look at the latest.
    void ExpectTheTurningScene(const std::string& snapshotTool, const std::string& scratchName)
    {
        ASSERT_FALSE(window.empty()) << "no window titled Quorvane";
        const ProcessResult info = qtest::Run("xwininfo", {"-id", window}, {x.Env()});
        EXPECT_NE(info.out.find("Width: 640\n"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Height: 480\n"), std::string::npos) << info.out;

        std::optional<Shown> shown = AngleShown(0, 359);
        ASSERT_TRUE(shown.has_value()) << "the window does not show a frame of the scene";
        const std::string png = "/tmp/quorvane-" + scratchName + ".png";
        ASSERT_EQ(qtest::Run(snapshotTool, {std::to_string(shown->degrees), png}).status, 0);
        const Image snapshot = ReadPng(png);
        std::remove(png.c_str());
        EXPECT_TRUE(SameRgb(shown->rgb, snapshot.argb)) << "the window differs from the snapshot of " << shown->degrees;

        for (int look = 1; look <= 2; ++look) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const Shown before = *shown;
            shown = AngleShown(before.degrees + 1, before.degrees + 359);
            ASSERT_TRUE(shown.has_value()) << "the picture does not turn: a second after " << before.degrees
                                           << " degrees no later frame within a turn (look " << look << ")";
            // At most one degree a frame, and a frame lasts at least the demo's
            // 20 ms sleep; one frame more for where the screenshots fell in theirs.
            const auto elapsed = shown->taken - before.asked;
            const auto allowed = static_cast<int>(elapsed / std::chrono::milliseconds(20)) + 1;
            EXPECT_LE(shown->degrees - before.degrees, allowed)
                << "from " << before.degrees << " to " << shown->degrees << " degrees in "
                << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
        }
    }

    // The angle from `from` to `to` whose frame the window shows, within 30 s.
    // The first screenshots may come before the first frame is presented.
    [[nodiscard]] std::optional<Shown> AngleShown(int from, int to) const { return AngleShownOn(x, window, from, to); }

    // The same for `shownWindow` on `screen`, whose screenshot `frameOf` turns
    // into the 640 x 480 frame it shows (for a window drawn larger); Shown
    // keeps the screenshot itself.
    [[nodiscard]] static std::optional<Shown> AngleShownOn(
        const XServer& screen, const std::string& shownWindow, int from, int to,
        const std::function<std::string(const std::string&)>& frameOf = [](const std::string& rgb) { return rgb; })
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto asked = std::chrono::steady_clock::now();
            std::string rgb = screen.Screenshot(shownWindow);
            const auto taken = std::chrono::steady_clock::now();
            if (const auto degrees = AngleOf(frameOf(rgb), from, to))
                return Shown{*degrees, std::move(rgb), asked, taken};
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // The demo ends within 20 s (it ends after the frame in progress; the
    // rest is for a busy machine), with status 0 and nothing printed.
    static void ExpectCleanEnd(Process& demo)
    {
        const ProcessResult result = demo.Wait(20.0);
        EXPECT_TRUE(result.exited) << "still running 20 s later";
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
    }

    // Whether packed RGB bytes show the same colours as a 640 x 480 frame of words.
    static bool SameRgb(const std::string& rgb, const std::vector<std::uint32_t>& argb)
    {
        if (rgb.size() != std::size_t{640} * 480 * 3 || argb.size() != std::size_t{640} * 480)
            return false;
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const auto* p = reinterpret_cast<const unsigned char*>(&rgb[i * 3]);
            if ((std::uint32_t{p[0]} << 16U | std::uint32_t{p[1]} << 8U | p[2]) != (argb[i] & 0xFFFFFFU))
                return false;
        }
        return true;
    }

    static std::optional<int> AngleOf(const std::string& rgb, int from, int to)
    {
        for (int degrees = from; degrees <= to; ++degrees)
            if (SameRgb(rgb, ReferenceFrame(static_cast<float>(degrees))))
                return degrees;
        return std::nullopt;
    }

    XServer x;
    std::string window;
};

}  // namespace qtest
