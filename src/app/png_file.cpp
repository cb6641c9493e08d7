#include "app/png_file.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Encodes into an open stream; libpng's simplified API reports errors by value.
std::string Encode(FILE* file, const CColor* pixels, std::int32_t width, std::int32_t height)
{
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

}  // namespace

std::string WritePng(const std::string& path, const CColor* pixels, std::int32_t width, std::int32_t height)
{
    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".tmp-XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return SystemError("cannot create " + path);
    // mkstemp makes the file private; give it the mode a new file normally gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        std::string error = SystemError("cannot write " + path);
        close(fd);
        unlink(temp.data());
        return error;
    }
    std::string error = Encode(file, pixels, width, height);
    // On disk before the rename, so that a crash cannot leave an empty file under the name.
    if ((std::fflush(file) != 0 || fsync(fileno(file)) != 0) && error.empty())
        error = SystemError("cannot write " + path);
    if (std::fclose(file) != 0 && error.empty())
        error = SystemError("cannot write " + path);
    if (error.empty() && std::rename(temp.data(), path.c_str()) != 0)
        error = SystemError("cannot write " + path);
    if (!error.empty())
        unlink(temp.data());
    return error;
}
