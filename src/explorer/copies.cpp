#include "explorer/copies.h"

#include <cstddef>

CCopies CCopies::OfScene(const CScene& scene)
{
    CCopies made;
    made.chain = scene.Chain();
    made.copies[0] = {made.chain.AsWritten(), kCopyPalette[0]};
    made.copies[1] = {made.chain.Reversed(), kCopyPalette[1]};
    made.count = 2;
    return made;
}

CCopies CCopies::OfChain(const CChain& chain)
{
    const CChainOrders orders = CChainOrders::Of(chain);
    // The order as written is the first of group 0.
    const std::int32_t reversed = orders.GroupOf(chain, chain.Reversed());
    CCopies made;
    made.chain = chain;
    std::size_t next = 2;
    for (std::int32_t g = 0; g < orders.groupCount; ++g) {
        std::size_t colour = 0;
        if (g == reversed && g != 0) {
            colour = 1;
        } else if (g != 0) {
            // 22 others at most: a chain has 24 copies only where its reverse
            // is one of them, in red.
            colour = next++;
        }
        made.copies[static_cast<std::size_t>(g)] = {orders.FirstOf(g), kCopyPalette[colour]};
    }
    made.count = orders.groupCount;
    return made;
}
