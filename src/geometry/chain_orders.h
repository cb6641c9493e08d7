#pragma once

#include "geometry/chain.h"

#include <array>
#include <cstdint>

// Every distinct order of a chain's steps (each permutation once, and one
// that only swaps equal steps not again), grouped by the transform they make:
// two orders are in one group when they map every point alike at every
// angle. Orders come in lexicographic order of the steps' places, so the
// order as written is first and, of a chain of distinct steps, its reverse
// last; groups are numbered by their first order.
struct CChainOrders {
    static constexpr std::int32_t kMaxOrders = 24;  // 4!

    [[nodiscard]] static CChainOrders Of(const CChain& chain);

    // The first order of group `g`, the one that stands for it.
    [[nodiscard]] const CChain::Order& FirstOf(std::int32_t g) const;
    // The group of the order of `chain` that puts the same steps in each
    // place as `order` does, or -1 for none.
    [[nodiscard]] std::int32_t GroupOf(const CChain& chain, const CChain::Order& order) const;

    std::array<CChain::Order, kMaxOrders> orders{};
    std::array<std::int32_t, kMaxOrders> group{};
    std::int32_t count = 0;
    std::int32_t groupCount = 0;
};

// Whether the chain's steps in orders `a` and `b` make the same transform at
// every angle (see chain_orders.cpp for how that is decided).
[[nodiscard]] bool SameTransform(const CChain& chain, const CChain::Order& a, const CChain::Order& b);
