#pragma once

#include "app/scene.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/process_report.h"
#include "support/shown_angle.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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
        window = DrawnWindow(*demo, seconds);
        if (window.empty())
            ADD_FAILURE() << "no window titled " << CScene::kTitle << " with a frame in it after " << seconds << " s\n"
                          << NoWindow(*demo);
        return demo;
    }

    // The window titled as the scene once something is drawn in it, or ""
    // after `seconds` or once the program has ended. Drawn in, it is the one
    // that stays: the demo's renderer replaces the first window SDL maps with
    // one made for OpenGL, under the same title, before the first frame.
    [[nodiscard]] std::string DrawnWindow(Process& program, double seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (program.Running() && std::chrono::steady_clock::now() < deadline) {
            std::string found = x.FindWindow(CScene::kTitle, 0.0);
            if (!found.empty() && x.ShowsDrawing(found))
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return "";
    }

    // Why a window did not come: whether the program still runs, what it
    // wrote, what it and the processes it started are doing, and what the X
    // server is doing and holds.
    [[nodiscard]] std::string NoWindow(Process& program) const
    {
        std::ostringstream out;
        if (program.Running()) {
            out << "the program still runs:\n" << DescribeProcess(program.Pid());
        } else {
            const ProcessResult ended = program.Wait(0.0);
            out << "the program has ended, " << (ended.exited ? "status " : "signal ") << ended.status << "\n";
        }
        out << "its output so far: '" << program.PeekOut() << "'\nits error output so far: '" << program.PeekErr()
            << "'\n"
            << x.Describe();
        return out.str();
    }

    // The window is 640 x 480, shows the snapshot tool's frame for some angle,
    // and each of the next two seconds a frame a larger angle on: within one
    // turn (a frame repeats a turn later) and by no more than the demo's rate
    // allows for the time between the screenshots. Twice, so that a picture
    // that stops soon after the start fails on the second look at the latest.
    void ExpectTheTurningScene(const std::string& snapshotTool, const std::string& scratchName)
    {
        ASSERT_FALSE(window.empty()) << "no window titled " << CScene::kTitle;
        EXPECT_EQ(x.SizeOf(window), (WindowSize{640, 480}));

        std::optional<Shown> shown = AngleShown(x, window, 0, 359);
        ASSERT_TRUE(shown.has_value()) << "the window does not show a frame of the scene";
        const std::string png = "/tmp/quorvane-" + scratchName + ".png";
        ASSERT_EQ(qtest::Run(snapshotTool, {std::to_string(shown->degrees), png}).status, 0);
        const Image snapshot = ReadPng(png);
        std::remove(png.c_str());
        EXPECT_TRUE(SameRgb(shown->rgb, snapshot.argb)) << "the window differs from the snapshot of " << shown->degrees;

        for (int look = 1; look <= 2; ++look) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const Shown before = *shown;
            shown = AngleShown(x, window, before.degrees + 1, before.degrees + 359);
            ASSERT_TRUE(shown.has_value()) << "the picture does not turn: a second after " << before.degrees
                                           << " degrees no later frame within a turn (look " << look << ")";
            // At most one degree a frame, and a frame lasts at least the demo's
            // 20 ms sleep; one frame more for where the screenshots fell in theirs.
            const auto elapsed = shown->taken - before.asked;
            const auto allowed = static_cast<int>(elapsed / std::chrono::milliseconds(CScene::kFramePeriodMs)) + 1;
            EXPECT_LE(shown->degrees - before.degrees, allowed)
                << "from " << before.degrees << " to " << shown->degrees << " degrees in "
                << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() << " ms";
        }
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

    XServer x;
    std::string window;
};

}  // namespace qtest
