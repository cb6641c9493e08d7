#pragma once

// The failure line also where a user sees it. A windowed Windows program
// started from Explorer has no console and its standard output reaches nobody,
// so the line alone would be lost: there the same text is also shown in a
// message box titled "Quorvane". Everywhere else standard output is where the
// user looks, and this does nothing.
#ifdef _WIN32
void ShowFailureNotice(const char* text);
#else
inline void ShowFailureNotice(const char* /*text*/) {}
#endif
