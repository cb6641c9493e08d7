#include "snapshot/output_file.h"

#include "snapshot/output_system.h"
#include "snapshot/shown_text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>  // getentropy: glibc has it in unistd.h too, macOS only here
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Every signal that ends a process by default and may be caught, except the
// faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS, SIGABRT): those
// mean the tool itself went wrong, and its core dump, debugger or sanitizer
// should see the fault as it happened.
[[nodiscard]] const std::vector<int>& StopSignals()
{
    static const std::vector<int> signals = [] {
        std::vector<int> all = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGXFSZ};
        const std::vector<int> more = SystemStopSignals();
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return signals;
}

// The temporary file a stop signal must remove: the folder it is in and its
// name there (short, whatever the target's name, so that any name the folder
// takes works). Changed only with the stop signals blocked.
volatile sig_atomic_t g_temporaryFolder = -1;
std::array<char, 32> g_temporaryName{};

void StopOnSignal(int signal)
{
    if (g_temporaryFolder >= 0)
        unlinkat(g_temporaryFolder, g_temporaryName.data(), 0);
    // The action is back to the default (SA_RESETHAND): dying of the signal
    // itself tells the parent, a shell loop say, that the run was stopped.
    raise(signal);
}

[[nodiscard]] sigset_t StopSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : StopSignals())
        sigaddset(&set, signal);
    return set;
}

// While it lives, the stop signals remove the temporary file and end the
// process. A signal the parent made us ignore (nohup, a background job of a
// shell without job control) stays ignored.
class StopHandlers {
public:
    StopHandlers() : old_(StopSignals().size())
    {
        struct sigaction action {};
        action.sa_handler = StopOnSignal;
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        action.sa_mask = StopSet();
        for (std::size_t i = 0; i < old_.size(); ++i) {
            sigaction(StopSignals()[i], nullptr, &old_[i]);
            const bool ignored = (old_[i].sa_flags & SA_SIGINFO) == 0 && old_[i].sa_handler == SIG_IGN;
            if (!ignored)
                sigaction(StopSignals()[i], &action, nullptr);
        }
    }
    ~StopHandlers()
    {
        for (std::size_t i = 0; i < old_.size(); ++i)
            sigaction(StopSignals()[i], &old_[i], nullptr);
    }
    StopHandlers(const StopHandlers&) = delete;
    StopHandlers& operator=(const StopHandlers&) = delete;

private:
    std::vector<struct sigaction> old_;
};

// Holds the stop signals back while it lives; one that came meanwhile is
// delivered when it goes.
class StopsHeld {
public:
    StopsHeld()
    {
        const sigset_t stops = StopSet();
        pthread_sigmask(SIG_BLOCK, &stops, &old_);
    }
    ~StopsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    StopsHeld(const StopsHeld&) = delete;
    StopsHeld& operator=(const StopsHeld&) = delete;

private:
    sigset_t old_{};
};

[[nodiscard]] std::string Why() { return std::strerror(errno); }

// A file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    [[nodiscard]] bool Ok() const { return fd_ >= 0; }
    [[nodiscard]] int Get() const { return fd_; }
    // Hands the descriptor over to whatever closes it next (a FILE).
    [[nodiscard]] int Release() { return std::exchange(fd_, -1); }
    // Closes now, and says why that failed ("" if it did not).
    [[nodiscard]] std::string Close() { return close(std::exchange(fd_, -1)) == 0 ? std::string() : Why(); }

private:
    int fd_;
};

// Encodes into `file` and closes it; the first failure wins, including one that
// shows only when the last buffered bytes reach the device (a full disk).
[[nodiscard]] std::string EncodeAndClose(std::FILE* file, const Encoder& encode, bool sync)
{
    std::string error = encode(file);
    if (std::fflush(file) != 0 && error.empty())
        error = Why();
    // On disk before the rename, so that a crash cannot leave an empty file under the name.
    if (sync && fsync(fileno(file)) != 0 && error.empty())
        error = Why();
    if (std::fclose(file) != 0 && error.empty())
        error = Why();
    return error;
}

