// BaseDetector: a detector that is one task node. Started by a contact, it reads the collider from
// the blackboard, asks isTarget, and on a match calls the callbacks of the contact's phase at once;
// then it ends with the match as its result and, as the root's only child, ends its root with that
// result too, so the root is free for the next contact. Each detector node is named after its
// class. Its root is rebound to the blackboard of every contact.
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorCallbacks.h"
#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/BehaviourTree/Root.h"
#include "Platform/BehaviourTree/Task.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::World {

class BaseDetector : public Platform::BehaviourTree::Task, public IDetector
{
public:
    explicit BaseDetector(std::string name) : Task(std::move(name)) {}
    ~BaseDetector() override;

    using Node::Start;
    void Start(DetectPhase phase, const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
               const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
    DetectCallbackId onDetect(DetectCallback callback) override { return m_OnDetect.Add(std::move(callback)); }
    DetectCallbackId onEndDetect(DetectCallback callback) override { return m_OnEndDetect.Add(std::move(callback)); }
    bool offEndDetect(DetectCallbackId id) override { return m_OnEndDetect.Remove(id); }
    bool offDetect(DetectCallbackId id) override { return m_OnDetect.Remove(id); }

    // Whether the other collider is what this detector looks for (null: a collider gone).
    virtual bool isTarget(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) = 0;

    // Set once the detector has taken its first contact (it is then its root's child).
    bool isRoot() const { return m_IsRoot; }
    // The root made at the first contact (null before).
    const std::shared_ptr<Platform::BehaviourTree::Root>& detectorRoot() const { return m_DetectorRoot; }

protected:
    void DoStart() override;
    void DoStop() override;

    // The callbacks of the running contact's phase (for detectors whose test calls them itself).
    void callCallbacks(const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

private:
    void finish(bool success);

    DetectorCallbacks m_OnDetect;
    DetectorCallbacks m_OnEndDetect;
    bool m_IsRoot = false;
    bool m_Result = false;
    // Owned here; the root refers back to this detector without owning it.
    std::shared_ptr<Platform::BehaviourTree::Root> m_DetectorRoot;
};

// Makes the root of a detector node: over `detector` (not owned: the detector owns its root).
std::shared_ptr<Platform::BehaviourTree::Root>
MakeDetectorRoot(const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
                 Platform::BehaviourTree::Node& detector);
// The first steps of every detector's contact: the root is made at the first contact over
// `blackboard` and the detector counts as its root's child from then on. False when the contact is
// dropped: no blackboard, or the root's run before is still under way.
bool TakeContact(std::shared_ptr<Platform::BehaviourTree::Root>& root, bool& isRoot,
                 const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
                 Platform::BehaviourTree::Node& detector);

// The contact's phase and collider as the blackboard holds them.
DetectPhase PhaseOf(const Platform::BehaviourTree::Blackboard& blackboard);
std::shared_ptr<Platform::Physics2D::Collider2D> ColliderOf(const Platform::BehaviourTree::Blackboard& blackboard);
// Writes one contact to the blackboard.
void WriteContact(Platform::BehaviourTree::Blackboard& blackboard, DetectPhase phase,
                  const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

} // namespace HotfixGamePlay::World
