// Service: a timed callback around a running child.
#include "Platform/BehaviourTree/Service.h"

#include <cmath>
#include <stdexcept>

namespace Platform::BehaviourTree {

// Wraps the child's run in a repeating clock timer that calls m_Service. The timer's id is kept in
// m_Timer, and when the child ends, DoChildStopped removes the timer and passes the child's result
// up.
Service::Service(double interval, double randomVariance, std::function<void()> service, std::shared_ptr<Node> decoratee)
    : Decorator("Service", std::move(decoratee)), m_Interval(interval), m_Variance(randomVariance),
      m_Service(std::move(service))
{
    // NaN makes both comparisons false, hence the isfinite tests. The variance may exceed the
    // interval, as the clock keeps a wait from going below 0: 1 with a variance of 4 draws from -1
    // to 3.
    if (!std::isfinite(interval) || interval <= 0.0 || !std::isfinite(randomVariance) || randomVariance < 0.0) {
        throw std::invalid_argument("behaviour tree: a service needs an interval > 0 and a variance >= 0 (seconds)");
    }
    if (!m_Service) {
        throw std::invalid_argument("behaviour tree: a service needs a callback");
    }
}

void Service::DoStart()
{
    m_Service();
    std::weak_ptr<Node> weak = weak_from_this();
    m_Timer = clock().AddTimer(m_Interval, m_Variance, -1, [weak] {
        if (auto self = std::static_pointer_cast<Service>(weak.lock()); self && self->IsActive()) {
            self->m_Service();
        }
    });
    // The callback may have stopped the tree already.
    if (CurrentState() == State::Active) {
        m_Decoratee->Start();
    } else if (IsStopRequested()) {
        removeTimer();
        Stopped(false);
    }
}

void Service::DoStop()
{
    // A running child is only asked to stop here; the service ends later, or within this call,
    // through DoChildStopped.
    if (m_Decoratee->IsActive()) {
        m_Decoratee->Stop();
    } else {
        removeTimer();
        Stopped(false);
    }
}

void Service::DoChildStopped(Node& /*child*/, bool success)
{
    // Removed before reporting, since the parent may start this service again inside Stopped and
    // m_Timer would then hold the new run's timer.
    removeTimer();
    Stopped(success);
}

void Service::removeTimer()
{
    // 0 stands for no timer; the clock's ids start at 1.
    if (m_Timer != 0) {
        clock().RemoveTimer(m_Timer);
        m_Timer = 0;
    }
}

} // namespace Platform::BehaviourTree
