#include "snapshot/png_file.h"

#include <png.h>

#include <cstring>

std::string EncodePng(std::FILE* file, const CColor* pixels, std::int32_t width, std::int32_t height)
{
    // libpng's simplified API reports errors by value.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;  // the buffer's own byte order: b, g, r, a
    const int ok = png_image_write_to_stdio(&image, file, 0, pixels, 0, nullptr);
    std::string error = ok != 0 ? std::string() : std::string("cannot encode PNG: ") + image.message;
    png_image_free(&image);
    return error;
}
