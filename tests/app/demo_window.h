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
    std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args,
                                   std::vector<std::string> environment, double seconds = 20.0)
    {
        environment.push_back(x.Env());
        auto demo = std::make_unique<Process>(program, args, environment);
        window = x.FindWindow("Quorvane", seconds);
        return demo;
    }

    struct Shown {
        int degrees;
        std::string rgb;  // the screenshot
    };

    // The window is 640 x 480, shows the snapshot tool's frame for some angle,
    // and a second later a frame at a larger angle.
    void ExpectTheTurningScene(const std::string& snapshotTool, const std::string& scratchName)
    {
        ASSERT_FALSE(window.empty()) << "no window titled Quorvane";
        const ProcessResult info = qtest::Run("xwininfo", {"-id", window}, {x.Env()});
        EXPECT_NE(info.out.find("Width: 640\n"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Height: 480\n"), std::string::npos) << info.out;

        const std::optional<Shown> first = AngleShown(0);
        ASSERT_TRUE(first.has_value()) << "the window does not show a frame of the scene";
        const std::string png = "/tmp/quorvane-" + scratchName + ".png";
        ASSERT_EQ(qtest::Run(snapshotTool, {std::to_string(first->degrees), png}).status, 0);
        const Image snapshot = ReadPng(png);
        std::remove(png.c_str());
        EXPECT_TRUE(SameRgb(first->rgb, snapshot.argb)) << "the window differs from the snapshot of " << first->degrees;

        std::this_thread::sleep_for(std::chrono::seconds(1));
        const std::optional<Shown> later = AngleShown(first->degrees + 1);
        ASSERT_TRUE(later.has_value()) << "the picture does not turn";
        EXPECT_GT(later->degrees, first->degrees);
    }

    // The angle whose frame the window shows, searched from `from` on. The
    // first screenshots may come before the first frame is presented.
    [[nodiscard]] std::optional<Shown> AngleShown(int from) const
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            std::string rgb = x.Screenshot(window);
            if (const auto degrees = AngleOf(rgb, from))
                return Shown{*degrees, std::move(rgb)};
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // The demo ends within 10 s, with status 0 and nothing printed.
    static void ExpectCleanEnd(Process& demo)
    {
        const ProcessResult result = demo.Wait(10.0);
        EXPECT_TRUE(result.exited) << "still running 10 s later";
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

    static std::optional<int> AngleOf(const std::string& rgb, int from)
    {
        for (int degrees = from; degrees < from + 1000; ++degrees)
            if (SameRgb(rgb, ReferenceFrame(static_cast<float>(degrees))))
                return degrees;
        return std::nullopt;
    }

    XServer x;
    std::string window;
};

}  // namespace qtest
