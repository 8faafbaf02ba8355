// An attack animation's hit windows.
#include "HotfixGamePlay/World/Animal/AttackEvent.h"

#include "HotfixGamePlay/World/Animal/HitArea.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Physics2D/Collider2D.h"

namespace HotfixGamePlay::World {

// Limits an attack's hits to a window of its animation. Awake puts one listener on each area, the
// begin and end events switch the areas on and off, and what they detect goes through onHit to the
// target's hit responder, with this component's object as the source.
void AttackEvent::Awake()
{
    std::weak_ptr<AttackEvent> weak = std::static_pointer_cast<AttackEvent>(shared_from_this());
    for (const auto& weakArea : areas) {
        if (auto area = weakArea.lock()) {
            area->AddListener([weak](const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) {
                if (auto self = weak.lock()) {
                    self->onHit(collider);
                }
            });
        }
    }
}

void AttackEvent::setAreas(bool enabled)
{
    for (const auto& weakArea : areas) {
        // A pointer that still locks may belong to a destroyed component, hence the second check.
        if (auto area = weakArea.lock(); area && Platform::Engine::IsAlive(area)) {
            area->SetEnabled(enabled);
        }
    }
}

void AttackEvent::onBeginHitDetect()
{
    setAreas(true);
}

void AttackEvent::onEndHitDetect()
{
    setAreas(false);
}

void AttackEvent::onHit(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider)
{
    auto object = Platform::Engine::IsAlive(collider) ? collider->gameObject() : nullptr;
    // Objects without a hit responder are passed over silently.
    if (auto* responder = object ? FindTargetInterface<IHitResponder>(*object) : nullptr) {
        responder->onHit(gameObject());
    }
}

} // namespace HotfixGamePlay::World
