#include "snapshot/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxColours = 256;

// The distinct colours of the frames, in order of first appearance.
class CPalette {
public:
    // False once a 257th colour turns up.
    bool Add(CColor colour)
    {
        // Long runs of one colour: the one seen last is in the palette already.
        if (!colours_.empty() && colour.Word() == last_.Word())
            return true;
        last_ = colour;
        if (IndexOf(colour) >= 0)
            return true;
        if (colours_.size() == kMaxColours)
            return false;
        colours_.push_back(colour);
        return true;
    }
    [[nodiscard]] int IndexOf(CColor colour) const
    {
        const auto at = std::find(colours_.begin(), colours_.end(), colour);
        return at == colours_.end() ? -1 : static_cast<int>(at - colours_.begin());
    }
    [[nodiscard]] const std::vector<CColor>& Colours() const { return colours_; }

private:
    std::vector<CColor> colours_;
    CColor last_;
};

// Where the GIF goes, and the system's reason for the first write that
// failed: giflib itself knows only that one did ("Write failed (disk full?)").
struct Sink {
    std::FILE* file = nullptr;
    int error = 0;
};

int WriteToFile(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* sink = static_cast<Sink*>(gif->UserData);
    errno = 0;
    const std::size_t written = std::fwrite(bytes, 1, static_cast<std::size_t>(length), sink->file);
    if (written < static_cast<std::size_t>(length) && sink->error == 0)
        sink->error = errno != 0 ? errno : EIO;
    return static_cast<int>(written);
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

// The system's reason where a write failed; otherwise giflib's, with what was being done.
std::string GifError(const Sink& sink, const char* what, int code)
{
    if (sink.error != 0)
        return std::strerror(sink.error);
    const char* text = GifErrorString(code);
    return std::string(what) + ": " + (text != nullptr ? text : "unknown GIF error");
}

// The bounding box of the pixels that differ between two frames.
struct Rect {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};

Rect Changed(const CColor* before, const CColor* after, std::int32_t width, std::int32_t height)
{
    const auto row = [width](const CColor* pixels, std::int32_t y) {
        return pixels + static_cast<std::ptrdiff_t>(y) * width;
    };
    const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(CColor);
    std::int32_t x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (std::int32_t y = 0; y < height; ++y) {
        const CColor* a = row(before, y);
        const CColor* b = row(after, y);
        if (std::memcmp(a, b, rowBytes) == 0)  // most rows: compared at the speed of memory
            continue;
        y0 = std::min(y0, y);
        y1 = y;
        for (std::int32_t x = 0; x < width; ++x) {
            if (a[x].Word() != b[x].Word()) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
        }
    }
    if (x1 < 0)  // nothing changed: a GIF frame still needs a pixel
        return {0, 0, 1, 1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Draws the frames in order and hands each, with the rectangle where it differs
// from the one before (all of it for the first), to visit(pixels, rect), until
// that returns false. Returns whether every frame was visited.
template <typename Visit>
bool ForEachChange(const FrameSource& frame, std::int32_t frames, std::int32_t width, std::int32_t height,
                   Visit&& visit)
{
    std::vector<CColor> previous(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t i = 0; i < frames; ++i) {
        const CColor* pixels = frame(i);
        const Rect rect = i == 0 ? Rect{0, 0, width, height} : Changed(previous.data(), pixels, width, height);
        if (!visit(pixels, rect))
            return false;
        // Outside the rectangle the two frames are equal already.
        const auto from = static_cast<std::ptrdiff_t>(rect.top) * width;
        const auto to = static_cast<std::ptrdiff_t>(rect.top + rect.height) * width;
        std::copy(pixels + from, pixels + to, previous.begin() + from);
    }
    return true;
}

}  // namespace

std::string EncodeGif(std::FILE* file, std::int32_t width, std::int32_t height, std::int32_t frames,
                      int delayHundredths, const FrameSource& frame)
{
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535 || frames <= 0)
        return "nothing to encode";

    // First pass: the palette, from the pixels that change (the rest were seen before).
    CPalette palette;
    const bool fits = ForEachChange(frame, frames, width, height, [&palette, width](const CColor* pixels, Rect r) {
        for (std::int32_t y = r.top; y < r.top + r.height; ++y)
            for (std::int32_t x = r.left; x < r.left + r.width; ++x)
                if (!palette.Add(pixels[static_cast<std::ptrdiff_t>(y) * width + x]))
                    return false;
        return true;
    });
    if (!fits)
        return "the frames hold more than 256 colours";
    // A GIF colour table has a power-of-two size: the spare entries repeat the last colour.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.Colours().size()))
        ++bits;
    std::vector<GifColorType> table(static_cast<std::size_t>(1) << static_cast<unsigned>(bits));
    for (std::size_t c = 0; c < table.size(); ++c) {
        const CColor colour = palette.Colours()[std::min(c, palette.Colours().size() - 1)];
        table[c] = GifColorType{colour.r, colour.g, colour.b};
    }
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(table.size()), table.data());
    if (map == nullptr)
        return "out of memory";

    int error = 0;
    Sink sink{file};
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&sink, WriteToFile, &error));
    if (!gif) {
        GifFreeMapObject(map);
        return GifError(sink, "cannot start the GIF", error);
    }
    EGifSetGifVersion(gif.get(), true);  // GIF89a: frame delays and the loop
    const int described = EGifPutScreenDesc(gif.get(), width, height, bits, 0, map);
    GifFreeMapObject(map);
    if (described == GIF_ERROR)
        return GifError(sink, "cannot write the GIF header", gif->Error);

    // Loop forever: the NETSCAPE2.0 application extension with a count of 0.
    const GifByteType loop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif.get(), 3, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif.get()) == GIF_ERROR)
        return GifError(sink, "cannot write the GIF loop", gif->Error);

    // Second pass: each frame as palette indices, stored where it changed.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // each frame is drawn over the one before
    control.DelayTime = delayHundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> controlBytes{};
    EGifGCBToExtension(&control, controlBytes.data());

    std::string failure;
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    ForEachChange(frame, frames, width, height, [&](const CColor* pixels, Rect r) {
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, 4, controlBytes.data()) == GIF_ERROR ||
            EGifPutImageDesc(gif.get(), r.left, r.top, r.width, r.height, false, nullptr) == GIF_ERROR) {
            failure = GifError(sink, "cannot write a GIF frame", gif->Error);
            return false;
        }
        for (std::int32_t y = r.top; y < r.top + r.height; ++y) {
            const CColor* row = pixels + static_cast<std::ptrdiff_t>(y) * width + r.left;
            for (std::int32_t x = 0; x < r.width; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<GifByteType>(palette.IndexOf(row[x]));
            if (EGifPutLine(gif.get(), line.data(), r.width) == GIF_ERROR) {
                failure = GifError(sink, "cannot write a GIF frame", gif->Error);
                return false;
            }
        }
        return true;
    });
    if (!failure.empty())
        return failure;
    GifFileType* done = gif.release();
    if (EGifCloseFile(done, &error) == GIF_ERROR)
        return GifError(sink, "cannot finish the GIF", error);
    return {};
}
