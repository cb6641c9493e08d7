#include "geometry/chain_orders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using DAffine = TAffine<double>;

[[nodiscard]] DAffine Absolute(const DAffine& t)
{
    return {std::fabs(t.xx), std::fabs(t.xy), std::fabs(t.tx), std::fabs(t.yx), std::fabs(t.yy), std::fabs(t.ty)};
}

// A product of transforms in double, and the product of their entries'
// magnitudes, which bounds the size of every term summed into each entry.
struct Product {
    DAffine value;
    DAffine size;

    [[nodiscard]] Product operator*(const Product& first) const { return {value * first.value, size * first.size}; }
};

[[nodiscard]] Product Of(const DAffine& t) { return {t, Absolute(t)}; }

// The step's transform, with the animated angle `theta` in radians.
[[nodiscard]] Product StepProduct(const CChainStep& step, double theta)
{
    const double x = step.values.x;
    const double y = step.values.y;
    switch (step.kind) {
    case CChainStep::Kind::Translate:
        return Of(DAffine::Translation(x, y));
    case CChainStep::Kind::Scale:
        return Of(DAffine::Scaling(x, y));
    case CChainStep::Kind::Rotate:
        break;
    }
    // The angle the text means, in double: rotate(180) is the half turn,
    // which commutes with every scale, though its float radians miss pi.
    const double radians = step.animated ? theta : std::numbers::pi * static_cast<double>(step.degrees) / 180.0;
    // cos and sin are off by a rounding of 1 however small they are: their
    // sizes are taken as 1, so that a sine that should be 0 counts as one.
    const Product turn = {DAffine::Rotation(std::cos(radians), std::sin(radians)),
                          DAffine{1.0, 1.0, 0.0, 1.0, 1.0, 0.0}};
    return Of(DAffine::Translation(x, y)) * turn * Of(DAffine::Translation(-x, -y));
}

[[nodiscard]] Product ProductOf(const CChain& chain, const CChain::Order& order, double theta)
{
    Product product;
    for (std::int32_t i = 0; i < chain.count; ++i)
        product =
            product * StepProduct(chain.steps[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])], theta);
    return product;
}

[[nodiscard]] bool Close(double a, double b, double size)
{
    // Rounding in each product: a few units in the last place of the terms'
    // sizes for each of the (at most twelve) operations an entry goes through.
    constexpr double kRounding = 64.0 * std::numeric_limits<double>::epsilon();
    return std::fabs(a - b) <= kRounding * size;
}

// Whether orders `a` and `b` put equal steps in each place: one that only
// swaps equal steps is the same order.
[[nodiscard]] bool SameSteps(const CChain& chain, const CChain::Order& a, const CChain::Order& b)
{
    for (std::int32_t i = 0; i < chain.count; ++i)
        if (chain.steps[static_cast<std::size_t>(a[static_cast<std::size_t>(i)])] !=
            chain.steps[static_cast<std::size_t>(b[static_cast<std::size_t>(i)])])
            return false;
    return true;
}

}  // namespace

// Every entry of an order's product is a trigonometric polynomial in theta of
// degree at most k, the number of turns by theta in the chain (each such turn
// contributes one factor linear in cos and sin). A nonzero one of degree k has
// at most 2k zeros in a turn, so two products that agree at 2k + 1 distinct
// angles agree at all. At each of them the products are computed in double
// and taken as equal when they differ by no more than their rounding can
// make (Close). A real difference hidden by that would be some 10^9 times
// finer than a float holds of the same entry: the orders merged are only
// those that no float drawing could tell apart, and the rest stay apart.
bool SameTransform(const CChain& chain, const CChain::Order& a, const CChain::Order& b)
{
    const auto animated = static_cast<std::int32_t>(std::count_if(
        chain.steps.begin(), chain.steps.begin() + chain.count, [](const CChainStep& step) { return step.animated; }));
    const std::int32_t angles = 2 * animated + 1;
    constexpr double kTurn = 2.0 * std::numbers::pi;
    for (std::int32_t j = 0; j < angles; ++j) {
        // Spread over the turn, and away from the angles (0, quarter turns)
        // where sines and cosines vanish and might hide a difference by luck.
        const double theta = kTurn * (static_cast<double>(j) + 0.3) / static_cast<double>(angles);
        const Product p = ProductOf(chain, a, theta);
        const Product q = ProductOf(chain, b, theta);
        const DAffine size = p.size;
        const DAffine other = q.size;
        if (!Close(p.value.xx, q.value.xx, std::max(size.xx, other.xx)) ||
            !Close(p.value.xy, q.value.xy, std::max(size.xy, other.xy)) ||
            !Close(p.value.tx, q.value.tx, std::max(size.tx, other.tx)) ||
            !Close(p.value.yx, q.value.yx, std::max(size.yx, other.yx)) ||
            !Close(p.value.yy, q.value.yy, std::max(size.yy, other.yy)) ||
            !Close(p.value.ty, q.value.ty, std::max(size.ty, other.ty)))
            return false;
    }
    return true;
}

CChainOrders CChainOrders::Of(const CChain& chain)
{
    CChainOrders found;
    CChain::Order order = chain.AsWritten();
    const auto begin = order.begin();
    const auto end = order.begin() + chain.count;
    do {
        const auto seen = found.orders.begin() + found.count;
        // An order that only swaps equal steps is one already found.
        if (std::any_of(found.orders.begin(), seen, [&](const CChain::Order& o) { return SameSteps(chain, o, order); }))
            continue;
        std::int32_t g = 0;
        while (g < found.groupCount && !SameTransform(chain, found.FirstOf(g), order))
            ++g;
        found.orders[static_cast<std::size_t>(found.count)] = order;
        found.group[static_cast<std::size_t>(found.count)] = g;
        ++found.count;
        found.groupCount = std::max(found.groupCount, g + 1);
    } while (std::next_permutation(begin, end));
    return found;
}

const CChain::Order& CChainOrders::FirstOf(std::int32_t g) const
{
    const auto* first = std::find(group.begin(), group.begin() + count, g);
    return orders[static_cast<std::size_t>(first - group.begin())];
}

std::int32_t CChainOrders::GroupOf(const CChain& chain, const CChain::Order& order) const
{
    for (std::int32_t i = 0; i < count; ++i)
        if (SameSteps(chain, orders[static_cast<std::size_t>(i)], order))
            return group[static_cast<std::size_t>(i)];
    return -1;
}
