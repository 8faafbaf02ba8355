// What moves and attacks ask of a character's animation: its speed and facing, an aim to face, and
// the normal attack. AnimationController serves both for the world's characters and animals.
#pragma once

#include "Platform/Engine/Geometry.h"

#include <memory>

namespace Platform::Engine {
class Transform;
}

namespace HotfixGamePlay::World {

class IMoveAnimator
{
public:
    virtual ~IMoveAnimator() = default;
    // World units per second.
    virtual void SetSpeed(Platform::Engine::Vector3 speed) = 0;
    // Faces right for a direction >= 0, left otherwise (relative to the default facing).
    virtual void Turn(float direction) = 0;
    // Null: no aim.
    virtual void SetAim(std::shared_ptr<Platform::Engine::Transform> aim) = 0;
};

class IAttackAnimator
{
public:
    virtual ~IAttackAnimator() = default;
    virtual void AttackNormal() = 0;
};

} // namespace HotfixGamePlay::World
