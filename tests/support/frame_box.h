#pragma once

#include "app/scene.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qtest {

// The smallest box, in window pixels, that holds every pixel of `colour` in a
// frame of the scene's size; max below min where there is none.
struct FrameBox {
    int minX = CScene::kWidth;
    int minY = CScene::kHeight;
    int maxX = -1;
    int maxY = -1;
};

inline FrameBox BoxOf(const std::vector<std::uint32_t>& frame, std::uint32_t colour)
{
    FrameBox box;
    for (int i = 0; i < CScene::kWidth * CScene::kHeight; ++i)
        if (frame[static_cast<std::size_t>(i)] == colour) {
            box.minX = std::min(box.minX, i % CScene::kWidth);
            box.maxX = std::max(box.maxX, i % CScene::kWidth);
            box.minY = std::min(box.minY, i / CScene::kWidth);
            box.maxY = std::max(box.maxY, i / CScene::kWidth);
        }
    return box;
}

}  // namespace qtest
