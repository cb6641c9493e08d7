/*
 * Reads a PNG through libpng's simplified API, which converts whatever the file stores to four
 * bytes a pixel, then packs those bytes into words. A failure at either step gives an empty image.
 */
#include "support/png_read.h"

#include <png.h>

#include <cstddef>
#include <cstring>

namespace qtest {

Image ReadPng(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    // The version must be set after the zeroing, since libpng refuses a structure without it.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the i * 4 indexing below relies
    // on.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    Image result;
    result.width = image.width;
    result.height = image.height;
    result.argb.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < result.argb.size(); ++i) {
        const std::uint8_t* p = &bytes[i * 4];
        // Bytes 33 22 11 FF (hex) become 0xFF112233, whatever the host's byte order.
        result.argb[i] = std::uint32_t{p[3]} << 24U | std::uint32_t{p[2]} << 16U | std::uint32_t{p[1]} << 8U | p[0];
    }
    return result;
}

}  // namespace qtest
