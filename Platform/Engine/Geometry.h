// Small 2D geometry values the engine's transforms work in: vectors, rectangles and a 2D affine
// matrix. Units are world units (UI: pixels of the canvas); angles are degrees, counter-clockwise.
#pragma once

#include <cmath>

namespace Platform::Engine {

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    // Component-wise product (a size times a fraction, for anchors and pivots).
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t)
    {
        return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
    }
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
};

// An axis-aligned rectangle: (x, y) is its minimum corner.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// Maps a point p to (a*p.x + c*p.y + tx, b*p.x + d*p.y + ty); z is carried as an offset.
struct Matrix2D
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f, tz = 0.0f;

    // Translate, then rotate, then scale: the order a transform applies its local values in.
    static Matrix2D TRS(Vector3 translation, float angleDegrees, Vector3 scale)
    {
        // Most transforms are not rotated: cos(+0) and sin(+0) are exactly 1 and +0, without the
        // cost of computing them (hit tests build these matrices up every parent chain).
        float cs = 1.0f;
        float sn = 0.0f;
        if (angleDegrees != 0.0f || std::signbit(angleDegrees)) {
            const double radians = angleDegrees * 3.14159265358979323846 / 180.0;
            cs = static_cast<float>(std::cos(radians));
            sn = static_cast<float>(std::sin(radians));
        }
        return Matrix2D{cs * scale.x,  sn * scale.x,  -sn * scale.y, cs * scale.y,
                        translation.x, translation.y, translation.z};
    }

    Matrix2D operator*(const Matrix2D& o) const
    {
        return Matrix2D{a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, tz + o.tz};
    }

    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }

    // The inverse mapping; a degenerate matrix (a zero scale) maps everything to the origin.
    Matrix2D Inverse() const
    {
        const float det = a * d - b * c;
        if (det == 0.0f) {
            return Matrix2D{0, 0, 0, 0, 0, 0, -tz};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

} // namespace Platform::Engine
