// SequenceDetector: a detector made of child nodes walked as a sequence. `currentIndex` counts the
// children that ended since the sequence started (it is set back at each start); when the last one
// ends with success, a whole pass succeeded and the callback of the contact's phase runs at once,
// so it runs once per successful pass. Once the sequence is no longer running it ends its root with
// failure ("Stop Root"), so the root takes the next contact; stopping the sequence does the same.
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorCallbacks.h"
#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/BehaviourTree/OrderedComposite.h"
#include "Platform/BehaviourTree/Root.h"

namespace HotfixGamePlay::World {

class SequenceDetector final : public Platform::BehaviourTree::Sequence, public IDetector
{
public:
    // `onDetect` may be empty.
    SequenceDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Platform::BehaviourTree::Node>> children);
    ~SequenceDetector() override;

    using Node::Start;
    void Start(DetectPhase phase, const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
               const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
    DetectCallbackId onDetect(DetectCallback callback) override { return m_OnDetect.Set(std::move(callback)); }
    DetectCallbackId onEndDetect(DetectCallback callback) override { return m_OnEndDetect.Set(std::move(callback)); }
    bool offEndDetect(DetectCallbackId id) override { return m_OnEndDetect.Remove(id); }
    bool offDetect(DetectCallbackId id) override { return m_OnDetect.Remove(id); }

    bool isRoot() const { return m_IsRoot; }
    // -1 before the first child of a pass ends; the position of the last child that ended.
    int currentIndex() const { return m_CurrentIndex; }
    const std::shared_ptr<Platform::BehaviourTree::Root>& detectorRoot() const { return m_DetectorRoot; }

protected:
    void DoStart() override;
    void DoStop() override;
    void DoChildStopped(Platform::BehaviourTree::Node& child, bool success) override;

private:
    void stopRootWhenDone();

    SingleDetectCallback m_OnDetect;
    SingleDetectCallback m_OnEndDetect;
    bool m_IsRoot = false;
    int m_CurrentIndex = -1;
    std::shared_ptr<Platform::BehaviourTree::Root> m_DetectorRoot;
};

} // namespace HotfixGamePlay::World
