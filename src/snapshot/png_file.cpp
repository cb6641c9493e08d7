#include "snapshot/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

std::string EncodePng(std::FILE* file, const CColor* pixels, std::int32_t width, std::int32_t height)
{
    // libpng's simplified API reports errors by value.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;  // the buffer's own byte order: b, g, r, a
    // Encoded into memory and written here, so that a failed write gives the
    // system's reason: libpng's own stdio writer says only "Write Error".
    std::vector<unsigned char> bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = bytes.size();
    const int ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, 0, nullptr);
    std::string error = ok != 0 ? std::string() : std::string("cannot encode PNG: ") + image.message;
    png_image_free(&image);
    if (!error.empty())
        return error;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, size, file) != size)
        return std::strerror(errno != 0 ? errno : EIO);
    return {};
}
