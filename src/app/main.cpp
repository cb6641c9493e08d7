#include "app/scene.h"
#include "display/screen.h"
#include "platform/standard_streams.h"
#include "platform/system.h"

#include <SDL.h>

#include <cstdio>

// The demo: one window, one frame every 20 ms plus drawing time, until the
// window is closed. The command line is accepted and ignored: any argument
// gets one line on standard error first, so that --help is not met by a
// window alone.
int main(int argc, char* /*argv*/[])
{
    // Before SDL opens its sockets and files: none of them may take the
    // number of a closed standard descriptor and receive the failure line.
    (void)OpenStandardStreams();
    if (argc > 1)
        std::fputs("quorvane: takes no options or arguments, and runs as always (see quorvane(1)); close its window "
                   "to end it\n",
                   stderr);
    g_screen.Init(CScene::kTitle, CScene::kWidth, CScene::kHeight);
    g_screen.CreateBuffer();
    CScene scene;

    while (!g_system.IsQuit()) {
        g_screen.Clear(CScene::kBackground);
        scene.Step(g_screen.Canvas());
        g_screen.Present();
        g_system.Delay(CScene::kFramePeriodMs);
        // Take every queued event, not one: a backlog (mouse motion outruns
        // 50 frames a second) would otherwise delay a close without bound.
        while (g_system.ProcessEvent()) {}
    }

    g_screen.Close();
    return 0;
}
