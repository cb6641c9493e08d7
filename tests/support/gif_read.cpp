/*
 * Decodes a whole GIF with giflib and replays its stored rectangles over one running canvas, so
 * that each entry in the result is a complete picture. The global colour map supplies both the
 * palette and the pixel colours. The result's ok flag is set last, so a file that fails to open or
 * decode, or has no global colour map, comes back with it false.
 */
#include "support/gif_read.h"

#include <gif_lib.h>

namespace qtest {

Gif ReadGif(const std::string& path)
{
    Gif gif;
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (file == nullptr)
        return gif;
    if (DGifSlurp(file) == GIF_OK && file->SColorMap != nullptr) {
        const ColorMapObject* map = file->SColorMap;
        // The palette is a set, so colours repeated in the map count once.
        for (int c = 0; c < map->ColorCount; ++c)
            gif.palette.insert(0xFF000000U | std::uint32_t{map->Colors[c].Red} << 16U |
                               std::uint32_t{map->Colors[c].Green} << 8U | map->Colors[c].Blue);
        std::vector<std::uint32_t> canvas(static_cast<std::size_t>(file->SWidth) *
                                          static_cast<std::size_t>(file->SHeight));
        for (int i = 0; i < file->ImageCount; ++i) {
            const SavedImage& image = file->SavedImages[i];
            // A frame without a graphics control block still adds an entry, delay 0 and disposal
            // 0, which keeps both lists in step with the frames.
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(file, i, &control);
            gif.delays.push_back(control.DelayTime);
            gif.disposals.push_back(control.DisposalMode);
            for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = image.ExtensionBlocks[e];
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
                    gif.loops = image.ExtensionBlocks[e + 1].Bytes[1] | image.ExtensionBlocks[e + 1].Bytes[2] << 8;
            }
            const GifImageDesc& d = image.ImageDesc;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                    canvas[static_cast<std::size_t>(d.Top + y) * static_cast<std::size_t>(file->SWidth) +
                           static_cast<std::size_t>(d.Left + x)] =
                        0xFF000000U | std::uint32_t{c.Red} << 16U | std::uint32_t{c.Green} << 8U | c.Blue;
                }
            // Pushes a copy, as the next rectangle is drawn over this same canvas.
            gif.frames.push_back(canvas);
        }
        gif.width = static_cast<std::uint32_t>(file->SWidth);
        gif.height = static_cast<std::uint32_t>(file->SHeight);
        gif.ok = true;
    }
    DGifCloseFile(file, &error);
    return gif;
}

}  // namespace qtest
