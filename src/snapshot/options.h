#pragma once

#include "display/scale.h"
#include "geometry/chain.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The snapshot tool's command line, read the way other tools read theirs:
// options before, between or after the operands DEGREES and FILE, each
// option's value as the next argument or after '=' (--frames 360,
// --frames=360), "--" ending the options (so "-- -30 out.png" works, though
// "-30" alone is taken as a number too), and numbers in plain decimal only.

enum class ImageFormat { Png, Gif };

// A move in whole pixels.
struct PixelMove {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The explorer's extras drawn beneath the scene's outlines (--show), as its
// page shows them: none unless asked.
struct ShownExtras {
    bool pivot = false;    // a cross at each copy's pivot
    bool arc = false;      // the angle, as an arc at the centre
    bool halfWay = false;  // the shapes half-way, after each copy's first step
    bool path = false;     // the path of the tip, the tip marked
};

// What to write: the frames from `degrees` on, to `path` ("-" is standard
// output), in `format`, each program pixel a `scale` x `scale` block.
struct SnapshotRequest {
    float degrees = 0.0F;
    std::int32_t frames = 1;
    std::int32_t scale = 1;
    std::optional<PixelMove> move;  // none given: the scene's own
    // Given, a copy for each distinct order of its steps instead of the
    // scene's two (and no move: the chain's translate is its move).
    std::optional<CChain> chain;
    ShownExtras show;
    std::string path;
    ImageFormat format = ImageFormat::Png;
};

enum class CommandAction { Write, Help, Version, Refuse };

struct CommandLine {
    CommandAction action = CommandAction::Refuse;
    SnapshotRequest request;  // for Write
    std::string refusal;      // for Refuse: the reason, in one line
};

// Ten full turns (72 s of the demo): bounds the time and the size of a GIF.
constexpr std::int32_t kMaxFrames = 3600;
// The usage text, for --help and after a refusal.
[[nodiscard]] const char* SnapshotUsage();

// Reads the arguments after the program's name. --help and --version act
// where they stand: what comes after them is not read.
[[nodiscard]] CommandLine ParseCommandLine(const std::vector<std::string>& args);
