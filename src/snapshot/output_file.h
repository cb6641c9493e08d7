#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the contents that `encode` puts into the stream it is given, to
// `path`, the way careful editors and install tools do. The kernel resolves
// the path (so its rules for links apply), and then:
// - "-" is standard output;
// - a name with no file yet gets a new file, written to a temporary file
//   beside it, synced and renamed into place; its mode is the one the umask
//   gives;
// - a regular file that the user owns, with one link and no access ACL, named
//   directly (not through a link), is replaced the same way and keeps its
//   permission bits and group;
// - any other regular file (reached through a symbolic link, with several
//   links, owned by someone else, or in a folder where no temporary file can
//   be made) is written in place once the whole contents are ready, then cut
//   to their length: it keeps its links, owner and ACLs;
// - a FIFO, a device or any other non-regular file is written through.
// `encode` returns "" or what went wrong. WriteOutput returns "" on success,
// otherwise "cannot write PATH: reason". SIGINT, SIGTERM and SIGHUP during the
// write remove the temporary file and then end the process by the same signal;
// the target stays as it was (or, in place, gets all of the new contents).
using Encoder = std::function<std::string(std::FILE*)>;
[[nodiscard]] std::string WriteOutput(const std::string& path, const Encoder& encode);
