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

// The colours of the copies, in the order they are handed out, one for each
// of the most orders a chain has (4! = 24), so that no two copies share one.
// Green and red are the scene's; the next four, violet, blue, tan and pale
// green, were chosen to stay well apart from them, from each other, from the
// model's cyan and the guides' grey for red-blind, green-blind and blue-blind
// eyes alike: they are all a chain of three steps (six orders) needs. The
// eighteen after them, which only a chain of four steps reaches, were spread
// as far apart as 24 colours bright on black can be for all those eyes at
// once, which is less far: near ones tell apart side by side, and the page
// names each copy beside it. Each colour is at least 4.5:1 against the black
// background, and each dim form (the extras' colour) at least 3:1, WCAG's
// ratio for graphics.
inline constexpr std::array<CCopyColors, 24> kCopyPalette = {{
    {CScene::kRotatedThenMovedColor, {0, 150, 0, 255}}, {CScene::kMovedThenRotatedColor, {200, 0, 0, 255}},
    {{204, 0, 255, 255}, {160, 0, 200, 255}},           {{51, 153, 204, 255}, {35, 105, 140, 255}},
    {{204, 153, 102, 255}, {130, 95, 65, 255}},         {{204, 255, 204, 255}, {120, 150, 120, 255}},
    {{192, 82, 99, 255}, {150, 64, 77, 255}},           {{224, 209, 117, 255}, {134, 125, 70, 255}},
    {{221, 6, 159, 255}, {175, 5, 126, 255}},           {{142, 191, 255, 255}, {85, 115, 153, 255}},
    {{112, 193, 65, 255}, {67, 116, 39, 255}},          {{217, 59, 47, 255}, {169, 46, 37, 255}},
    {{204, 117, 251, 255}, {122, 70, 151, 255}},        {{253, 251, 100, 255}, {152, 151, 60, 255}},
    {{249, 75, 208, 255}, {157, 47, 131, 255}},         {{234, 126, 132, 255}, {140, 76, 79, 255}},
    {{195, 219, 196, 255}, {117, 131, 118, 255}},       {{172, 68, 219, 255}, {134, 53, 171, 255}},
    {{61, 145, 60, 255}, {44, 104, 43, 255}},           {{255, 192, 155, 255}, {153, 115, 93, 255}},
    {{194, 103, 139, 255}, {136, 72, 97, 255}},         {{67, 216, 23, 255}, {40, 130, 14, 255}},
    {{240, 255, 241, 255}, {144, 153, 145, 255}},       {{205, 168, 209, 255}, {123, 101, 125, 255}},
}};
static_assert(kCopyPalette.size() == CChainOrders::kMaxOrders, "a colour for each order a chain can have");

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
    // (where it differs) in red, the others in the palette's other colours
    // in turn.
    [[nodiscard]] static CCopies OfChain(const CChain& chain);

    CChain chain;
    std::array<Copy, CChainOrders::kMaxOrders> copies{};
    std::int32_t count = 0;
};
