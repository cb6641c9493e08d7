#include "geometry/chain_orders.h"
#include "geometry/chain_parse.h"
#include "support/chain_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace qtest::steps;
using qtest::OracleStep;

// The chain's orders, grouped, as the orders' texts.
std::vector<std::vector<std::string>> Groups(const CChain& chain)
{
    const CChainOrders orders = CChainOrders::Of(chain);
    std::vector<std::vector<std::string>> groups(static_cast<std::size_t>(orders.groupCount));
    for (std::int32_t i = 0; i < orders.count; ++i)
        groups[static_cast<std::size_t>(orders.group[static_cast<std::size_t>(i)])].push_back(
            WriteChain(chain, orders.orders[static_cast<std::size_t>(i)]));
    return groups;
}

// The oracle's groups, the same way.
std::vector<std::vector<std::string>> OracleGroups(const CChain& chain, const std::vector<OracleStep>& steps)
{
    std::vector<std::vector<std::string>> groups;
    for (const auto& group : qtest::OrderGroups(steps)) {
        groups.emplace_back();
        for (const qtest::OracleOrder& o : group) {
            CChain::Order order = chain.AsWritten();
            std::copy(o.begin(), o.end(), order.begin());
            groups.back().push_back(WriteChain(chain, order));
        }
    }
    return groups;
}

// Orders grouped by the transform they make, as the oracle groups them by
// where they take points at 17 angles, and as many groups as worked out by
// hand: which steps commute, and where commuting is a matter of the numbers.
TEST(ChainOrders, GroupsTheOrdersThatMakeTheSameTransform)
{
    struct Case {
        std::string text;
        std::vector<OracleStep> steps;
        std::size_t orders;
        std::size_t groups;
    };
    const std::vector<Case> cases = {
        {"translate(150,0) rotate(theta)", {Move(150, 0), TurnByTheta()}, 2, 2},
        {"translate(0,0) rotate(theta)", {Move(0, 0), TurnByTheta()}, 2, 1},  // no move at all
        {"translate(1,2) translate(3,4)", {Move(1, 2), Move(3, 4)}, 2, 1},    // moves commute
        {"translate(5) translate(5)", {Move(5, 0), Move(5, 0)}, 1, 1},        // one order only
        {"rotate(30) rotate(theta)", {Turn(30), TurnByTheta()}, 2, 1},        // turns about one point
        {"rotate(30,10,0) rotate(theta,10,0)", {Turn(30, 10, 0), TurnByTheta(10, 0)}, 2, 1},
        {"rotate(30,-10,0) rotate(theta,10,0)", {Turn(30, -10, 0), TurnByTheta(10, 0)}, 2, 2},
        {"scale(2) rotate(theta)", {Stretch(2, 2), TurnByTheta()}, 2, 1},  // a uniform scale
        {"scale(2,3) rotate(theta)", {Stretch(2, 3), TurnByTheta()}, 2, 2},
        {"scale(-1) rotate(theta)", {Stretch(-1, -1), TurnByTheta()}, 2, 1},   // the half turn
        {"scale(-1,1) rotate(theta)", {Stretch(-1, 1), TurnByTheta()}, 2, 2},  // a mirror
        {"rotate(180) scale(2,3)", {Turn(180), Stretch(2, 3)}, 2, 1},          // the half turn again
        {"rotate(90) scale(2,3)", {Turn(90), Stretch(2, 3)}, 2, 2},
        {"scale(1,2) translate(10,0)", {Stretch(1, 2), Move(10, 0)}, 2, 1},  // a move the scale leaves
        {"scale(1,2) translate(10,1)", {Stretch(1, 2), Move(10, 1)}, 2, 2},
        {"rotate(360) translate(7,7)", {Turn(360), Move(7, 7)}, 2, 1},  // a whole turn is none
        // Two turns commute with each other, not with the move: where the
        // move comes among them is what tells the orders apart.
        {"rotate(90) rotate(theta) translate(5,0)", {Turn(90), TurnByTheta(), Move(5, 0)}, 6, 4},
        // Scaled before or after the whole turn, the orders agree only where
        // theta + 126 is a multiple of 180 (at 54 and 234): two angles are
        // not enough to tell them apart.
        {"scale(2,1) rotate(theta) rotate(126)", {Stretch(2, 1), TurnByTheta(), Turn(126)}, 6, 4},
        {"translate(10,0) rotate(theta) scale(2,1) rotate(30,5,5)",
         {Move(10, 0), TurnByTheta(), Stretch(2, 1), Turn(30, 5, 5)},
         24,
         24},
        {"translate(1,0) translate(0,1) rotate(theta) rotate(theta)",
         {Move(1, 0), Move(0, 1), TurnByTheta(), TurnByTheta()},
         12,
         9},  // each move told by how many turns come after it, 0 to 2
    };
    for (const Case& c : cases) {
        const CChainText read = ParseChain(c.text);
        ASSERT_EQ(read.refusal, "") << c.text;
        const auto groups = Groups(read.chain);
        EXPECT_EQ(groups, OracleGroups(read.chain, c.steps)) << c.text;
        std::size_t orders = 0;
        for (const auto& g : groups)
            orders += g.size();
        EXPECT_EQ(orders, c.orders) << c.text;
        EXPECT_EQ(groups.size(), c.groups) << c.text;
        // The first order is the one as written.
        EXPECT_EQ(groups.front().front(), WriteChain(read.chain, read.chain.AsWritten())) << c.text;
    }
}

// Orders that the float drawing would tell apart only by a hair are still
// told apart when the transforms differ: the smallest moves and scales, and a
// turn a thousandth of a degree from the half turn.
TEST(ChainOrders, TellsApartTransformsThatDifferByLittle)
{
    for (const std::string text :
         {"scale(1.0000001,1) rotate(theta)", "translate(0.000001,0) rotate(theta)", "rotate(179.999) scale(2,3)",
          "scale(1,2) translate(1e-30,1e-30)", "translate(1e30,0) rotate(theta) scale(1,2)"}) {
        const CChainText read = ParseChain(text);
        ASSERT_EQ(read.refusal, "") << text;
        EXPECT_GT(CChainOrders::Of(read.chain).groupCount, 1) << text;
    }
}

}  // namespace
