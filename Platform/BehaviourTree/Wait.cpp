// Wait: succeeds after its time on the tree's clock.
#include "Platform/BehaviourTree/Wait.h"

#include <cmath>
#include <stdexcept>

namespace Platform::BehaviourTree {

// Schedules one clock timer per run and succeeds when it fires, or removes it and fails when
// stopped first; 2 seconds with a variance of 1 waits between 1.5 and 2.5.
Wait::Wait(double seconds, double randomVariance) : Task("Wait"), m_Seconds(seconds), m_Variance(randomVariance)
{
    if (!std::isfinite(seconds) || seconds < 0.0 || !std::isfinite(randomVariance) || randomVariance < 0.0) {
        throw std::invalid_argument("behaviour tree: a wait needs seconds >= 0 and a variance >= 0");
    }
}

void Wait::DoStart()
{
    std::weak_ptr<Node> weak = weak_from_this();
    m_Timer = clock().AddTimer(m_Seconds, m_Variance, 0, [weak] {
        if (auto self = std::static_pointer_cast<Wait>(weak.lock()); self && self->IsActive()) {
            // Cleared before Stopped, because the parent may restart this wait inside that call
            // and DoStart then stores a new id.
            self->m_Timer = 0;
            self->Stopped(true);
        }
    });
}

void Wait::DoStop()
{
    if (m_Timer != 0) {
        clock().RemoveTimer(m_Timer);
        m_Timer = 0;
    }
    Stopped(false);
}

} // namespace Platform::BehaviourTree
