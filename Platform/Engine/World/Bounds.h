// Boxes and integer cells of the world scene: Bounds (an axis-aligned box given by centre and
// size, as the world map and the camera clamp use it), Vector3Int (a grid cell) and BoundsInt (a
// box of cells: a minimum corner and a size, the maximum exclusive). Units: world units / cells.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Platform::Engine {

struct Bounds
{
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    constexpr bool operator==(const Bounds&) const = default;

    // Inclusive of the faces, in all three axes.
    constexpr bool Contains(Vector3 p) const
    {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching faces count as intersecting.
    constexpr bool Intersects(const Bounds& o) const
    {
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Grows to hold `o` as well (the smallest box holding both).
    void Encapsulate(const Bounds& o)
    {
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        const Vector3 lo{std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)};
        const Vector3 hi{std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)};
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
};

struct Vector3Int
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int32_t x_, int32_t y_, int32_t z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
    constexpr auto operator<=>(const Vector3Int&) const = default;
    // Each coordinate rounded down.
    static Vector3Int FloorToInt(Vector3 v)
    {
        return {static_cast<int32_t>(std::floor(v.x)), static_cast<int32_t>(std::floor(v.y)),
                static_cast<int32_t>(std::floor(v.z))};
    }
};

struct Vector3IntHash
{
    size_t operator()(const Vector3Int& v) const noexcept
    {
        uint64_t h = static_cast<uint32_t>(v.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(v.z);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct BoundsInt
{
    Vector3Int position; // the minimum corner
    Vector3Int size;

    constexpr Vector3Int min() const { return position; }
    constexpr Vector3Int max() const { return position + size; } // exclusive
    constexpr bool operator==(const BoundsInt&) const = default;
    constexpr bool Contains(Vector3Int p) const
    {
        const Vector3Int hi = max();
        return p.x >= position.x && p.x < hi.x && p.y >= position.y && p.y < hi.y && p.z >= position.z && p.z < hi.z;
    }
    // Calls `fn` for every cell inside, x fastest, then y, then z. A size of 0 in z counts as one
    // layer (a 2D box of cells), as the tile maps' boxes are.
    template <typename Fn> void ForEachCell(Fn&& fn) const
    {
        const int32_t depth = std::max(size.z, 1);
        for (int32_t k = 0; k < depth; ++k) {
            for (int32_t j = 0; j < size.y; ++j) {
                for (int32_t i = 0; i < size.x; ++i) {
                    fn(Vector3Int{position.x + i, position.y + j, position.z + k});
                }
            }
        }
    }
};

} // namespace Platform::Engine
