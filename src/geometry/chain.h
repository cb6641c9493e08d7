#pragma once

#include "geometry/affine.h"
#include "geometry/vec2.h"

#include <array>
#include <cstdint>

// One step of a chain of transforms, as SVG's transform attribute names it:
// translate(X, Y), rotate(A) or rotate(A, CX, CY) (the turn about the point
// (CX, CY)), scale(SX, SY). A turn's angle is in degrees, or the picture's
// animated angle (theta).
struct CChainStep {
    enum class Kind : std::uint8_t { Translate, Rotate, Scale };

    [[nodiscard]] static constexpr CChainStep Translate(CVec2 move) { return {Kind::Translate, move, 0.0F, false}; }
    [[nodiscard]] static constexpr CChainStep Rotate(float degrees, CVec2 centre = {})
    {
        return {Kind::Rotate, centre, degrees, false};
    }
    // The turn by the picture's animated angle.
    [[nodiscard]] static constexpr CChainStep RotateByTheta(CVec2 centre = {})
    {
        return {Kind::Rotate, centre, 0.0F, true};
    }
    [[nodiscard]] static constexpr CChainStep Scale(CVec2 factors) { return {Kind::Scale, factors, 0.0F, false}; }

    // The point `p` after this step, with `theta` the animated angle in
    // radians. A turn about a point moves the point to the origin, turns and
    // moves it back, each a float step of its own.
    [[nodiscard]] CVec2 Map(CVec2 p, float theta) const;
    // The step as one matrix, in float, with `theta` the animated angle in
    // radians: a turn about a point is the product move there, turn, move
    // back. It maps a point as Map does up to the rounding of the product.
    [[nodiscard]] CAffine Matrix(float theta) const;

    Kind kind = Kind::Translate;
    // Translate: the move; Scale: the factors along x and y; Rotate: the
    // point turned about.
    CVec2 values;
    // Rotate: the angle in degrees, unless `animated`.
    float degrees = 0.0F;
    bool animated = false;

    constexpr bool operator==(const CChainStep&) const = default;
};

// A chain of one to four steps, written as SVG writes a transform list: the
// product as written, so that the rightmost step is applied to the model
// first. An order is a permutation of its steps: order[0] is the step written
// first (applied last).
struct CChain {
    static constexpr std::int32_t kMaxSteps = 4;
    using Order = std::array<std::int32_t, kMaxSteps>;

    // The order as written: 0, 1, ..., count - 1.
    [[nodiscard]] constexpr Order AsWritten() const { return {0, 1, 2, 3}; }
    // The order reversed: count - 1, ..., 1, 0.
    [[nodiscard]] constexpr Order Reversed() const
    {
        Order order = AsWritten();
        for (std::int32_t i = 0; i < count; ++i)
            order[static_cast<std::size_t>(i)] = count - 1 - i;
        return order;
    }

    // The point `p` through the chain's steps in `order`, the last written
    // first, with `theta` the animated angle in radians. Each step is rounded
    // to float as it is taken, as the scene has always drawn its copies.
    [[nodiscard]] CVec2 Map(const Order& order, CVec2 p, float theta) const;
    // The point through the steps at places `from` to `to` - 1 of `order`
    // alone, the last first: the part of the way the steps there make.
    [[nodiscard]] CVec2 MapPart(const Order& order, CVec2 p, float theta, std::int32_t from, std::int32_t to) const;
    // The product of the steps' matrices in `order`, in float: order[0]'s
    // times order[1]'s and so on, each product formed left to right. The
    // frames map the points step by step instead, so this matches them up to
    // its rounding.
    [[nodiscard]] CAffine Product(const Order& order, float theta) const;
    // The same for each of `count` points, in place.
    void MapPoints(const Order& order, CVec2* points, std::int32_t pointCount, float theta) const;

    std::array<CChainStep, kMaxSteps> steps{};
    std::int32_t count = 0;
};