// A FIFO, a device or a descriptor the process holds: the contents go
// straight through as they are made. A terminal would show the picture's
// bytes as garbage, and could take some of them for commands.
[[nodiscard]] std::string WriteThrough(Fd& target, const Encoder& encode)
{
    if (isatty(target.Get()) != 0)
        return "it is a terminal: redirect standard output to a file or a pipe, or name a file";
    std::FILE* file = fdopen(target.Get(), "wb");
    if (file == nullptr)
        return Why();
    (void)target.Release();
    return EncodeAndClose(file, encode, false);
}

// Writes through descriptor `fd`, which the process was given: at its offset,
// by its flags (O_APPEND among them), nothing truncated, what is there before
// kept, as a shell redirection or a pipeline expects.
[[nodiscard]] std::string WriteToHeld(int fd, const Encoder& encode)
{
    // A copy, so that closing the stream leaves the descriptor itself open.
    Fd copy(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (!copy.Ok())
        return Why();
    return WriteThrough(copy, encode);
}

// A descriptor other than `except`, open for writing, on the same file as
// `info`, or -1: `>> log` with the name log, /dev/stdout or /dev/fd/N.
[[nodiscard]] int HeldFor(const struct stat& info, int except)
{
    for (const int fd : OpenDescriptors()) {
        struct stat other {};
        if (fd != except && OpenForWriting(fd) && fstat(fd, &other) == 0 && other.st_dev == info.st_dev &&
            other.st_ino == info.st_ino)
            return fd;
    }
    return -1;
}

// The whole contents, made in memory before anything on disk is touched.
struct Contents {
    std::unique_ptr<char, decltype(&std::free)> data{nullptr, &std::free};
    std::size_t size = 0;
};

[[nodiscard]] std::string EncodeInMemory(const Encoder& encode, Contents& contents)
{
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&data, &size);
    if (stream == nullptr)
        return Why();
    std::string error = encode(stream);
    if (std::fclose(stream) != 0 && error.empty())  // closing sets data and size
        error = Why();
    contents.data.reset(data);
    contents.size = size;
    return error;
}

// Writes bytes [from, to) of `contents` at the same offsets of the file.
[[nodiscard]] bool WriteRange(const Fd& target, const Contents& contents, off_t from, off_t to)
{
    while (from < to) {
        const ssize_t written =
            pwrite(target.Get(), contents.data.get() + from, static_cast<std::size_t>(to - from), from);
        if (written < 0 && errno != EINTR)
            return false;
        from += written > 0 ? written : 0;
    }
    return true;
}

// Waits until no other writer holds the file, then holds it until it is
// closed: two tools writing one file in place each write it whole in turn.
// A file system that has no locks (some network ones) is written unlocked.
void LockForWriting(const Fd& target)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (fcntl(target.Get(), F_SETLKW, &whole) != 0 && errno == EINTR) {}
}

// Puts `contents` over what the regular file holds, then cuts it to their
// length. Every byte that needs new space is written before any old byte is
// overwritten (the space reserved first where the system can), so a full disk
// or a size limit fails with the old file as it was; the stop signals wait
// until the file is whole.
[[nodiscard]] std::string PutInPlace(Fd& target, const Contents& contents)
{
    LockForWriting(target);
    const StopsHeld held;
    const auto size = static_cast<off_t>(contents.size);
    struct stat old {};
    if (fstat(target.Get(), &old) != 0)
        return Why();
    const int reserved = size > 0 ? ReserveSpace(target.Get(), size) : 0;
    if (reserved != 0 || !WriteRange(target, contents, std::min(old.st_size, size), size)) {
        std::string error = std::strerror(reserved != 0 ? reserved : errno);
        // Back to the old length: the old contents, whole. Failing that too,
        // the first error is still the one to report.
        [[maybe_unused]] const int undone = ftruncate(target.Get(), old.st_size);
        return error;
    }
    if (!WriteRange(target, contents, 0, std::min(old.st_size, size)) || ftruncate(target.Get(), size) != 0)
        return Why();
    return target.Close();
}

