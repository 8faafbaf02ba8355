// CompositeDetector: what SelectorDetector and SequenceDetector share. Each is a detector made of
// child nodes walked as its composite; its root is made at the first contact over the blackboard it
// was given, and a contact that comes while the root runs is dropped. Once the composite is no
// longer running it ends its root with failure ("Stop Root"), so the root takes the next contact;
// stopping the composite does the same. One callback per phase.
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorCallbacks.h"
#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/BehaviourTree/OrderedComposite.h"
#include "Platform/BehaviourTree/Root.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

template <typename Composite> class CompositeDetector : public Composite, public IDetector
{
public:
    using Composite::Start;
    void Start(DetectPhase phase, const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
               const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) override;
    DetectCallbackId onDetect(DetectCallback callback) override { return m_OnDetect.Set(std::move(callback)); }
    DetectCallbackId onEndDetect(DetectCallback callback) override { return m_OnEndDetect.Set(std::move(callback)); }
    bool offEndDetect(DetectCallbackId id) override { return m_OnEndDetect.Remove(id); }
    bool offDetect(DetectCallbackId id) override { return m_OnDetect.Remove(id); }

    bool isRoot() const { return m_IsRoot; }
    const std::shared_ptr<Platform::BehaviourTree::Root>& detectorRoot() const { return m_DetectorRoot; }

protected:
    // `onDetect` may be empty.
    CompositeDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Platform::BehaviourTree::Node>> children);
    ~CompositeDetector() override;

    void DoStop() override;
    // Ends the root with failure once the composite is done, so it takes the next contact.
    void stopRootWhenDone();
    // The callback of `phase` (the end-of-detect one for Exit).
    void invokeCallback(DetectPhase phase, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider);

private:
    SingleDetectCallback m_OnDetect;
    SingleDetectCallback m_OnEndDetect;
    bool m_IsRoot = false;
    std::shared_ptr<Platform::BehaviourTree::Root> m_DetectorRoot;
};

extern template class CompositeDetector<Platform::BehaviourTree::Selector>;
extern template class CompositeDetector<Platform::BehaviourTree::Sequence>;

} // namespace HotfixGamePlay::World
