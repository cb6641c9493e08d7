#include "app/scene.h"

#include <cstdio>
#include <string>

// Writes the scene's facts as one JSON object into the file named on the
// command line, for the web pages, their tests and their benchmark, which read
// them there instead of keeping copies: the window's title and size, the
// frame period, the move, and the angle of the first frame and the turn from
// one frame to the next, taken from a scene as the demo steps it.
//   quorvane-scene-facts OUTPUT.json

namespace {

// The title as a JSON string: quotes and backslashes escaped, control
// characters (which a title never has) refused.
[[nodiscard]] bool JsonString(const char* text, std::string& out)
{
    out = "\"";
    for (const char* at = text; *at != '\0'; ++at) {
        if (static_cast<unsigned char>(*at) < 0x20U)
            return false;
        if (*at == '"' || *at == '\\')
            out += '\\';
        out += *at;
    }
    out += '"';
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: quorvane-scene-facts OUTPUT.json\n", stderr);
        return 2;
    }
    std::string title;
    if (!JsonString(CScene::kTitle, title)) {
        std::fputs("quorvane-scene-facts: the title holds a control character\n", stderr);
        return 1;
    }
    CScene scene;
    const double first = scene.degrees;
    scene.Advance();
    const double turn = static_cast<double>(scene.degrees) - first;

    std::FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(file,
                 "{\"title\": %s, \"width\": %d, \"height\": %d, \"framePeriodMs\": %u, "
                 "\"moveX\": %.9g, \"moveY\": %.9g, \"firstDegrees\": %.9g, \"degreesPerFrame\": %.9g}\n",
                 title.c_str(), static_cast<int>(CScene::kWidth), static_cast<int>(CScene::kHeight),
                 static_cast<unsigned>(CScene::kFramePeriodMs), static_cast<double>(CScene::kMove.x),
                 static_cast<double>(CScene::kMove.y), first, turn);
    // A short write (a full disk) must not leave a file that looks whole.
    if (std::fclose(file) != 0) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
