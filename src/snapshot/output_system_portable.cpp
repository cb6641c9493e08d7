#include "snapshot/output_system.h"

#include <fcntl.h>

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

std::vector<int> SystemStopSignals() { return {}; }
