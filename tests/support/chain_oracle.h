#pragma once

#include "app/scene.h"
#include "explorer/copies.h"
#include "support/guide_oracle.h"
#include "support/scene_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace qtest {

// Chains of transforms worked out independently of the program's chain code:
// the steps written out by hand, each point moved step by step with the
// arithmetic written here, orders compared by where they take points, and
// frames drawn with the closed-form line. Only the scene's facts (model,
// colours, size) and the copies' palette come from the program.

struct OracleStep {
    enum Kind { Move, Turn, Stretch } kind;
    double x = 0.0;  // the move, the factors, or the point turned about
    double y = 0.0;
    double degrees = 0.0;
    bool theta = false;  // turned by the picture's angle
};

// The steps by name, for tables of them (using namespace qtest::steps).
namespace steps {
inline OracleStep Move(double x, double y) { return {OracleStep::Move, x, y}; }
inline OracleStep Stretch(double x, double y) { return {OracleStep::Stretch, x, y}; }
inline OracleStep Turn(double degrees, double x = 0.0, double y = 0.0)
{
    return {OracleStep::Turn, x, y, degrees, false};
}
inline OracleStep TurnByTheta(double x = 0.0, double y = 0.0) { return {OracleStep::Turn, x, y, 0.0, true}; }
}  // namespace steps

inline bool operator==(const OracleStep& a, const OracleStep& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.degrees == b.degrees && a.theta == b.theta;
}

using OracleOrder = std::vector<std::size_t>;

// The point after step `s` in float, as the frames draw it: a move adds, a
// stretch multiplies, a turn takes the float cos and sin of the float
// radians; about a point, it is moved there and back around the turn.
inline ShapePoint FloatStep(const OracleStep& s, ShapePoint p, float degrees)
{
    const auto x = static_cast<float>(s.x);
    const auto y = static_cast<float>(s.y);
    switch (s.kind) {
    case OracleStep::Move:
        return {p.x + x, p.y + y};
    case OracleStep::Stretch:
        return {p.x * x, p.y * y};
    case OracleStep::Turn:
        break;
    }
    const float at = s.theta ? degrees : static_cast<float>(s.degrees);
    if (x == 0.0F && y == 0.0F) {
        const auto [tx, ty] = Turned(at, p.x, p.y);
        return {tx, ty};
    }
    const auto [tx, ty] = Turned(at, p.x - x, p.y - y);
    return {tx + x, ty + y};
}

// The point through `steps` in `order` (order[0] written first, applied last).
inline ShapePoint FloatVertex(const std::vector<OracleStep>& steps, const OracleOrder& order, ShapePoint p,
                              float degrees)
{
    for (std::size_t i = order.size(); i-- > 0;)
        p = FloatStep(steps[order[i]], p, degrees);
    return p;
}

// The same in long double with the exact turn: about (cx, cy), the point
// c + R(p - c). Where an order truly takes a point.
struct ExactPoint {
    long double x, y;
};

inline ExactPoint ExactVertex(const std::vector<OracleStep>& steps, const OracleOrder& order, ExactPoint p,
                              double degrees)
{
    const long double pi = 3.14159265358979323846264338327950288L;
    for (std::size_t i = order.size(); i-- > 0;) {
        const OracleStep& s = steps[order[i]];
        if (s.kind == OracleStep::Move) {
            p = {p.x + s.x, p.y + s.y};
        } else if (s.kind == OracleStep::Stretch) {
            p = {p.x * s.x, p.y * s.y};
        } else {
            const long double a = pi * (s.theta ? degrees : s.degrees) / 180.0L;
            const long double dx = p.x - s.x;
            const long double dy = p.y - s.y;
            p = {s.x + std::cos(a) * dx - std::sin(a) * dy, s.y + std::sin(a) * dx + std::cos(a) * dy};
        }
    }
    return p;
}

// Whether two orders put equal steps in each place.
inline bool SameSteps(const std::vector<OracleStep>& steps, const OracleOrder& a, const OracleOrder& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(steps[a[i]] == steps[b[i]]))
            return false;
    return true;
}

