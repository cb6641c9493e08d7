#pragma once

#include "geometry/vec2.h"

// A two-dimensional affine transform: the 2 x 2 matrix [xx xy; yx yy] and the
// translation (tx, ty), mapping (x, y) to
//   (xx * x + xy * y + tx, yx * x + yy * y + ty),
// each sum formed left to right. The float form draws; the double form
// compares whole chains (geometry/chain_orders.h).
//
// A point mapped by a turn rounds exactly as CVec2::Rotate rounds it
// (xy = -sin, and adding -s*y is subtracting s*y), by a move as adding the
// move does, and by a scale as CVec2::Scale does: the 1s and 0s of the
// matrix change no bit of a finite result but the sign of a zero.
template <typename T>
struct TAffine {
    T xx = 1;
    T xy = 0;
    T tx = 0;
    T yx = 0;
    T yy = 1;
    T ty = 0;

    [[nodiscard]] static constexpr TAffine Translation(T x, T y) { return {1, 0, x, 0, 1, y}; }
    // The turn about the origin by the angle whose cosine and sine these are.
    [[nodiscard]] static constexpr TAffine Rotation(T cosine, T sine) { return {cosine, -sine, 0, sine, cosine, 0}; }
    // Negative factors mirror.
    [[nodiscard]] static constexpr TAffine Scaling(T x, T y) { return {x, 0, 0, 0, y, 0}; }

    // This transform after `first`: (a * b)(p) = a(b(p)), the product of the
    // two as homogeneous 3 x 3 matrices.
    [[nodiscard]] constexpr TAffine operator*(const TAffine& first) const
    {
        return {xx * first.xx + xy * first.yx, xx * first.xy + xy * first.yy, xx * first.tx + xy * first.ty + tx,
                yx * first.xx + yy * first.yx, yx * first.xy + yy * first.yy, yx * first.tx + yy * first.ty + ty};
    }

    [[nodiscard]] constexpr bool operator==(const TAffine&) const = default;
};

using CAffine = TAffine<float>;

// The point p mapped by t.
[[nodiscard]] constexpr CVec2 Map(const CAffine& t, const CVec2& p)
{
    return {t.xx * p.x + t.xy * p.y + t.tx, t.yx * p.x + t.yy * p.y + t.ty};
}

// The turn by `radians` about the origin as the frames make it: cos and sin
// taken in double and rounded to float first, as CVec2::Rotate takes them.
[[nodiscard]] CAffine TurnBy(float radians);
