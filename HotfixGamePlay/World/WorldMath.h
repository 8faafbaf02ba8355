// Small vector helpers of the world scene (lengths, unit vectors, distances) that the engine's
// plain vector types leave out. Units: world units.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <cmath>

namespace HotfixGamePlay::World {

inline float Length(Platform::Engine::Vector3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The unit vector along `v`; zero when its length is at most 0.00001.
inline Platform::Engine::Vector3 Normalized(Platform::Engine::Vector3 v)
{
    const float length = Length(v);
    return length > 0.00001f ? v * (1.0f / length) : Platform::Engine::Vector3{};
}

inline float Distance(Platform::Engine::Vector3 a, Platform::Engine::Vector3 b)
{
    return Length(a - b);
}

} // namespace HotfixGamePlay::World
