// CompositeDetector, and SelectorDetector and SequenceDetector over it: detectors walked as
// composites of child nodes.
#include "HotfixGamePlay/World/Detector/BaseDetector.h"
#include "HotfixGamePlay/World/Detector/SelectorDetector.h"
#include "HotfixGamePlay/World/Detector/SequenceDetector.h"

namespace HotfixGamePlay::World {

using Platform::BehaviourTree::Blackboard;
using Platform::BehaviourTree::Node;
using Platform::BehaviourTree::Root;
using Platform::BehaviourTree::Selector;
using Platform::BehaviourTree::Sequence;
using Platform::Physics2D::Collider2D;

// --- CompositeDetector ---

template <typename Composite>
CompositeDetector<Composite>::CompositeDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Node>> children)
    : Composite(std::move(children))
{
    m_OnDetect.Set(std::move(onDetect));
}

template <typename Composite> CompositeDetector<Composite>::~CompositeDetector()
{
    m_DetectorRoot.reset();
}

template <typename Composite>
void CompositeDetector<Composite>::Start(DetectPhase phase, const std::shared_ptr<Blackboard>& blackboard,
                                         const std::shared_ptr<Collider2D>& collider)
{
    if (!TakeContact(m_DetectorRoot, m_IsRoot, blackboard, *this)) {
        return;
    }
    // The contact goes to the root's own blackboard: the composite keeps the one it was made over.
    WriteContact(m_DetectorRoot->RootBlackboard(), phase, collider);
    m_DetectorRoot->Start();
}

template <typename Composite> void CompositeDetector<Composite>::DoStop()
{
    Composite::DoStop();
    stopRootWhenDone();
}

template <typename Composite> void CompositeDetector<Composite>::stopRootWhenDone()
{
    Root* root = this->RootNode();
    if (!m_IsRoot || this->IsActive() || root == nullptr || root->CurrentState() != Node::State::Active) {
        return;
    }
    // ("Stop Root": a debug line the game keeps silent.)
    root->Stop();
}

template <typename Composite>
void CompositeDetector<Composite>::invokeCallback(DetectPhase phase, const std::shared_ptr<Collider2D>& collider)
{
    (phase == DetectPhase::Exit ? m_OnEndDetect : m_OnDetect).Invoke(*this, collider);
}

template class CompositeDetector<Selector>;
template class CompositeDetector<Sequence>;

// --- SelectorDetector ---

SelectorDetector::SelectorDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Node>> children)
    : CompositeDetector(std::move(onDetect), std::move(children))
{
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
            self->invokeCallback(phase, collider);
        });
    }
    stopRootWhenDone();
}

// --- SequenceDetector ---

SequenceDetector::SequenceDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Node>> children)
    : CompositeDetector(std::move(onDetect), std::move(children))
{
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
        invokeCallback(phase, collider);
    }
}

} // namespace HotfixGamePlay::World
