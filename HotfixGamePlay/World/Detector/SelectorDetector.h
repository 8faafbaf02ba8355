// SelectorDetector: a detector made of child nodes walked as a selector. Whenever a child ends with
// success, the phase of the contact is read at once and the callback of that phase runs at the end
// of the frame (the tree clock's end-of-frame point), with the contact's collider. Once the
// selector is no longer running it ends its root with failure ("Stop Root"), so the root takes the
// next contact; stopping the selector does the same.
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorCallbacks.h"
#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/BehaviourTree/OrderedComposite.h"
#include "Platform/BehaviourTree/Root.h"

namespace HotfixGamePlay::World {

class SelectorDetector final : public Platform::BehaviourTree::Selector, public IDetector
{
public:
    // `onDetect` may be empty.
    SelectorDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Platform::BehaviourTree::Node>> children);
    ~SelectorDetector() override;

    using Node::Start;
    void Start(DetectPhase phase, const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
               const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
    DetectCallbackId onDetect(DetectCallback callback) override { return m_OnDetect.Set(std::move(callback)); }
    DetectCallbackId onEndDetect(DetectCallback callback) override { return m_OnEndDetect.Set(std::move(callback)); }
    bool offEndDetect(DetectCallbackId id) override { return m_OnEndDetect.Remove(id); }
    bool offDetect(DetectCallbackId id) override { return m_OnDetect.Remove(id); }

    bool isRoot() const { return m_IsRoot; }
    const std::shared_ptr<Platform::BehaviourTree::Root>& detectorRoot() const { return m_DetectorRoot; }

protected:
    void DoStop() override;
    void DoChildStopped(Platform::BehaviourTree::Node& child, bool success) override;

private:
    void stopRootWhenDone();

    SingleDetectCallback m_OnDetect;
    SingleDetectCallback m_OnEndDetect;
    bool m_IsRoot = false;
    std::shared_ptr<Platform::BehaviourTree::Root> m_DetectorRoot;
};

} // namespace HotfixGamePlay::World