// A regular file that stays the same file: written only once the contents are whole.
[[nodiscard]] std::string WriteInPlace(Fd& target, const Encoder& encode)
{
    Contents contents;
    if (std::string error = EncodeInMemory(encode, contents); !error.empty())
        return error;
    return PutInPlace(target, contents);
}

// A new file in a folder, under a fresh short name, that a stop signal
// removes; it is removed when the object goes unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const Fd& folder) : folder_(folder.Get())
    {
        const StopsHeld held;  // known to the signal handler from the moment it exists
        for (unsigned attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            std::uint32_t random = 0;
            if (getentropy(&random, sizeof random) != 0)
                random = static_cast<std::uint32_t>(getpid()) * 2654435761U + attempt;
            std::snprintf(g_temporaryName.data(), g_temporaryName.size(), ".quorvane-%08x", unsigned{random});
            // Mode 0666: the umask takes off what the user does not want a new file to have.
            fd_ = openat(folder_, g_temporaryName.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST)
                break;
        }
        if (fd_ >= 0)
            g_temporaryFolder = folder_;
        else
            error_ = errno;
    }
    ~TemporaryFile()
    {
        const StopsHeld held;
        if (fd_ >= 0)
            close(fd_);
        if (g_temporaryFolder >= 0)
            unlinkat(folder_, g_temporaryName.data(), 0);
        g_temporaryFolder = -1;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[nodiscard]] bool Ok() const { return fd_ >= 0; }
    [[nodiscard]] int Error() const { return error_; }
    [[nodiscard]] int Get() const { return fd_; }
    [[nodiscard]] int Release() { return std::exchange(fd_, -1); }
    [[nodiscard]] bool RenameTo(const std::string& name)
    {
        const StopsHeld held;
        if (renameat(folder_, g_temporaryName.data(), folder_, name.c_str()) != 0)
            return false;
        g_temporaryFolder = -1;
        return true;
    }

private:
    int folder_;
    int fd_ = -1;
    int error_ = 0;
};

struct Replaced {
    std::string error;
    bool inPlaceInstead = false;  // a new file would lose something: nothing was done
};

// Writes a new file beside `path` and renames it over `path`. With `old`, the
// file that is there, the new one gets its group and permission bits first,
// and must carry all else it carries, or the old file is written in place instead.
[[nodiscard]] Replaced ReplaceAtomically(const std::string& path, const Encoder& encode, const Fd* old,
                                         const struct stat* oldInfo)
{
    const auto slash = path.rfind('/');
    const std::string folderName = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const Fd folder(OpenFolder(folderName.c_str()));
    if (!folder.Ok())
        return {Why(), old != nullptr};
    TemporaryFile temporary(folder);
    if (!temporary.Ok())
        return {std::strerror(temporary.Error()), old != nullptr};
    if (old != nullptr) {
        struct stat made {};
        // A group the user cannot give the new file is kept by writing in place instead.
        if (fstat(temporary.Get(), &made) != 0 ||
            (made.st_gid != oldInfo->st_gid && fchown(temporary.Get(), static_cast<uid_t>(-1), oldInfo->st_gid) != 0))
            return {Why(), true};
        if (fchmod(temporary.Get(), oldInfo->st_mode & 07777) != 0)
            return {Why()};
        // After the mode, which an ACL's mask follows.
        if (!CarriesTheSame(old->Get(), temporary.Get()))
            return {"", true};
    }
    std::FILE* file = fdopen(temporary.Get(), "wb");
    if (file == nullptr)
        return {Why()};
    (void)temporary.Release();
    if (std::string error = EncodeAndClose(file, encode, true); !error.empty())
        return {error};
    if (temporary.RenameTo(name))
        return {};
    // A name that cannot be replaced (a mount point: EBUSY) can still be written.
    const bool nameStays = errno == EBUSY || errno == EXDEV;
    return {Why(), old != nullptr && nameStays};
}

