#pragma once

// Which of the standard descriptors were closed when the program started.
struct ClosedStreams {
    bool input = false;   // descriptor 0
    bool output = false;  // descriptor 1
    bool error = false;   // descriptor 2
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and says
// which were. A program started with one of them closed (`>&-`) would
// otherwise hand that number to the next file or socket it opens, and
// whatever it then writes to standard output or standard error would land in
// that file or socket. Call it first in main, before anything opens a file.
//
// A Windows program's descriptors are its C runtime's own, and the browser has
// none: there nothing is opened and nothing reported closed.
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
[[nodiscard]] inline ClosedStreams OpenStandardStreams() { return {}; }
#else
[[nodiscard]] ClosedStreams OpenStandardStreams();
#endif
