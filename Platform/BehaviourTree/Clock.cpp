// Clock: timers and end-of-frame callbacks on a time base advanced by its owner.
#include "Platform/BehaviourTree/Clock.h"

#include "Platform/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace Platform::BehaviourTree {

namespace {

// Runs callbacks on a time base, m_Elapsed, that moves only when Update gets a positive finite
// delta. Update collects the due timers, orders them by due time and then id, settles each before
// its call, and afterwards merges in the timers added meanwhile. End-of-frame callbacks are a
// separate one-shot queue drained by RunEndOfFrame. Removal during a run only marks an entry, and
// the erasing waits until the run is over. A callback's exception is logged and the remaining
// callbacks still run.
void logFailure(const char* what, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Core::Log::Error(std::string("behaviour-tree clock: ") + what + " failed: " + e.what());
    } catch (...) {
        Core::Log::Error(std::string("behaviour-tree clock: ") + what + " failed with an unknown exception");
    }
}

} // namespace

Clock::Clock(std::shared_ptr<Core::IRandom> random) : m_Random(std::move(random))
{
}

Core::IRandom& Clock::RandomSource()
{
    // The default is looked up at each draw, so a later change of the default source takes effect
    // here.
    return m_Random ? *m_Random : Core::Random::Default();
}

// The variance is a full width centred on the interval: 2 with variance 1 gives 1.5 at u = 0 and
// 2.5 at u = 1. An interval of 0.2 with variance 1 would give -0.3 at u = 0, which is raised to 0.
// Without variance no random number is used up.
double Clock::DrawWait(double interval, double randomVariance)
{
    if (randomVariance <= 0.0) {
        return interval;
    }
    const double u = RandomSource().Value();
    return std::max(0.0, interval - randomVariance * 0.5 + randomVariance * u);
}

TimerId Clock::AddTimer(double interval, double randomVariance, int repeat, std::function<void()> callback)
{
    if (!std::isfinite(interval) || interval < 0.0) {
        throw std::invalid_argument("Clock::AddTimer: the interval must be a finite number of seconds >= 0");
    }
    if (!std::isfinite(randomVariance) || randomVariance < 0.0) {
        throw std::invalid_argument("Clock::AddTimer: the random variance must be a finite number of seconds >= 0");
    }
    if (repeat < -1) {
        throw std::invalid_argument("Clock::AddTimer: repeat must be -1 (forever), 0 (once) or a count");
    }
    // The repeat count is the number of calls after the first: 0 gives one call, 2 gives three,
    // and -1 never runs down.
    Timer timer{m_NextId++, m_Elapsed + DrawWait(interval, randomVariance),
                interval,   randomVariance,
                repeat,     std::make_shared<std::function<void()>>(std::move(callback)),
                false};
    // The id is saved because the timer is moved away next. During Update it goes to
    // m_PendingTimers, as growing m_Timers would invalidate the reference Update holds.
    const TimerId id = timer.Id;
    (m_Depth > 0 ? m_PendingTimers : m_Timers).push_back(std::move(timer));
    return id;
}

bool Clock::RemoveTimer(TimerId id)
{
    for (auto* list : {&m_Timers, &m_PendingTimers}) {
        for (auto& t : *list) {
            if (t.Id == id && !t.Removed) {
                t.Removed = true;
                // Erasing during Update would shift the entries that the indices in m_Due point
                // to.
                if (m_Depth == 0) {
                    std::erase_if(*list, [](const Timer& x) { return x.Removed; });
                }
                return true;
            }
        }
    }
    return false;
}

bool Clock::HasTimer(TimerId id) const
{
    for (const auto* list : {&m_Timers, &m_PendingTimers}) {
        for (const auto& t : *list) {
            if (t.Id == id && !t.Removed) {
                return true;
            }
        }
    }
    return false;
}

size_t Clock::TimerCount() const
{
    size_t count = 0;
    for (const auto* list : {&m_Timers, &m_PendingTimers}) {
        for (const auto& t : *list) {
            count += t.Removed ? 0 : 1;
        }
    }
    return count;
}