// Whether the file `path` names may be replaced by a new one: the name is the
// file itself (not a link to it) and its only name, and the user owns it.
[[nodiscard]] bool Replaceable(const std::string& path, const struct stat& info)
{
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return false;
    return named.st_dev == info.st_dev && named.st_ino == info.st_ino && info.st_nlink == 1 && info.st_uid == geteuid();
}

// Removes the file `made` that a failed write made through the link `path`,
// if the name the link leads to still holds it.
void RemoveMade(const std::string& path, const Fd& made)
{
    char resolved[PATH_MAX];
    struct stat info {};
    struct stat named {};
    if (realpath(path.c_str(), resolved) == nullptr || fstat(made.Get(), &info) != 0 || lstat(resolved, &named) != 0)
        return;
    if (named.st_dev == info.st_dev && named.st_ino == info.st_ino)
        unlink(resolved);
}

// No file under the name yet.
[[nodiscard]] std::string WriteNew(const std::string& path, const Encoder& encode)
{
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0 || !S_ISLNK(named.st_mode))
        return ReplaceAtomically(path, encode, nullptr, nullptr).error;
    // A link to a name with no file: the kernel makes the file where the link
    // points (and applies its rules for links); the contents are made first,
    // so a failed or stopped encoding makes nothing.
    Contents contents;
    if (std::string error = EncodeInMemory(encode, contents); !error.empty())
        return error;
    // From the file's making to its removal on failure, nothing stops the tool halfway.
    const StopsHeld held;
    Fd target(open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666));
    if (!target.Ok())
        return Why();
    std::string error = PutInPlace(target, contents);
    if (!error.empty())
        RemoveMade(path, target);
    return error;
}

[[nodiscard]] std::string Write(const std::string& path, const Encoder& encode)
{
    // Neither O_CREAT nor O_TRUNC: open() only finds what the name stands for,
    // following links by the kernel's rules, and changes nothing yet.
    Fd target(open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!target.Ok())
        return errno == ENOENT ? WriteNew(path, encode) : Why();
    struct stat info {};
    if (fstat(target.Get(), &info) != 0)
        return Why();
    if (const int held = HeldFor(info, target.Get()); held >= 0)
        return WriteToHeld(held, encode);
    if (!S_ISREG(info.st_mode))
        return WriteThrough(target, encode);
    if (Replaceable(path, info)) {
        Replaced replaced = ReplaceAtomically(path, encode, &target, &info);
        if (!replaced.inPlaceInstead)
            return replaced.error;
    }
    return WriteInPlace(target, encode);
}

}  // namespace

bool OpenForWriting(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && ((flags & O_ACCMODE) == O_WRONLY || (flags & O_ACCMODE) == O_RDWR);
}

int DescriptorNamed(const std::string& path)
{
    if (path == "-" || path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stdin")
        return STDIN_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.rfind(folder, 0) != 0)
            continue;
        const std::string_view number = std::string_view(path).substr(folder.size());
        // Nine digits at most: every descriptor number, and no overflow.
        if (number.empty() || number.size() > 9 ||
            !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
        return std::stoi(std::string(number));
    }
    return -1;
}

std::string WriteOutput(const std::string& path, const Encoder& encode)
{
    const std::string shown = path == "-" ? "to standard output" : Shown(path);
    const int named = DescriptorNamed(path);
    std::string reason;
    // The descriptor itself where it is open for writing ("-" always: never a
    // file named "-"); otherwise the name is opened as any name is.
    if (path == "-" && !OpenForWriting(named)) {
        // Open for reading only: the stream could not be opened for writing
        // on it, and "Invalid argument" would not say why.
        reason = kNotOpenForWriting;
    } else if (path == "-" || (named >= 0 && OpenForWriting(named))) {
        reason = WriteToHeld(named, encode);
    } else {
        const StopHandlers stops;
        reason = Write(path, encode);
    }
    return reason.empty() ? reason : "cannot write " + shown + ": " + reason;
}
