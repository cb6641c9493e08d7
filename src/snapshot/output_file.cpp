#include "snapshot/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

[[nodiscard]] std::string Reason(const std::string& path)
{
    return "cannot write " + path + ": " + std::strerror(errno);
}

// Encodes into `file` and closes it; the first failure wins, including one that
// shows only when the last buffered bytes reach the device (a full disk).
[[nodiscard]] std::string EncodeAndClose(std::FILE* file, const std::string& path, const Encoder& encode, bool sync)
{
    std::string error = encode(file);
    if (!error.empty())
        error = "cannot write " + path + ": " + error;
    if (std::fflush(file) != 0 && error.empty())
        error = Reason(path);
    // On disk before the rename, so that a crash cannot leave an empty file under the name.
    if (sync && fsync(fileno(file)) != 0 && error.empty())
        error = Reason(path);
    if (std::fclose(file) != 0 && error.empty())
        error = Reason(path);
    return error;
}

// The path a chain of symbolic links ends at (which need not exist yet).
[[nodiscard]] std::string FollowLinks(std::string path)
{
    for (int depth = 0; depth < 40; ++depth) {  // as many as the kernel follows
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        const auto slash = path.rfind('/');
        if (next.front() == '/' || slash == std::string::npos) {
            path = next;
        } else {
            path.resize(slash + 1);  // the link's folder, where a relative target starts
            path += next;
        }
    }
    return path;
}

// `path` is the file itself, `name` what the user called it (for messages).
[[nodiscard]] std::string WriteThrough(const std::string& path, const std::string& name, const Encoder& encode)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Reason(name);
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        std::string error = Reason(name);
        close(fd);
        return error;
    }
    return EncodeAndClose(file, name, encode, false);
}

[[nodiscard]] std::string ReplaceAtomically(const std::string& path, const std::string& name, const Encoder& encode,
                                            const struct stat* old)
{
    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return Reason(name);
    // mkstemp makes the file private: give it the old file's permissions, or
    // the mode a new file normally gets.
    mode_t mode = 0;
    if (old != nullptr) {
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    std::string error;
    std::FILE* file = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        error = Reason(name);
        close(fd);
    } else {
        error = EncodeAndClose(file, name, encode, true);
    }
    if (error.empty() && std::rename(temp.data(), path.c_str()) != 0)
        error = Reason(name);
    if (!error.empty())
        unlink(temp.data());
    return error;
}

}  // namespace

std::string WriteOutput(const std::string& path, const Encoder& encode)
{
    if (path == "-") {
        std::string error = encode(stdout);
        if (!error.empty())
            return "cannot write to standard output: " + error;
        if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
            return std::string("cannot write to standard output: ") + std::strerror(errno);
        return {};
    }
    const std::string target = FollowLinks(path);
    struct stat info {};
    if (stat(target.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return Reason(path);
        return ReplaceAtomically(target, path, encode, nullptr);
    }
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return Reason(path);
    }
    if (S_ISREG(info.st_mode))
        return ReplaceAtomically(target, path, encode, &info);
    return WriteThrough(target, path, encode);
}