void Clock::Update(double deltaSeconds)
{
    // A nested call would clear m_Due while the outer call is still walking it.
    if (m_Depth > 0) {
        throw std::logic_error("Clock::Update: called from a timer of the same clock");
    }
    if (std::isfinite(deltaSeconds) && deltaSeconds > 0.0) {
        m_Elapsed += deltaSeconds;
    }
    ++m_Depth;
    m_Due.clear();
    for (size_t i = 0; i < m_Timers.size(); ++i) {
        if (m_Timers[i].Due <= m_Elapsed) {
            m_Due.push_back(i);
        }
    }
    // Timers only ever get appended during the run (to m_PendingTimers), so the indices hold.
    std::stable_sort(m_Due.begin(), m_Due.end(), [this](size_t a, size_t b) {
        return m_Timers[a].Due < m_Timers[b].Due ||
               (m_Timers[a].Due == m_Timers[b].Due && m_Timers[a].Id < m_Timers[b].Id);
    });
    for (size_t index : m_Due) {
        Timer& timer = m_Timers[index];
        // A callback earlier in this run may have removed this timer after it was collected.
        if (timer.Removed) {
            continue;
        }
        // Settle the timer before its call: the callback may remove it or add others.
        if (timer.Remaining == 0) {
            timer.Removed = true;
        } else {
            if (timer.Remaining > 0) {
                --timer.Remaining;
            }
            // The next due time counts from now, not from the old due time, so missed periods are
            // not made up: a 1 second timer due at 1 but run at 3.5 is called once and is next due
            // at 4.5.
            timer.Due = m_Elapsed + DrawWait(timer.Interval, timer.Variance);
        }
        auto callback = timer.Callback; // kept alive for the call
        try {
            (*callback)();
        } catch (...) {
            logFailure("a timer", std::current_exception());
        }
    }
    --m_Depth;
    std::erase_if(m_Timers, [](const Timer& x) { return x.Removed; });
    // Timers added during the run join only now, so even one with a zero interval waits for the
    // next Update; those already removed are dropped.
    for (auto& t : m_PendingTimers) {
        if (!t.Removed) {
            m_Timers.push_back(std::move(t));
        }
    }
    m_PendingTimers.clear();
}

TimerId Clock::AddEndOfFrame(std::function<void()> callback)
{
    const TimerId id = m_NextId++;
    m_EndOfFrame.push_back({id, std::move(callback), false});
    return id;
}

bool Clock::RemoveEndOfFrame(TimerId id)
{
    // The running batch is searched too, so one end-of-frame callback can cancel another that has
    // not run yet.
    for (auto* list : {&m_EndOfFrame, &m_EndOfFrameBatch}) {
        for (auto& e : *list) {
            if (e.Id == id && !e.Removed) {
                e.Removed = true;
                return true;
            }
        }
    }
    return false;
}

void Clock::RunEndOfFrame()
{
    if (m_RunningEndOfFrame) {
        throw std::logic_error("Clock::RunEndOfFrame: called from an end-of-frame callback of the same clock");
    }
    m_RunningEndOfFrame = true;
    // Callbacks added during the run go to the other list and wait for the next call, so one that
    // adds itself again cannot keep this loop going.
    m_EndOfFrameBatch.swap(m_EndOfFrame);
    for (auto& e : m_EndOfFrameBatch) {
        if (e.Removed) {
            continue;
        }
        // Marked before the call, so that a callback trying to remove itself gets false.
        e.Removed = true;
        try {
            e.Callback();
        } catch (...) {
            logFailure("an end-of-frame callback", std::current_exception());
        }
    }
    m_EndOfFrameBatch.clear();
    m_RunningEndOfFrame = false;
    std::erase_if(m_EndOfFrame, [](const EndOfFrame& x) { return x.Removed; });
}

} // namespace Platform::BehaviourTree
