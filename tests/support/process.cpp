/*
 * Runs a program or a function in a forked child whose output and error output go to two temporary
 * files, which the parent can read at any time. Running() and Wait() share the child's wait status
 * and a flag saying it has been collected, so it is reaped once. The destructor kills a child not
 * yet collected and removes the files.
 */
#include "support/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace qtest {

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempPath(const char* tag)
{
    std::string path = std::string("/tmp/quorvane-test-") + tag + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0)
        throw std::runtime_error("mkstemp failed");
    // Only the name is kept: mkstemp has created the file, so the child can open it without
    // O_CREAT.
    close(fd);
    return path;
}

// Exit code 3 gives exited true and status 3; death by SIGKILL gives exited false and status 9.
ProcessResult Decode(int waitStatus)
{
    ProcessResult result;
    result.exited = WIFEXITED(waitStatus);
    result.status = result.exited ? WEXITSTATUS(waitStatus) : WTERMSIG(waitStatus);
    return result;
}

void RedirectTo(const std::string& path, int target)
{
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    // This runs in the child, where _exit leaves without running the exit handlers inherited from
    // the parent.
    if (fd < 0 || dup2(fd, target) < 0)
        _exit(127);
    close(fd);
}

// Becomes `program` with `args` and the extra environment settings.
void Exec(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    for (const std::string& setting : environment) {
        // "A=b=c" sets A to "b=c", as only the first = splits; a setting without one removes that
        // variable.
        const auto eq = setting.find('=');
        if (eq == std::string::npos)
            unsetenv(setting.c_str());
        else
            setenv(setting.substr(0, eq).c_str(), setting.substr(eq + 1).c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Returns only on failure, and the constructor then ends the child with status 127.
    execvp(program.c_str(), argv.data());
}

}  // namespace

ProcessResult RunInChild(const std::function<void()>& body, double seconds)
{
    Process child([&body] {
        body();
        // Unlike _exit, exit flushes stdio, so what the body printed reaches the output file. An
        // exception or early exit in the body never gets here.
        std::exit(0);
    });
    return child.Wait(seconds);
}

Process::Process(const std::function<void()>& child) : outPath_(TempPath("out")), errPath_(TempPath("err"))
{
    // Text still buffered at the fork would be copied into the child and could be written twice.
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ != 0)
        return;
    RedirectTo(outPath_, STDOUT_FILENO);
    RedirectTo(errPath_, STDERR_FILENO);
    child();
    _exit(127);
}

Process::Process(const std::string& program, const std::vector<std::string>& args,
                 const std::vector<std::string>& environment)
    : Process([&program, &args, &environment] { Exec(program, args, environment); })
{}

Process::~Process()
{
    if (!done_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &waitStatus_, 0);
    }
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

std::string Process::PeekOut() const { return ReadFile(outPath_); }

std::string Process::PeekErr() const { return ReadFile(errPath_); }

void Process::Signal(int signal) const { kill(pid_, signal); }

bool Process::Running()
{
    // Once reaped, the pid may belong to another process, so it must not be waited for again.
    if (done_)
        return false;
    done_ = waitpid(pid_, &waitStatus_, WNOHANG) == pid_;
    return !done_;
}

ProcessResult Process::Wait(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Running() is tested before the deadline, so even Wait(0.0) collects a child that has already
    // ended.
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // A child that outlasts the deadline is killed and reaped here, so the status is final and the
    // files are complete as far as this child writes them. Later calls decode the same stored
    // status.
    if (!done_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &waitStatus_, 0);
        done_ = true;
    }
    ProcessResult result = Decode(waitStatus_);
    result.out = ReadFile(outPath_);
    result.err = ReadFile(errPath_);
    return result;
}

ProcessResult Run(const std::string& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment, double seconds)
{
    Process process(program, args, environment);
    return process.Wait(seconds);
}

}  // namespace qtest
