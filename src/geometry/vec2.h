#pragma once

// A point or direction in the plane. Angles are radians; a positive angle
// turns the x axis towards the y axis, which is clockwise on the screen, where
// y points down.
struct CVec2 {
    constexpr CVec2() = default;
    constexpr CVec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr CVec2& operator+=(const CVec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr CVec2& operator-=(const CVec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr CVec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr CVec2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    // The rest of the arithmetic a plane vector offers; the scene itself
    // needs only the operators and Rotate.
    [[nodiscard]] constexpr float LengthSquared() const { return x * x + y * y; }
    [[nodiscard]] float Length() const;
    [[nodiscard]] float Angle() const;
    [[nodiscard]] constexpr float Dot(const CVec2& o) const { return x * o.x + y * o.y; }
    // The z component of the three-dimensional cross product.
    [[nodiscard]] constexpr float Cross(const CVec2& o) const { return x * o.y - y * o.x; }

    // Keeps the length and points the vector at angle a.
    void SetAngle(float a);
    // Makes the length 1; the zero vector, which has no direction, stays zero.
    void Normalize();
    // Multiplies component by component.
    constexpr void Scale(const CVec2& o)
    {
        x *= o.x;
        y *= o.y;
    }
    // Turns about the origin by a, with cos and sin rounded to float first.
    void Rotate(float a);

    constexpr bool operator==(const CVec2&) const = default;

    float x = 0.0F;
    float y = 0.0F;
};

[[nodiscard]] constexpr CVec2 operator+(CVec2 v, const CVec2& o) { return v += o; }
[[nodiscard]] constexpr CVec2 operator-(CVec2 v, const CVec2& o) { return v -= o; }
[[nodiscard]] constexpr CVec2 operator-(const CVec2& v) { return {-v.x, -v.y}; }
[[nodiscard]] constexpr CVec2 operator*(CVec2 v, float s) { return v *= s; }
[[nodiscard]] constexpr CVec2 operator*(float s, CVec2 v) { return v *= s; }
[[nodiscard]] constexpr CVec2 operator/(CVec2 v, float s) { return v /= s; }
