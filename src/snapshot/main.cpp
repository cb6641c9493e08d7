#include "app/scene.h"
#include "display/pixel_buffer.h"
#include "display/screen.h"
#include "snapshot/gif_file.h"
#include "snapshot/output_file.h"
#include "snapshot/png_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// quorvane-snapshot [--frames N] DEGREES FILE: writes the demo's frames,
// drawn by the demo's own code without a display, as a PNG or an animated GIF.

namespace {

constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 1;
// Ten full turns (72 s of the demo): bounds the time and the size of a GIF.
constexpr long kMaxFrames = 3600;
// The demo's time between frames, in the GIF's hundredths of a second.
constexpr int kFrameDelayHundredths = static_cast<int>(CScene::kFramePeriodMs / 10);
static_assert(CScene::kFramePeriodMs % 10 == 0, "a GIF times its frames in hundredths of a second");

constexpr const char* kUsage =
    "usage: quorvane-snapshot [--frames N] DEGREES FILE\n"
    "  Writes the Quorvane frame drawn at DEGREES (a number, e.g. 30) to FILE: a PNG\n"
    "  for FILE.png, an animated GIF for FILE.gif. With --frames N (1 to 3600, default 1)\n"
    "  the GIF holds N frames from DEGREES on, one degree apart as in the demo, 20 ms each.\n"
    "  FILE '-' is standard output: a PNG for one frame, a GIF for more.\n";

int Usage(const std::string& message)
{
    std::fprintf(stderr, "quorvane-snapshot: %s\n%s", message.c_str(), kUsage);
    return kBadArguments;
}

// A finite number that fits a float, and nothing else on the argument.
bool ParseDegrees(const char* text, float& degrees)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    degrees = static_cast<float>(value);
    return true;
}

// A whole number from 1 to kMaxFrames, and nothing else on the argument.
bool ParseFrames(const char* text, std::int32_t& frames)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < 1 || value > kMaxFrames)
        return false;
    frames = static_cast<std::int32_t>(value);
    return true;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::int32_t frames = 1;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--frames") == 0) {
        if (argc < 3 || !ParseFrames(argv[2], frames))
            return Usage("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames));
        first = 3;
    }
    if (argc - first != 2)
        return Usage("expected DEGREES and FILE");
    CScene start;
    if (!ParseDegrees(argv[first], start.degrees))
        return Usage(std::string("DEGREES is not a finite number: '") + argv[first] + "'");
    const std::string path = argv[first + 1];
    if (path.empty())
        return Usage("FILE is empty");
    const bool gif = path == "-" ? frames > 1 : EndsWith(path, ".gif");
    if (!gif && path != "-" && !EndsWith(path, ".png"))
        return Usage("FILE must end in .png or .gif: '" + path + "'");
    if (!gif && frames > 1)
        return Usage("several frames need a .gif FILE");

    // The frames are drawn into a buffer of the tool's own: no window, no SDL.
    const CPixelBuffer frame(CScene::kWidth, CScene::kHeight);
    g_screen.UseCanvas(frame.Canvas());
    CScene scene = start;
    // Frame i: the scene advanced i times from DEGREES, exactly as the demo advances it.
    const FrameSource draw = [&scene, &start, &frame](std::int32_t index) {
        if (index == 0)
            scene = start;
        else
            scene.Advance();
        frame.Canvas().Clear(CScene::kBackground);
        scene.Draw();
        return frame.Canvas().pixels;
    };
    const std::string error = WriteOutput(path, [&](std::FILE* file) {
        if (gif)
            return EncodeGif(file, CScene::kWidth, CScene::kHeight, frames, kFrameDelayHundredths, draw);
        return EncodePng(file, draw(0), CScene::kWidth, CScene::kHeight);
    });
    if (!error.empty()) {
        std::fprintf(stderr, "quorvane-snapshot: %s\n", error.c_str());
        return kCannotWrite;
    }
    return 0;
}
