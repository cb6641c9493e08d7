#pragma once

#include "display/canvas.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Pixels owned: width x height of them, every one the word 0 (black with alpha
// 0) at the start, released with the buffer. Canvas() lends them out.
class CPixelBuffer {
public:
    constexpr CPixelBuffer() = default;
    CPixelBuffer(std::int32_t width, std::int32_t height)
        : pixels_(std::make_unique<CColor[]>(Count(width, height))),
          width_(width),
          height_(height)
    {
        Canvas().Clear(CColor(0U));
    }

    [[nodiscard]] CCanvas Canvas() const { return {pixels_.get(), width_, height_}; }

private:
    [[nodiscard]] static std::size_t Count(std::int32_t width, std::int32_t height)
    {
        if (width <= 0 || height <= 0)
            return 0;
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }

    std::unique_ptr<CColor[]> pixels_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
