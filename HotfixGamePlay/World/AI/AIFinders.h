// What an animal's AI looks for: a wander destination near where it started (FindDestRD), and an
// enemy within its sight (FindEnemy: the target already chosen stays while it is in sight).
// Draws come from the random source given (the tree clock's for the animals).
#pragma once

#include "Platform/Core/Random.h"
#include "Platform/Engine/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform::Physics2D {
class Collider2D;
}

namespace HotfixGamePlay::World {

class FindDestRD
{
public:
    FindDestRD() = default;
    FindDestRD(int32_t maxGridDistance, Platform::Engine::Vector3 origin)
        : maxGridDistance(maxGridDistance), origin(origin)
    {
    }
    // origin + (a, b) * e world units, a and b each -1, 0 or 1, e from 1 to maxGridDistance /
    // max(|(a, b)| rounded down, 1) - 1; the origin itself when a = b = 0.
    Platform::Engine::Vector3 GetResult(Platform::Core::IRandom& random) const;

    int32_t maxGridDistance = 10;
    Platform::Engine::Vector3 origin;
};

class FindEnemy
{
public:
    static constexpr size_t kMaxResults = 32;

    FindEnemy() = default;
    FindEnemy(float radius, uint32_t enemyLayer, std::string enemyTag)
        : radius(radius), enemyLayer(enemyLayer), enemyTag(std::move(enemyTag))
    {
    }
    // The colliders on the enemy layers within `radius` of (x, y): `previous` when it is among
    // them; else, with a tag, the first with that tag; with none, one of them at random.
    std::shared_ptr<Platform::Physics2D::Collider2D>
    GetResult(Platform::Engine::Vector3 position, const std::shared_ptr<Platform::Physics2D::Collider2D>& previous,
              Platform::Core::IRandom& random);

    float radius = 10.0f;
    uint32_t enemyLayer = 0;
    std::string enemyTag;

private:
    std::array<std::shared_ptr<Platform::Physics2D::Collider2D>, kMaxResults> m_Results;
};

} // namespace HotfixGamePlay::World
