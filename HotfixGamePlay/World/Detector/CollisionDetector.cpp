// CollisionDetector: contacts to detectors.
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"

#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Physics2D/Collider2D.h"

#include <algorithm>

namespace HotfixGamePlay::World {

using Platform::BehaviourTree::Blackboard;
using Platform::BehaviourTree::SharedClock;
using Platform::Physics2D::Collider2D;

CollisionDetector::CollisionDetector() : m_Blackboard(Blackboard::Create(SharedClock::Instance()))
{
}

// The blackboard must not be shared with the source: detectors read the running contact from it,
// so two components writing to one would overwrite each other's collider and phase.
CollisionDetector::CollisionDetector(const CollisionDetector& other)
    : Component(other), IContactListener2D(other), m_Blackboard(Blackboard::Create(SharedClock::Instance()))
{
}

void CollisionDetector::AddDetector(std::shared_ptr<IDetector> detector)
{
    if (detector) {
        m_Detectors.push_back(std::move(detector));
    }
}

bool CollisionDetector::RemoveDetector(const std::shared_ptr<IDetector>& detector)
{
    auto it = std::find(m_Detectors.begin(), m_Detectors.end(), detector);
    if (it == m_Detectors.end()) {
        return false;
    }
    m_Detectors.erase(it);
    return true;
}

// Returns owning pointers in a new vector, so callers can loop over it while callbacks change the
// tracked set. An entry must pass two tests: the pointer still locks, and the engine object behind
// it is not destroyed.
std::vector<std::shared_ptr<Collider2D>> CollisionDetector::GetCollidingObjects() const
{
    std::vector<std::shared_ptr<Collider2D>> alive;
    for (const auto& weak : m_CollidingObjects) {
        auto collider = weak.lock();
        if (collider && Platform::Engine::IsAlive(collider)) {
            alive.push_back(std::move(collider));
        }
    }
    return alive;
}

// Keeps at most one entry per collider, in order of first arrival. Repeated enters change nothing,
// and a single remove takes the collider out.
void CollisionDetector::add(const std::shared_ptr<Collider2D>& collider)
{
    if (!collider) {
        return;
    }
    const bool known = std::any_of(m_CollidingObjects.begin(), m_CollidingObjects.end(),
                                   [&](const auto& weak) { return weak.lock() == collider; });
    if (!known) {
        m_CollidingObjects.push_back(collider);
    }
}

void CollisionDetector::remove(const std::shared_ptr<Collider2D>& collider)
{
    // Expired entries lock to null, so a call with a null collider clears those out.
    std::erase_if(m_CollidingObjects, [&](const auto& weak) { return weak.lock() == collider; });
}

void CollisionDetector::dropDestroyed()
{
    std::erase_if(m_CollidingObjects, [](const auto& weak) {
        auto collider = weak.lock();
        return !collider || !Platform::Engine::IsAlive(collider);
    });
}

// Hands one contact to the detectors in turn, all over the same blackboard.
void CollisionDetector::announce(DetectPhase phase, const std::shared_ptr<Collider2D>& collider)
{
    // A copy: a detector's callback may add or remove detectors.
    const auto detectors = m_Detectors;
    // The copy also shares ownership: a detector removed during the walk stays alive and is still
    // started for this contact, while one added waits for the next.
    for (const auto& detector : detectors) {
        detector->Start(phase, m_Blackboard, collider);
    }
}

void CollisionDetector::OnCollisionEnter2D(const Platform::Physics2D::Collision2D& collision)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    // The set changes before the detectors run, so a callback that asks for the colliding objects
    // already finds this one. On exit it is already gone.
    add(collision.collider);
    announce(DetectPhase::Enter, collision.collider);
}

void CollisionDetector::OnCollisionExit2D(const Platform::Physics2D::Collision2D& collision)
{
    if (!isActiveAndEnabled()) {
        return;
    }
    remove(collision.collider);
    announce(DetectPhase::Exit, collision.collider);
}

void CollisionDetector::OnTriggerEnter2D(const std::shared_ptr<Collider2D>& other)
{
    // Tracking comes before the enabled test, unlike for solid contacts. A trigger entered while
    // disabled is stored silently, and OnEnable then sends its Enter.
    add(other);
    if (isActiveAndEnabled()) {
        announce(DetectPhase::Enter, other);
    }
}

void CollisionDetector::OnTriggerExit2D(const std::shared_ptr<Collider2D>& other)
{
    // Must run while disabled too: otherwise a trigger entered and left in that time would still
    // be in the set and be announced at the next enable.
    remove(other);
    if (isActiveAndEnabled()) {
        announce(DetectPhase::Exit, other);
    }
}

void CollisionDetector::OnEnable()
{
    m_Blackboard->SetClock(SharedClock::Instance());
    dropDestroyed();
    // Loops over a snapshot, since a callback may cause contacts that add to or remove from the
    // set.
    for (const auto& collider : GetCollidingObjects()) {
        announce(DetectPhase::Enter, collider);
    }
}

void CollisionDetector::OnDisable()
{
    // Tested before anything is announced, because the Exit calls below would run detector
    // callbacks during teardown.
    if (Platform::Engine::Application::quitRequested() || Platform::Engine::Engine::IsShuttingDown()) {
        // The application is quitting: the contacts are forgotten, and no detector hears of them
        // while the scene is torn down.
        m_CollidingObjects.clear();
        return;
    }
    // Colliders destroyed while in contact leave the set here without an Exit.
    dropDestroyed();
    // The set is kept: the next enable sends these as Enter again.
    for (const auto& collider : GetCollidingObjects()) {
        announce(DetectPhase::Exit, collider);
    }
}

} // namespace HotfixGamePlay::World
