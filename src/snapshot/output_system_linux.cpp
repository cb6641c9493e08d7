#include "snapshot/output_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Every extended attribute of the file, by name (none where the file system
// keeps none); false when they cannot be read.
[[nodiscard]] bool ReadAttributes(int fd, std::map<std::string, std::string>& attributes)
{
    const ssize_t length = flistxattr(fd, nullptr, 0);
    if (length < 0)
        return errno == ENOTSUP;
    std::string names(static_cast<std::size_t>(length), '\0');
    const ssize_t listed = flistxattr(fd, names.data(), names.size());
    if (listed < 0)
        return false;
    names.resize(static_cast<std::size_t>(listed));
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0)
            return false;
        value.resize(static_cast<std::size_t>(got));
        attributes[name] = value;
    }
    return true;
}

// The flags chattr sets (a, d, i, A, S, ...), or 0 where the file system has none.
[[nodiscard]] int UserFlags(int fd)
{
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return 0;
    return flags & FS_FL_USER_MODIFIABLE;
}

}  // namespace

int OpenFolder(const char* path)
{
    // A path only: a folder the user may search and write but not read works too.
    return open(path, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

int ReserveSpace(int fd, off_t size)
{
    if (fallocate(fd, 0, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS)
        return 0;
    return errno;
}

bool CarriesTheSame(int old, int made)
{
    std::map<std::string, std::string> oldAttributes;
    std::map<std::string, std::string> madeAttributes;
    // What cannot be read cannot be shown to be kept.
    if (!ReadAttributes(old, oldAttributes) || !ReadAttributes(made, madeAttributes))
        return false;
    return oldAttributes == madeAttributes && UserFlags(old) == UserFlags(made);
}

std::vector<int> OpenDescriptors()
{
    std::vector<int> descriptors;
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr)
        return descriptors;
    while (const dirent* entry = readdir(listing)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // The listing's own descriptor is not one of the process's.
        if (*end == '\0' && end != entry->d_name && fd != dirfd(listing))
            descriptors.push_back(static_cast<int>(fd));
    }
    closedir(listing);
    return descriptors;
}

std::vector<int> SystemStopSignals()
{
    std::vector<int> signals = {SIGPOLL, SIGPWR, SIGSTKFLT};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}
