#pragma once

#include <sys/types.h>

#include <string>

namespace qtest {

// What process `pid` and the processes it started are doing, for the message
// of a test that waited for one of them in vain: for each, its command line,
// where its standard descriptors lead and, per thread, its state and the
// kernel function it waits in (from /proc); then the stacks of every thread
// from gdb, or why there are none (no gdb, no permission).
[[nodiscard]] std::string DescribeProcess(pid_t pid);

}  // namespace qtest
