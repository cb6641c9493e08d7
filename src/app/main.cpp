#include "app/scene.h"
#include "display/screen.h"
#include "platform/standard_streams.h"
#include "platform/system.h"

#include <SDL.h>

// The demo: one window, one frame every 20 ms plus drawing time, until the
// window is closed. The command line is accepted and ignored.
int main(int /*argc*/, char* /*argv*/[])
{
    // Before SDL opens its sockets and files: none of them may take the
    // number of a closed standard descriptor and receive the failure line.
    (void)OpenStandardStreams();
    g_screen.Init(CScene::kTitle, CScene::kWidth, CScene::kHeight);
    g_screen.CreateBuffer();
    CScene scene;

    while (!g_system.IsQuit()) {
        g_screen.Clear(CScene::kBackground);
        scene.Step();
        g_screen.Present();
        g_system.Delay(CScene::kFramePeriodMs);
        // Take every queued event, not one: a backlog (mouse motion outruns
        // 50 frames a second) would otherwise delay a close without bound.
        while (g_system.ProcessEvent()) {}
    }

    g_screen.Close();
    return 0;
}
