#include "snapshot/output_system.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>

// POSIX calls only: what any system the tool builds on has.

int OpenFolder(const char* path)
{
    // Reading is the least POSIX lets a folder be opened for.
    return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int ReserveSpace(int /*fd*/, off_t /*size*/)
{
    // Nothing to reserve with: writing the part past the old end first is what keeps a full disk harmless.
    return 0;
}

bool CarriesTheSame(int /*old*/, int /*made*/)
{
    // No attributes or flags seen, so none told apart.
    return true;
}

std::vector<int> OpenDescriptors()
{
    std::vector<int> descriptors;
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 0; fd < limit && fd <= INT_MAX; ++fd)
        if (fcntl(static_cast<int>(fd), F_GETFD) != -1)
            descriptors.push_back(static_cast<int>(fd));
    return descriptors;
}

std::vector<int> SystemStopSignals() { return {}; }
