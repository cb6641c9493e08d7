#pragma once

#include "app/scene.h"
#include "display/color.h"
#include "geometry/chain.h"
#include "geometry/chain_orders.h"

#include <array>
#include <cstdint>

// A copy's colours: its outline's, and the dim form its extras are drawn in.
struct CCopyColors {
    CColor line;
    CColor dim;
};

// The colours of the copies, in the order they are handed out. Green and red
// are the scene's; the others, violet, blue, tan and pale green, were chosen
// to stay apart from them, from each other, from the model's cyan and the
// guides' grey for red-blind, green-blind and blue-blind eyes alike. Each dim
// form is at least 3:1 against the black background (WCAG's ratio for
// graphics).
inline constexpr std::array<CCopyColors, 6> kCopyPalette = {{
    {CScene::kRotatedThenMovedColor, {0, 150, 0, 255}},
    {CScene::kMovedThenRotatedColor, {200, 0, 0, 255}},
    {{204, 0, 255, 255}, {160, 0, 200, 255}},
    {{51, 153, 204, 255}, {35, 105, 140, 255}},
    {{204, 153, 102, 255}, {130, 95, 65, 255}},
    {{204, 255, 204, 255}, {120, 150, 120, 255}},
}};

// The copies a picture draws, in the order it draws them: each an order of
// the chain's steps and its colours.
struct CCopies {
    struct Copy {
        CChain::Order order{};
        CCopyColors colors;
    };

    // The scene's two: its chain as written in green, reversed in red, even
    // where the move is 0 and they fall on each other.
    [[nodiscard]] static CCopies OfScene(const CScene& scene);
    // One copy for each distinct transform the orders of `chain` make (its
    // first order standing for it): the one as written in green, the reverse
    // (where it differs) in red, the others in the palette's other colours,
    // which repeat where there are more of them.
    [[nodiscard]] static CCopies OfChain(const CChain& chain);

    CChain chain;
    std::array<Copy, CChainOrders::kMaxOrders> copies{};
    std::int32_t count = 0;
};
