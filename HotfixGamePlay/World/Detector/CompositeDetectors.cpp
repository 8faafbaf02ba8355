// SelectorDetector and SequenceDetector: detectors walked as composites of child nodes.
#include "HotfixGamePlay/World/Detector/BaseDetector.h"
#include "HotfixGamePlay/World/Detector/SelectorDetector.h"
#include "HotfixGamePlay/World/Detector/SequenceDetector.h"

namespace HotfixGamePlay::World {

using Platform::BehaviourTree::Blackboard;
using Platform::BehaviourTree::Node;
using Platform::BehaviourTree::Root;
using Platform::Physics2D::Collider2D;

namespace {

// The start shared by both: the root is made at the first contact; a running root drops it.
void startComposite(Node& self, std::shared_ptr<Root>& root, bool& isRoot, DetectPhase phase,
                    const std::shared_ptr<Blackboard>& blackboard, const std::shared_ptr<Collider2D>& collider)
{
    if (!blackboard) {
        return;
    }
    if (!root) {
        root = MakeDetectorRoot(blackboard, self);
    }
    isRoot = true;
    if (root->IsActive()) {
        return;
    }
    WriteContact(root->RootBlackboard(), phase, collider);
    root->Start();
}

// Ends the root with failure once the composite is done, so it takes the next contact.
void stopRoot(Node& self, bool isRoot)
{
    Root* root = self.RootNode();
    if (!isRoot || self.IsActive() || root == nullptr || root->CurrentState() != Node::State::Active) {
        return;
    }
    // ("Stop Root": a debug line the game keeps silent.)
    root->Stop();
}

} // namespace

// --- SelectorDetector ---

SelectorDetector::SelectorDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Node>> children)
    : Selector(std::move(children))
{
    m_OnDetect.Set(std::move(onDetect));
}

SelectorDetector::~SelectorDetector()
{
    m_DetectorRoot.reset();
}

void SelectorDetector::Start(DetectPhase phase, const std::shared_ptr<Blackboard>& blackboard,
                             const std::shared_ptr<Collider2D>& collider)
{
    startComposite(*this, m_DetectorRoot, m_IsRoot, phase, blackboard, collider);
}

void SelectorDetector::DoChildStopped(Node& child, bool success)
{
    // Read before the walk goes on: a later contact may overwrite the blackboard.
    Blackboard& board = blackboard();
    const DetectPhase phase = PhaseOf(board);
    const auto collider = ColliderOf(board);
    Selector::DoChildStopped(child, success);
    if (success) {
        std::weak_ptr<Node> weak = weak_from_this();
        board.clock().AddEndOfFrame([weak, phase, collider] {
            auto self = std::static_pointer_cast<SelectorDetector>(weak.lock());
            if (!self) {
                return;
            }
            (phase == DetectPhase::Exit ? self->m_OnEndDetect : self->m_OnDetect).Invoke(*self, collider);
        });
    }
    stopRootWhenDone();
}

void SelectorDetector::DoStop()
{
    Selector::DoStop();
    stopRootWhenDone();
}

void SelectorDetector::stopRootWhenDone()
{
    stopRoot(*this, m_IsRoot);
}

// --- SequenceDetector ---

SequenceDetector::SequenceDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Node>> children)
    : Sequence(std::move(children))
{
    m_OnDetect.Set(std::move(onDetect));
}

SequenceDetector::~SequenceDetector()
{
    m_DetectorRoot.reset();
}

void SequenceDetector::Start(DetectPhase phase, const std::shared_ptr<Blackboard>& blackboard,
                             const std::shared_ptr<Collider2D>& collider)
{
    startComposite(*this, m_DetectorRoot, m_IsRoot, phase, blackboard, collider);
}

void SequenceDetector::DoStart()
{
    // Each pass counts its children afresh (the children may end inside the walk's start).
    m_CurrentIndex = -1;
    Sequence::DoStart();
}

void SequenceDetector::DoChildStopped(Node& child, bool success)
{
    Blackboard& board = blackboard();
    const DetectPhase phase = PhaseOf(board);
    const auto collider = ColliderOf(board);
    // A child cut short by a stop ends no pass, whatever it reports.
    const bool stopping = IsStopRequested();
    // Counted before the walk goes on: the next child may start and end inside this call, and
    // each call must judge its own child's place.
    const int index = ++m_CurrentIndex;
    Sequence::DoChildStopped(child, success);
    stopRootWhenDone();
    if (!stopping && success && index >= static_cast<int>(Children().size()) - 1) {
        (phase == DetectPhase::Exit ? m_OnEndDetect : m_OnDetect).Invoke(*this, collider);
    }
}

void SequenceDetector::DoStop()
{
    Sequence::DoStop();
    stopRootWhenDone();
}

void SequenceDetector::stopRootWhenDone()
{
    stopRoot(*this, m_IsRoot);
}

} // namespace HotfixGamePlay::World
