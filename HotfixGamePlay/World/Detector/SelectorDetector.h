// SelectorDetector: a detector made of child nodes walked as a selector. Whenever a child ends with
// success, the phase of the contact is read at once and the callback of that phase runs at the end
// of the frame (the tree clock's end-of-frame point), with the contact's collider. Once the
// selector is no longer running it ends its root with failure ("Stop Root"), so the root takes the
// next contact; stopping the selector does the same.
#pragma once

#include "HotfixGamePlay/World/Detector/CompositeDetector.h"

namespace HotfixGamePlay::World {

class SelectorDetector final : public CompositeDetector<Platform::BehaviourTree::Selector>
{
public:
    // `onDetect` may be empty.
    SelectorDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Platform::BehaviourTree::Node>> children);

protected:
    void DoChildStopped(Platform::BehaviourTree::Node& child, bool success) override;
};

} // namespace HotfixGamePlay::World
