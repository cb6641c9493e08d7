/*
 * Turns one angle from the command line into a PNG: both arguments are checked first, then a
 * headless screen is opened, cleared and drawn on by CScene::Draw, and its buffer goes to
 * WritePng. The exit status is 0 on success, 2 for bad arguments and 1 when the file cannot be
 * written.
 */
#include "app/headless.h"
#include "app/png_file.h"
#include "app/scene.h"
#include "display/screen.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

// quorvane-snapshot DEGREES FILE.png: writes the demo's frame for one angle
// as a PNG, drawn by the demo's own code, without a display.

namespace {

constexpr int kBadArguments = 2;
constexpr int kCannotWrite = 1;

constexpr const char* kUsage = "usage: quorvane-snapshot DEGREES FILE.png\n"
                               "  Writes the Quorvane frame drawn at DEGREES (a number, e.g. 30) to FILE.png.\n";

int Usage(const char* message)
{
    std::fprintf(stderr, "quorvane-snapshot: %s\n%s", message, kUsage);
    return kBadArguments;
}

// A finite number that fits a float, and nothing else on the argument.
bool ParseDegrees(const char* text, float& degrees)
{
    char* end = nullptr;
    // strtod never resets errno, so a stale ERANGE would refuse a good number.
    errno = 0;
    const double value = std::strtod(text, &end);
    // No number at all leaves end at text; "30x" stops at x; "nan" and "inf" parse but are not
    // finite; 1e39 fits a double but not a float.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    degrees = static_cast<float>(value);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3)
        return Usage("expected two arguments");
    CScene scene;
    if (!ParseDegrees(argv[1], scene.degrees))
        return Usage((std::string("DEGREES is not a finite number: '") + argv[1] + "'").c_str());
    if (argv[2][0] == '\0')
        return Usage("FILE.png is empty");

    OpenHeadlessScreen(640, 480);
    g_screen.Clear(CColor(0, 0, 0, 255));
    scene.Draw();
    // Comes before Close because the pixels are read from the screen's own buffer.
    const std::string error = WritePng(argv[2], g_screen.pixels, g_screen.width, g_screen.height);
    g_screen.Close();
    if (!error.empty()) {
        std::fprintf(stderr, "quorvane-snapshot: %s\n", error.c_str());
        return kCannotWrite;
    }
    return 0;
}
