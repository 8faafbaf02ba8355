// Service: a decorator that runs a callback while its child runs: once at its start, before the
// child starts (so the child sees fresh values), then every `interval` seconds, each wait drawn
// with the clock's random variance. It ends with its child's result.
#pragma once

#include "Platform/BehaviourTree/Clock.h"
#include "Platform/BehaviourTree/Decorator.h"

#include <functional>

namespace Platform::BehaviourTree {

class Service final : public Decorator
{
public:
    // Seconds; throws std::invalid_argument for a negative or non-finite interval or variance,
    // an interval of 0 or a missing callback.
    Service(double interval, double randomVariance, std::function<void()> service, std::shared_ptr<Node> decoratee);

protected:
    void DoStart() override;
    void DoStop() override;
    void DoChildStopped(Node& child, bool success) override;

private:
    void removeTimer();

    double m_Interval;
    double m_Variance;
    std::function<void()> m_Service;
    TimerId m_Timer = 0;
};

} // namespace Platform::BehaviourTree
