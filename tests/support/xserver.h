#pragma once

#include "support/process.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace qtest {

struct WindowSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const WindowSize&) const = default;
};

// A point in a window, in pixels from its top left corner.
struct WindowPoint {
    int x = 0;
    int y = 0;
};

// A size reads as WIDTHxHEIGHT in failure messages.
inline void PrintTo(const WindowSize& size, std::ostream* os) { *os << size.width << "x" << size.height; }

// A private Xvfb server on a display number it picks itself (-displayfd),
// stopped by its own PID when the object goes. It keeps running as it is when
// its last client leaves (-noreset), and its root is black.
class XServer {
public:
    // `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
    explicit XServer(const std::string& screen = "800x600x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    [[nodiscard]] bool Ok() const { return !display_.empty(); }
    [[nodiscard]] const std::string& DisplayName() const { return display_; }
    [[nodiscard]] std::string Env() const { return "DISPLAY=" + display_; }

    // The id of the window titled exactly `title`, or "" after `seconds`.
    [[nodiscard]] std::string FindWindow(const std::string& title, double seconds) const;
    // The window's size in pixels; none when the window cannot be read.
    [[nodiscard]] std::optional<WindowSize> SizeOf(const std::string& window) const;
    // Whether the window is mapped and shows a pixel other than black, the
    // root's colour: whether anything has drawn in it.
    [[nodiscard]] bool ShowsDrawing(const std::string& window) const;
    // The window's contents as packed 8-bit RGB, width x height.
    [[nodiscard]] std::string Screenshot(const std::string& window) const;
    // Moves the pointer over the window to each point in turn, one motion event each.
    [[nodiscard]] bool MovePointer(const std::string& window, const std::vector<WindowPoint>& points) const;
    // Asks the window to close the way a window manager does (WM_DELETE_WINDOW).
    [[nodiscard]] bool RequestClose(const std::string& window) const;
    // What the server is doing, what it wrote, its clients and its windows,
    // for the message of a test that waited in vain.
    [[nodiscard]] std::string Describe() const;

private:
    std::unique_ptr<Process> server_;
    std::string display_;
};

}  // namespace qtest
