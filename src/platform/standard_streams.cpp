#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Puts /dev/null on descriptor `fd` if it is closed; returns whether it was.
bool FillIfClosed(int fd)
{
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return false;
    // The lowest free number, which is `fd` itself while the ones below it are
    // open; moved there should it not be. Not close-on-exec: a child started
    // later inherits the same harmless descriptor. Should /dev/null be missing,
    // the descriptor stays closed, as it was.
    const int null = open("/dev/null", O_RDWR | O_NOCTTY);
    if (null >= 0 && null != fd) {
        (void)dup2(null, fd);
        (void)close(null);
    }
    return true;
}

}  // namespace

ClosedStreams OpenStandardStreams()
{
    // In order, so that each /dev/null opened takes the number being filled.
    ClosedStreams closed;
    closed.input = FillIfClosed(STDIN_FILENO);
    closed.output = FillIfClosed(STDOUT_FILENO);
    closed.error = FillIfClosed(STDERR_FILENO);
    return closed;
}
