#pragma once

#include <sys/types.h>

#include <vector>

// The few steps of writing an output file that POSIX has no call for. Each
// has a Linux form (output_system_linux.cpp), which uses Linux's own calls,
// and a portable form (output_system_portable.cpp), which sees less and so
// keeps less; the build links one (QUORVANE_PORTABLE_OUTPUT), and the manual
// page says what each keeps.

// A descriptor of the folder `path`, to make, rename and remove names in it,
// or -1 (errno set).
[[nodiscard]] int OpenFolder(const char* path);

// Reserves the first `size` bytes of the regular file `fd`, so that writing
// them cannot run out of space: 0 on success or where nothing can be reserved
// ahead, otherwise the errno.
[[nodiscard]] int ReserveSpace(int fd, off_t size);

// Whether the new file `made` carries everything the file `old` carries apart
// from its contents, owner, group and mode: its extended attributes (an ACL
// among them) and its inode flags. The portable form sees none of them.
[[nodiscard]] bool CarriesTheSame(int old, int made);

// The descriptors the process has open (those below the limit on open files,
// in the portable form, which can only try each number).
[[nodiscard]] std::vector<int> OpenDescriptors();

// The signals beyond POSIX's own that end the process by default and that a
// program may catch.
[[nodiscard]] std::vector<int> SystemStopSignals();