// Every distinct order of the steps: each permutation in lexicographic order
// of the places, but none that only swaps equal steps.
inline std::vector<OracleOrder> DistinctOrders(const std::vector<OracleStep>& steps)
{
    OracleOrder order(steps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<OracleOrder> orders;
    do {
        if (std::none_of(orders.begin(), orders.end(),
                         [&](const OracleOrder& o) { return SameSteps(steps, o, order); }))
            orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

// Whether two orders take three points not on a line (and so every point)
// to the same places at 17 angles spread over a turn, to a part in 10^12.
inline bool SameAtEveryAngle(const std::vector<OracleStep>& steps, const OracleOrder& a, const OracleOrder& b)
{
    for (int k = 0; k < 17; ++k) {
        const double degrees = 360.0 * (k + 0.37) / 17.0;
        for (const ExactPoint p : {ExactPoint{0, 0}, ExactPoint{100, 0}, ExactPoint{0, 100}}) {
            const ExactPoint u = ExactVertex(steps, a, p, degrees);
            const ExactPoint v = ExactVertex(steps, b, p, degrees);
            const long double size = 1.0L + std::fabs(u.x) + std::fabs(u.y);
            if (std::fabs(u.x - v.x) > 1e-12L * size || std::fabs(u.y - v.y) > 1e-12L * size)
                return false;
        }
    }
    return true;
}

// The orders as groups of the same transform, each group's orders in their
// order, the groups by their first.
inline std::vector<std::vector<OracleOrder>> OrderGroups(const std::vector<OracleStep>& steps)
{
    std::vector<std::vector<OracleOrder>> groups;
    for (const OracleOrder& order : DistinctOrders(steps)) {
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const std::vector<OracleOrder>& g) {
            return SameAtEveryAngle(steps, g.front(), order);
        });
        if (same == groups.end())
            groups.push_back({order});
        else
            same->push_back(order);
    }
    return groups;
}

// The colour of each group, by the rule the picture says it keeps: the order
// as written green, its reverse red where that is another transform, the rest
// the palette's others in turn, round again past its end.
inline std::vector<CCopyColors> GroupColours(const std::vector<OracleStep>& steps,
                                             const std::vector<std::vector<OracleOrder>>& groups)
{
    OracleOrder reverse = groups.front().front();
    std::reverse(reverse.begin(), reverse.end());
    std::vector<CCopyColors> colours;
    std::size_t next = 0;
    const std::size_t others = kCopyPalette.size() - 2;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The reverse may be listed as an order that swaps equal steps in it.
        const bool reversed = std::any_of(groups[g].begin(), groups[g].end(),
                                          [&](const OracleOrder& o) { return SameSteps(steps, o, reverse); });
        if (g == 0)
            colours.push_back(kCopyPalette[0]);
        else if (reversed)
            colours.push_back(kCopyPalette[1]);
        else
            colours.push_back(kCopyPalette[2 + next++ % others]);
    }
    return colours;
}

// Chains of every kind of step, both turns, mirrors, fixed and animated
// angles, two to four steps: the text and the steps it stands for.
struct OracleChain {
    std::string text;
    std::vector<OracleStep> steps;
};

inline const std::vector<OracleChain>& ChainsOfEveryKind()
{
    using namespace steps;
    static const std::vector<OracleChain> chains = {
        {"translate(150,0) rotate(theta)", {Move(150, 0), TurnByTheta()}},
        {"translate(-100,60) rotate(theta) scale(2,0.5)", {Move(-100, 60), TurnByTheta(), Stretch(2, 0.5)}},
        {"rotate(theta,40,-30) translate(25)", {TurnByTheta(40, -30), Move(25, 0)}},
        {"rotate(30) scale(-1,1) translate(80,40)", {Turn(30), Stretch(-1, 1), Move(80, 40)}},
        {"scale(1.5,-1) rotate(theta,-20,10) rotate(-60,50,50) translate(-40,90)",
         {Stretch(1.5, -1), TurnByTheta(-20, 10), Turn(-60, 50, 50), Move(-40, 90)}},
        {"rotate(theta) rotate(theta,60,0) translate(10,10)", {TurnByTheta(), TurnByTheta(60, 0), Move(10, 10)}},
        {"scale(-1) rotate(45) rotate(theta) scale(1.25,0.75)",
         {Stretch(-1, -1), Turn(45), TurnByTheta(), Stretch(1.25, 0.75)}},
        {"translate(0.5,-0.5) scale(3)", {Move(0.5, -0.5), Stretch(3, 3)}},
        // Two equal steps: the reverse is listed as the order that swaps them.
        {"translate(60) translate(60) rotate(theta)", {Move(60, 0), Move(60, 0), TurnByTheta()}},
        // 24 orders, each its own transform: the palette's colours come round again.
        {"translate(100,0) rotate(theta) scale(2,1) rotate(30,5,5)",
         {Move(100, 0), TurnByTheta(), Stretch(2, 1), Turn(30, 5, 5)}},
    };
    return chains;
}

// The picture of a chain at `degrees`: the model in cyan, then each group's
// first order in its colour.
inline std::vector<std::uint32_t> ChainFrame(const std::vector<OracleStep>& steps, float degrees)
{
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(CScene::kWidth) * CScene::kHeight,
                                     CScene::kBackground.Word());
    ShapePoint model[3];
    for (std::size_t k = 0; k < 3; ++k)
        model[k] = {CScene::kModel[k].x, CScene::kModel[k].y};
    DrawOutline(frame, model, CScene::kModelColor.Word());
    const auto groups = OrderGroups(steps);
    const auto colours = GroupColours(steps, groups);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ShapePoint copy[3];
        for (std::size_t k = 0; k < 3; ++k)
            copy[k] = FloatVertex(steps, groups[g].front(), model[k], degrees);
        DrawOutline(frame, copy, colours[g].line.Word());
    }
    return frame;
}

}  // namespace qtest
