// BaseDetector: one contact as one run of a task node under its own root.
#include "HotfixGamePlay/World/Detector/BaseDetector.h"

namespace HotfixGamePlay::World {

using Platform::BehaviourTree::Blackboard;
using Platform::BehaviourTree::Node;
using Platform::BehaviourTree::Root;
using Platform::Physics2D::Collider2D;

std::shared_ptr<Root> MakeDetectorRoot(const std::shared_ptr<Blackboard>& blackboard, Node& detector)
{
    // An aliasing pointer with no owner: the root points at the detector, which owns the root, so
    // the two never keep each other alive.
    return std::make_shared<Root>(blackboard, std::shared_ptr<Node>(std::shared_ptr<Node>(), &detector));
}

DetectPhase PhaseOf(const Blackboard& blackboard)
{
    const auto value = blackboard.Get(kPhaseKey);
    return value.Is<int32_t>() && value.Get<int32_t>() == static_cast<int32_t>(DetectPhase::Exit) ? DetectPhase::Exit
                                                                                                  : DetectPhase::Enter;
}

std::shared_ptr<Collider2D> ColliderOf(const Blackboard& blackboard)
{
    return blackboard.GetAs<Collider2D>(kCollisionKey);
}

bool TakeContact(std::shared_ptr<Root>& root, bool& isRoot, const std::shared_ptr<Blackboard>& blackboard,
                 Node& detector)
{
    if (!blackboard) {
        return false;
    }
    if (!root) {
        root = MakeDetectorRoot(blackboard, detector);
    }
    isRoot = true;
    return !root->IsActive();
}

void WriteContact(Blackboard& blackboard, DetectPhase phase, const std::shared_ptr<Collider2D>& collider)
{
    blackboard.Set(kCollisionKey, Platform::Core::Object(collider));
    blackboard.Set(kPhaseKey, Platform::Core::Object(static_cast<int32_t>(phase)));
}

BaseDetector::~BaseDetector()
{
    // The root goes first: it unhooks itself from this node while the node still exists.
    m_DetectorRoot.reset();
}

void BaseDetector::Start(DetectPhase phase, const std::shared_ptr<Blackboard>& blackboard,
                         const std::shared_ptr<Collider2D>& collider)
{
    if (!TakeContact(m_DetectorRoot, m_IsRoot, blackboard, *this)) {
        return;
    }
    m_DetectorRoot->SetBlackboard(blackboard);
    WriteContact(*blackboard, phase, collider);
    m_DetectorRoot->Start();
}

void BaseDetector::callCallbacks(const std::shared_ptr<Collider2D>& collider)
{
    if (PhaseOf(blackboard()) == DetectPhase::Exit) {
        m_OnEndDetect.Invoke(*this, collider);
    } else {
        m_OnDetect.Invoke(*this, collider);
    }
}

void BaseDetector::DoStart()
{
    const auto collider = ColliderOf(blackboard());
    bool success = false;
    try {
        success = isTarget(collider);
        if (success) {
            callCallbacks(collider);
        }
    } catch (...) {
        // The failure goes on to the contact's dispatch, but the run ends first: a detector whose
        // callback threw still takes the next contact.
        finish(success);
        throw;
    }
    finish(success);
}

void BaseDetector::finish(bool success)
{
    Root* root = RootNode();
    if (m_IsRoot && root != nullptr && root->IsActive() && !root->IsStopRequested()) {
        // Stopping the root stops this node (DoStop), which ends with the result; the root then
        // ends with it as well.
        m_Result = success;
        root->Stop();
        return;
    }
    Stopped(success);
}

void BaseDetector::DoStop()
{
    const bool result = m_Result;
    m_Result = false;
    Stopped(result);
}

} // namespace HotfixGamePlay::World
