// Wait: a task that succeeds after a number of seconds on the tree's clock, the wait drawn with a
// random variance (as the clock's timers draw it). Stopped early, it fails.
#pragma once

#include "Platform/BehaviourTree/Clock.h"
#include "Platform/BehaviourTree/Task.h"

namespace Platform::BehaviourTree {

class Wait final : public Task
{
public:
    // Seconds; throws std::invalid_argument for negative or non-finite values.
    explicit Wait(double seconds, double randomVariance = 0.0);

protected:
    void DoStart() override;
    void DoStop() override;

private:
    double m_Seconds;
    double m_Variance;
    TimerId m_Timer = 0;
};

} // namespace Platform::BehaviourTree
