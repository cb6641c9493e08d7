#pragma once

#include "display/canvas.h"
#include "display/color.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qtest {

// A width x height pixel buffer of the test's own, with guard words on both
// sides, lent out as a canvas (Canvas()) for what is drawn on it.
class GuardedCanvas {
public:
    static constexpr std::size_t kGuard = 64;
    static constexpr std::uint32_t kGuardWord = 0xDEADBEEFU;
    static constexpr std::uint32_t kBlank = 0x12345678U;

    GuardedCanvas(std::int32_t width, std::int32_t height)
        : width_(width),
          height_(height),
          storage_(kGuard * 2 + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), CColor(kGuardWord))
    {
        std::fill(storage_.begin() + kGuard, storage_.end() - kGuard, CColor(kBlank));
    }

    // The buffer inside the guards, for drawing on it directly.
    [[nodiscard]] CCanvas Canvas() { return {storage_.data() + kGuard, width_, height_}; }

    [[nodiscard]] std::uint32_t At(std::int32_t x, std::int32_t y) const
    {
        return storage_[kGuard + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(x)]
            .Word();
    }
    // The buffer as words, row by row.
    [[nodiscard]] std::vector<std::uint32_t> Words() const
    {
        std::vector<std::uint32_t> words(storage_.size() - 2 * kGuard);
        std::transform(storage_.begin() + kGuard, storage_.end() - kGuard, words.begin(),
                       [](CColor c) { return c.Word(); });
        return words;
    }
    [[nodiscard]] bool GuardsIntact() const
    {
        for (std::size_t i = 0; i < kGuard; ++i)
            if (storage_[i].Word() != kGuardWord || storage_[storage_.size() - 1 - i].Word() != kGuardWord)
                return false;
        return true;
    }
    void Reset() { std::fill(storage_.begin() + kGuard, storage_.end() - kGuard, CColor(kBlank)); }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::vector<CColor> storage_;
};

}  // namespace qtest
