// AttackEvent: opens and closes the hit areas of an attack animation at its key frames, and hits
// whatever they detect, with the attacker's object as the source.
#pragma once

#include "Platform/Engine/Component.h"

#include <memory>
#include <vector>

namespace Platform::Physics2D {
class Collider2D;
}

namespace HotfixGamePlay::World {

class HitArea;

class AttackEvent final : public Platform::Engine::Component
{
public:
    AttackEvent() = default;
    AttackEvent(const AttackEvent& other) : Component(other), areas(other.areas) {}

    // Set in the scene, before the component is created.
    std::vector<std::weak_ptr<HitArea>> areas;

    void onBeginHitDetect();
    void onEndHitDetect();
    void onHit(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

    void Awake() override;

private:
    void setAreas(bool enabled);
};

} // namespace HotfixGamePlay::World
