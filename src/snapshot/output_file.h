#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the contents that `encode` puts into the stream it is given, to
// `path`, the way a user expects of a command-line tool:
// - "-" is standard output;
// - a symbolic link is followed: its target gets the contents, the link stays;
// - a regular file, or a name with no file yet, is written to a temporary file
//   beside it, synced and renamed over it, so a failure never leaves half a
//   file; a replaced file keeps its permission bits, a new one gets the mode
//   the umask gives;
// - a FIFO, a device or any other non-regular file is opened and written
//   through, never replaced.
// `encode` returns "" or what went wrong. WriteOutput returns "" on success,
// otherwise a message naming the path and the reason; a failed attempt leaves
// no temporary file behind.
using Encoder = std::function<std::string(std::FILE*)>;
[[nodiscard]] std::string WriteOutput(const std::string& path, const Encoder& encode);
