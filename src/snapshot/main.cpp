#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/scale.h"
#include "explorer/picture.h"
#include "platform/standard_streams.h"
#include "snapshot/gif_file.h"
#include "snapshot/options.h"
#include "snapshot/output_file.h"
#include "snapshot/png_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// quorvane-snapshot [OPTION]... DEGREES FILE: writes the demo's frames, drawn
// by the demo's own code without a display, as a PNG or an animated GIF; with
// --show, the explorer's picture of them, its extras beneath.

namespace {

constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 1;
constexpr const char* kOutputClosed = "cannot write to standard output: it was closed when the tool started";
// After a refusal: where the usage is, rather than the usage itself, so that
// the line that says what is wrong stays in sight.
constexpr const char* kSeeHelp = "Try 'quorvane-snapshot --help' for the usage.\n";
// The demo's time between frames, in the GIF's hundredths of a second.
constexpr int kFrameDelayHundredths = static_cast<int>(CScene::kFramePeriodMs / 10);
static_assert(CScene::kFramePeriodMs % 10 == 0, "a GIF times its frames in hundredths of a second");

int Fail(int status, const std::string& message, const char* usage = "")
{
    std::fprintf(stderr, "quorvane-snapshot: %s\n%s", message.c_str(), usage);
    return status;
}

// What goes to standard output: refused when it was closed at the start, so
// that its absence is said, not hidden by the /dev/null now in its place.
int Print(const ClosedStreams& closed, const std::string& text)
{
    if (closed.output)
        return Fail(kCannotWrite, kOutputClosed);
    if (!OpenForWriting(STDOUT_FILENO))
        return Fail(kCannotWrite, std::string("cannot write to standard output: ") + kNotOpenForWriting);
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0)
        return Fail(kCannotWrite, std::string("cannot write to standard output: ") + std::strerror(errno));
    return 0;
}

// "640 x 480", as the messages give a size.
std::string Size(std::int32_t width, std::int32_t height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// Draws the frames and writes them, keeping `need` up to date.
int Write(const SnapshotRequest& request, std::string& need)
{
    CScene start;
    start.degrees = request.degrees;
    if (request.move)
        start.move = CVec2(static_cast<float>(request.move->x), static_cast<float>(request.move->y));
    // With no extras asked, the explorer's picture is the scene's frame itself.
    CExplorerPicture picture;
    picture.chain = request.chain;
    picture.pivot = request.show.pivot;
    picture.arc = request.show.arc;
    picture.halfWay = request.show.halfWay;
    picture.path = request.show.path;

    // The frames are drawn into a buffer of the tool's own: no window, no SDL.
    need = "the " + Size(CScene::kWidth, CScene::kHeight) + " frame";
    const CPixelBuffer frame(CScene::kWidth, CScene::kHeight);
    // At a scale above 1, each frame is enlarged into a second buffer.
    const std::int32_t width = CScene::kWidth * request.scale;
    const std::int32_t height = CScene::kHeight * request.scale;
    need = "the " + Size(width, height) + " enlarged frame";
    const CPixelBuffer scaled = request.scale > 1 ? CPixelBuffer(width, height) : CPixelBuffer();
    // Frame i: the scene advanced i times from DEGREES, exactly as the demo advances it.
    const FrameSource draw = [&picture, &start, &frame, &scaled, &request](std::int32_t index) {
        if (index == 0)
            picture.scene = start;
        else
            picture.scene.Advance();
        picture.Draw(frame.Canvas());
        if (request.scale == 1)
            return frame.Canvas().pixels;
        ScalePixels(frame.Canvas().pixels, CScene::kWidth, CScene::kHeight, request.scale, scaled.Canvas().pixels);
        return scaled.Canvas().pixels;
    };
    // The encoders' own memory: the PNG's bytes, the GIF's copy of the frame before.
    need = "the " + Size(width, height) + (request.format == ImageFormat::Gif ? " GIF" : " PNG");
    const std::string error = WriteOutput(request.path, [&](std::FILE* file) {
        if (request.format == ImageFormat::Gif)
            return EncodeGif(file, width, height, request.frames, kFrameDelayHundredths, draw);
        return EncodePng(file, draw(0), width, height);
    });
    if (!error.empty())
        return Fail(kCannotWrite, error);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // First: the temporary file must never take the number of a closed
    // standard descriptor, where the messages would be written into it.
    const ClosedStreams closed = OpenStandardStreams();
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandAction::Refuse:
        return Fail(kBadArguments, line.refusal, kSeeHelp);
    case CommandAction::Help:
        return Print(closed, SnapshotUsage());
    case CommandAction::Version:
        return Print(closed, std::string("quorvane-snapshot (Quorvane) ") + QUORVANE_VERSION + "\n");
    case CommandAction::Write:
        break;
    }
    const SnapshotRequest& request = line.request;
    if (DescriptorNamed(request.path) == STDOUT_FILENO && closed.output)
        return Fail(kCannotWrite, kOutputClosed);
    // What the memory being taken is for, said if there is not enough.
    std::string need;
    try {
        return Write(request, need);
    } catch (const std::bad_alloc&) {
        // The destructors on the way here took back what was begun: no
        // temporary file is left and the target is as it was.
        return Fail(kCannotWrite, "not enough memory for " + need);
    }
}
