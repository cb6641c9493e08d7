#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qtest {

// How a child process ended, and what it wrote.
struct ProcessResult {
    bool exited = false;  // ended through exit rather than a signal
    int status = -1;      // exit status, or the signal number when !exited
    std::string out;
    std::string err;
};

// Runs `body` in a forked copy of this process and waits up to `seconds` for
// it to end; a body that returns ends the child with status 0.
ProcessResult RunInChild(const std::function<void()>& body, double seconds = 60.0);

// A program started with extra environment settings ("NAME=value" sets,
// a bare "NAME" removes), its output collected into files until it ends.
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment = {});
    // Runs `child` in a forked copy of this process, with its output collected.
    explicit Process(const std::function<void()>& child);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    void Signal(int signal) const;
    // Waits up to `seconds`; on timeout kills the process and reports SIGKILL.
    ProcessResult Wait(double seconds);
    [[nodiscard]] bool Running();
    // What the process has written to standard output so far.
    [[nodiscard]] std::string PeekOut() const;
    // What the process has written to standard error so far.
    [[nodiscard]] std::string PeekErr() const;

private:
    pid_t pid_ = -1;
    std::string outPath_;
    std::string errPath_;
    bool done_ = false;
    int waitStatus_ = 0;
};

// Runs a program to its end and returns its result.
ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment = {}, double seconds = 60.0);

}  // namespace qtest
