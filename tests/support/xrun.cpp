// quorvane-xrun [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARG...]
//
// Runs COMMAND on a private Xvfb server, the same one the tests start, with
// DISPLAY set to it, and stops the server when the command ends. Exits with
// the command's status (128 + N when signal N ended it), or 2 when there is no
// command, no server or no such program. Scripts that need a display of their
// own (scripts/cpu-compare) run under it.

#include "support/xserver.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t g_child = 0;
volatile sig_atomic_t g_stop = 0;

// SIGINT, SIGTERM and SIGHUP go on to the command, so that it ends the way it
// would without this program in between; the server is stopped after it. One
// that comes before the command starts keeps it from starting.
void Forward(int signal)
{
    g_stop = signal;
    if (g_child > 0)
        kill(g_child, signal);
}

constexpr int kForwarded[] = {SIGINT, SIGTERM, SIGHUP};

void ForwardSignals()
{
    struct sigaction forward {};
    forward.sa_handler = Forward;
    sigemptyset(&forward.sa_mask);
    for (const int signal : kForwarded)
        sigaction(signal, &forward, nullptr);
}

int Usage()
{
    std::fprintf(stderr, "usage: quorvane-xrun [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARG...]\n");
    return 2;
}

// Starts the command with DISPLAY set and waits for it; returns its status as a shell reports it.
int RunOn(const qtest::XServer& server, const std::vector<char*>& command)
{
    // Held back until the child's PID is known, so that none is lost in between.
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kForwarded)
        sigaddset(&held, signal);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &held, &before);
    if (g_stop != 0)
        return 128 + g_stop;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("quorvane-xrun: fork");
        return 2;
    }
    if (child == 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        setenv("DISPLAY", server.DisplayName().c_str(), 1);
        execvp(command[0], command.data());
        std::fprintf(stderr, "quorvane-xrun: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(2);
    }
    g_child = child;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("quorvane-xrun: waitpid");
            return 2;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> command(argv + 1, argv + argc);
    std::string screen = "800x600x24";
    if (command.size() >= 2 && std::strcmp(command[0], "--screen") == 0) {
        screen = command[1];
        command.erase(command.begin(), command.begin() + 2);
    }
    if (command.empty() || command[0][0] == '-')
        return Usage();
    command.push_back(nullptr);

    ForwardSignals();
    const qtest::XServer server(screen);
    if (!server.Ok()) {
        std::fprintf(stderr, "quorvane-xrun: Xvfb did not start (screen %s)\n", screen.c_str());
        return 2;
    }
    return RunOn(server, command);
}
