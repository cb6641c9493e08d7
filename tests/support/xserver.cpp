#include "support/xserver.h"

#include "support/process_report.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace qtest {

namespace {

std::string Trim(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The first `lines` lines of `text`.
std::string Head(const std::string& text, int lines)
{
    std::istringstream in(text);
    std::string head;
    for (std::string line; lines > 0 && std::getline(in, line); --lines)
        head += line + "\n";
    return head;
}

}  // namespace

XServer::XServer(const std::string& screen)
{
    // Xvfb writes the display number it chose to fd 1, which Process collects
    // in a file; the number is read back from the process's output.
    // Without -noreset the server resets itself whenever its last client
    // leaves, and a program that connects during the reset is refused: a
    // window search that ends just before the program starts would make the
    // program fail to open the display now and then. The root is black (-br),
    // so that a window nothing has drawn in shows black.
    server_ = std::make_unique<Process>("Xvfb", std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen,
                                                                         "-nolisten", "tcp", "-noreset", "-br"});
    // Up to 30 s: it starts in a fraction of a second, but a busy machine can be slow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (server_->Running() && std::chrono::steady_clock::now() < deadline) {
        const std::string number = Trim(server_->PeekOut());
        if (!number.empty() && server_->PeekOut().back() == '\n') {
            display_ = ":" + number;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

XServer::~XServer()
{
    if (server_ && server_->Running()) {
        server_->Signal(SIGTERM);
        server_->Wait(10.0);
    }
}

std::string XServer::FindWindow(const std::string& title, double seconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        const ProcessResult found = Run("xdotool", {"search", "--name", "^" + title + "$"}, {Env()}, 10.0);
        std::string id = Trim(found.out);
        if (found.exited && found.status == 0 && !id.empty() && id.find('\n') == std::string::npos)
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return "";
}

std::optional<WindowSize> XServer::SizeOf(const std::string& window) const
{
    ::Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr)
        return std::nullopt;
    // A window that is gone makes Xlib report an error; the default handler would end the test.
    const auto previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    XWindowAttributes attributes{};
    const Status read = XGetWindowAttributes(x, std::stoul(window), &attributes);
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    if (read == 0)
        return std::nullopt;
    return WindowSize{attributes.width, attributes.height};
}

bool XServer::ShowsDrawing(const std::string& window) const
{
    ::Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr)
        return false;
    // A window that is gone makes Xlib report an error; the default handler would end the test.
    const auto previous = XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    const ::Window id = std::stoul(window);
    bool drawn = false;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, id, &attributes) != 0 && attributes.map_state == IsViewable) {
        XImage* image = XGetImage(x, id, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        for (int row = 0; image != nullptr && row < image->height && !drawn; ++row)
            for (int column = 0; column < image->width && !drawn; ++column)
                drawn = XGetPixel(image, column, row) != 0;
        if (image != nullptr)
            XDestroyImage(image);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return drawn;
}

std::string XServer::Screenshot(const std::string& window) const
{
    const ProcessResult shot = Run("import", {"-silent", "-window", window, "-depth", "8", "rgb:-"}, {Env()}, 30.0);
    return shot.exited && shot.status == 0 ? shot.out : std::string();
}

bool XServer::MovePointer(const std::string& window, const std::vector<WindowPoint>& points) const
{
    // One xdotool run for all of them, so that the events queue up faster than frames take them.
    std::vector<std::string> moves;
    moves.reserve(points.size() * 5);
    for (const WindowPoint& point : points)
        moves.insert(moves.end(), {"mousemove", "--window", window, std::to_string(point.x), std::to_string(point.y)});
    const ProcessResult moved = Run("xdotool", moves, {Env()});
    return moved.exited && moved.status == 0;
}

bool XServer::RequestClose(const std::string& window) const
{
    ::Display* x = XOpenDisplay(display_.c_str());
    if (x == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(x, event.xclient.window, False, NoEventMask, &event);
    XFlush(x);
    XCloseDisplay(x);
    return sent != 0;
}

std::string XServer::Describe() const
{
    std::ostringstream out;
    out << "the X server, display " << (display_.empty() ? "(none)" : display_) << ":\n"
        << DescribeProcess(server_->Pid()) << "its messages:\n"
        << server_->PeekErr();
    // Each tool's answer, or why there is none. Of xdpyinfo, only whether
    // the server answers at all: its first lines.
    struct Tool {
        std::string name;
        std::vector<std::string> args;
        int lines;
    };
    const std::vector<Tool> tools = {
        {"xdpyinfo", {}, 3},
        {"xlsclients", {"-la"}, 1000},
        {"xwininfo", {"-root", "-tree"}, 1000},
    };
    for (const Tool& tool : tools) {
        const ProcessResult answer = Run(tool.name, tool.args, {Env()}, 20.0);
        out << tool.name;
        for (const std::string& arg : tool.args)
            out << " " << arg;
        if (answer.exited && answer.status == 127 && answer.out.empty())
            out << ": not installed\n";
        else
            out << " (status " << answer.status << "):\n" << Head(answer.out, tool.lines) << answer.err;
    }
    return out.str();
}

}  // namespace qtest
