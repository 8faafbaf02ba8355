// CollisionDetector: the component that hears an object's 2D contacts and triggers and hands each,
// with its phase, to the detectors registered on it, in registration order. It keeps the colliders
// in contact across disable and enable: disabling sends each as Exit to every detector, enabling
// sends them as Enter again. Triggers are tracked while it is disabled too (solid contacts are
// not), so a trigger entered meanwhile is announced when it is enabled. When the application quits
// the contacts are forgotten, so tearing the scene down sends nothing. A detector's failure stops
// the walk over the detectors and goes on to the contact's dispatch, which logs it.
#pragma once

#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/Engine/Component.h"
#include "Platform/Physics2D/ContactListener2D.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class CollisionDetector final : public Platform::Engine::Component, public Platform::Physics2D::IContactListener2D
{
public:
    // The blackboard is made on the behaviour trees' shared clock.
    CollisionDetector();
    // A copy starts with no detectors, no contacts and a blackboard of its own.
    CollisionDetector(const CollisionDetector& other);

    // Appends (the same detector may be added twice: it is then started twice per contact).
    void AddDetector(std::shared_ptr<IDetector> detector);
    // Removes the first occurrence; false when it is not registered.
    bool RemoveDetector(const std::shared_ptr<IDetector>& detector);
    const std::vector<std::shared_ptr<IDetector>>& detectors() const { return m_Detectors; }
    // The colliders in contact that are still alive, in the order they came.
    std::vector<std::shared_ptr<Platform::Physics2D::Collider2D>> GetCollidingObjects() const;
    const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard() const { return m_Blackboard; }

    void OnCollisionEnter2D(const Platform::Physics2D::Collision2D& collision) override;
    void OnCollisionExit2D(const Platform::Physics2D::Collision2D& collision) override;
    void OnTriggerEnter2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& other) override;
    void OnTriggerExit2D(const std::shared_ptr<Platform::Physics2D::Collider2D>& other) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void add(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);
    void remove(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);
    void dropDestroyed();
    void announce(DetectPhase phase, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

    std::vector<std::weak_ptr<Platform::Physics2D::Collider2D>> m_CollidingObjects;
    std::vector<std::shared_ptr<IDetector>> m_Detectors;
    std::shared_ptr<Platform::BehaviourTree::Blackboard> m_Blackboard;
};

} // namespace HotfixGamePlay::World
