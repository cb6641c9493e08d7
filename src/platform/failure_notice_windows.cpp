// Only the Windows build compiles this file (cmake/windows.cmake); the guard
// leaves it empty for the native linters, which read every source.
#ifdef _WIN32

#include "platform/failure_notice.h"

#include <windows.h>

#include <string>

namespace {

// Whether standard output reaches a console, file or pipe. A windowed program
// that was started without a redirect has no standard output handle at all.
[[nodiscard]] bool OutputReachesSomeone()
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);  // a pointer typedef: const would apply to the pointer
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return false;
    SetLastError(NO_ERROR);
    return GetFileType(out) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// SDL's error texts are UTF-8; the message box takes UTF-16.
[[nodiscard]] std::wstring Wide(const char* text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return L"";
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.pop_back();  // the terminating zero the count included
    return wide;
}

}  // namespace

void ShowFailureNotice(const char* text)
{
    if (OutputReachesSomeone())
        return;
    // The system's own message box: it needs nothing of SDL, which has just
    // failed, and Ctrl+C copies its text.
    MessageBoxW(nullptr, Wide(text).c_str(), L"Quorvane", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#endif  // _WIN32
