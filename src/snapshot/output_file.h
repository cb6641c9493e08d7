#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the contents that `encode` puts into the stream it is given, to
// `path` ("-" is standard output), by the rules of the manual page
// (packaging/linux/quorvane-snapshot.1.in, WRITING THE FILE and SIGNALS):
// what each kind of name gets, and what a failure or a stop signal leaves.
// `encode` returns "" or what went wrong; it may be called a second time
// (a file that turns out to take no new file is then written in place), and
// must then put the same contents. WriteOutput returns "" on success,
// otherwise "cannot write PATH: reason", PATH with its control characters
// escaped. A std::bad_alloc from `encode` (memory running out) passes through,
// and on its way out leaves the target as it was and no temporary file.
using Encoder = std::function<std::string(std::FILE*)>;
[[nodiscard]] std::string WriteOutput(const std::string& path, const Encoder& encode);

// The descriptor that `path` names by its text: 1 for "-" and /dev/stdout, 0
// and 2 for /dev/stdin and /dev/stderr, N for /dev/fd/N and /proc/self/fd/N;
// otherwise -1. Where that descriptor is open for writing, WriteOutput writes
// through it, as it does through any descriptor held on the file a name opens.
[[nodiscard]] int DescriptorNamed(const std::string& path);

// Whether descriptor `fd` is open for writing; and what a message says of
// standard output when it is open only for reading (prog 1<file), where
// writing would fail with a reason that does not say why.
[[nodiscard]] bool OpenForWriting(int fd);
inline constexpr const char* kNotOpenForWriting = "it is not open for writing";
