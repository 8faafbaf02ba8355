// SequenceDetector: a detector made of child nodes walked as a sequence. `currentIndex` counts the
// children that ended since the sequence started (it is set back at each start); when the last one
// ends with success, a whole pass succeeded and the callback of the contact's phase runs at once,
// so it runs once per successful pass. Once the sequence is no longer running it ends its root with
// failure ("Stop Root"), so the root takes the next contact; stopping the sequence does the same.
#pragma once

#include "HotfixGamePlay/World/Detector/CompositeDetector.h"

namespace HotfixGamePlay::World {

class SequenceDetector final : public CompositeDetector<Platform::BehaviourTree::Sequence>
{
public:
    // `onDetect` may be empty.
    SequenceDetector(DetectCallback onDetect, std::vector<std::shared_ptr<Platform::BehaviourTree::Node>> children);

    // -1 before the first child of a pass ends; the position of the last child that ended.
    int currentIndex() const { return m_CurrentIndex; }

protected:
    void DoStart() override;
    void DoChildStopped(Platform::BehaviourTree::Node& child, bool success) override;

private:
    int m_CurrentIndex = -1;
};

} // namespace HotfixGamePlay::World
