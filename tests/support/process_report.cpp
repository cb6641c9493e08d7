/*
 * Builds a text report on a process and its descendants from /proc and gdb. DescribeProcess lists
 * the processes once, prints what /proc says about each, and only then runs gdb on them, so the
 * states shown are from before gdb stops anything. A process may end at any moment in between, so
 * a file that cannot be opened reads as empty text and a process without a readable stat file is
 * reported as gone.
 */
#include "support/process_report.h"

#include "support/process.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

namespace qtest {

namespace {

namespace fs = std::filesystem;

// Reads to the end of the stream rather than by file size, since files in /proc report a size of
// 0. A file that cannot be opened gives "".
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Trimmed(std::string text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.pop_back();
    return text;
}

// The fields of a stat file this report uses. The command is in parentheses
// and may itself hold spaces and parentheses, so it ends at the last ')'.
struct Stat {
    std::string command;
    char state = '?';
    pid_t parent = 0;
};

// Reads a process's folder or a thread's, as both hold a stat file of the same layout. For "7 (a)
// b) S 1" the command is "a) b", the state S and the parent 1. Empty text has no parentheses and
// gives none.
std::optional<Stat> ReadStat(const fs::path& dir)
{
    const std::string text = ReadText(dir / "stat");
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    Stat stat;
    stat.command = text.substr(open + 1, close - open - 1);
    std::istringstream rest(text.substr(close + 1));
    rest >> stat.state >> stat.parent;
    return stat;
}

// Tells process folders in /proc from other entries such as "meminfo"; the digit check also keeps
// std::stol from throwing on those.
std::optional<pid_t> PidNamed(const std::string& name)
{
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(name));
}

// `pid` first, then the processes it started and theirs, found by their parents.
std::vector<pid_t> WithDescendants(pid_t pid)
{
    std::vector<std::pair<pid_t, pid_t>> parents;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error))
        if (const auto id = PidNamed(entry.path().filename().string()))
            if (const auto stat = ReadStat(entry.path()))
                parents.emplace_back(*id, stat->parent);
    std::vector<pid_t> found{pid};
    // Goes by index because found grows during the loop, which would invalidate iterators. With 11
    // started by 10 and 12 by 11, a search from 10 adds 11 in the first round and 12 in the
    // second.
    for (std::size_t i = 0; i < found.size(); ++i)
        for (const auto& [child, parent] : parents)
            if (parent == found[i])
                found.push_back(child);
    return found;
}

void DescribeOne(pid_t pid, std::ostream& out)
{
    const fs::path dir = "/proc/" + std::to_string(pid);
    if (!ReadStat(dir)) {
        out << "process " << pid << ": gone\n";
        return;
    }
    std::string command = ReadText(dir / "cmdline");
    // The arguments in cmdline each end in a NUL; the last one becomes a trailing space, which
    // Trimmed drops.
    std::replace(command.begin(), command.end(), '\0', ' ');
    out << "process " << pid << ": " << Trimmed(command) << "\n";
    for (int fd = 0; fd <= 2; ++fd) {
        std::error_code error;
        const fs::path target = fs::read_symlink(dir / "fd" / std::to_string(fd), error);
        out << "  descriptor " << fd << ": " << (error ? "(closed)" : target.string()) << "\n";
    }
    // Whether it runs at all: the context switches grow while it does.
    std::istringstream status(ReadText(dir / "status"));
    // rfind from position 0 matches only at the start of the line, so "voluntary_ctxt_switches:"
    // does not also match the nonvoluntary line.
    for (std::string line; std::getline(status, line);)
        for (const char* field : {"State:", "Threads:", "voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"})
            if (line.rfind(field, 0) == 0)
                out << "  " << line << "\n";
    std::error_code error;
    for (const auto& task : fs::directory_iterator(dir / "task", error)) {
        // A thread can end between the listing and this read; it is then left out.
        const auto stat = ReadStat(task.path());
        if (!stat)
            continue;
        const std::string wchan = Trimmed(ReadText(task.path() / "wchan"));
        out << "  thread " << task.path().filename().string() << " (" << stat->command << "): state " << stat->state
            << ", waits in " << (wchan.empty() || wchan == "0" ? "(nothing)" : wchan) << "\n";
    }
}

// Attaching stops the process while gdb prints the backtraces; it is detached when the batch ends.
// The 60 s limit is per process, so three processes can take three minutes.
void Stacks(pid_t pid, std::ostream& out)
{
    // No debuginfod: a download would take longer than the report is worth.
    const ProcessResult gdb = Run("gdb",
                                  {"-nx", "-batch", "-iex", "set debuginfod enabled off", "-p", std::to_string(pid),
                                   "-ex", "thread apply all bt"},
                                  {}, 60.0);
    if (gdb.exited && gdb.status == 127 && gdb.out.empty()) {
        out << "no stacks of " << pid << ": gdb is not installed\n";
        return;
    }
    out << "stacks of " << pid << " from gdb:\n" << Trimmed(gdb.out) << "\n";
    // Why there are none, such as a refused attach.
    if (gdb.out.find("#0") == std::string::npos)
        out << Trimmed(gdb.err) << "\n";
}

}  // namespace

std::string DescribeProcess(pid_t pid)
{
    const std::vector<pid_t> processes = WithDescendants(pid);
    std::ostringstream out;
    for (const pid_t process : processes)
        DescribeOne(process, out);
    for (const pid_t process : processes)
        Stacks(process, out);
    return out.str();
}

}  // namespace qtest
