// Clock: the time base of behaviour trees. It holds timers (an interval with an optional random
// variance, fired once, a number of times or forever) and one-shot end-of-frame callbacks, and
// advances only when its owner calls Update, so a test can drive it step by step. Units: seconds.
//
// Dispatch follows the platform's rule: a timer removed while the clock runs is not called, one
// added while it runs is first due from the next Update; a callback that throws is logged and the
// others still run. A timer fires at most once per Update (a long step does not replay missed
// firings), and due timers fire in the order they fall due, ties in the order they were added.
#pragma once

#include "Platform/Core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Platform::BehaviourTree {

using TimerId = uint64_t;

class Clock
{
public:
    // `random` supplies the variance draws; none: the game's default source at each draw.
    explicit Clock(std::shared_ptr<Core::IRandom> random = nullptr);
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Fires `callback` after `interval` seconds. With `randomVariance` > 0 each wait is drawn
    // uniformly from [interval - variance / 2, interval + variance / 2], and never below 0.
    // `repeat`: 0 fires once, n > 0 fires n + 1 times, -1 fires until removed. A wait of 0 fires at
    // the next Update. Throws std::invalid_argument for a negative or non-finite interval or
    // variance, or a repeat below -1.
    TimerId AddTimer(double interval, double randomVariance, int repeat, std::function<void()> callback);
    // False when the timer is not (or no longer) scheduled.
    bool RemoveTimer(TimerId id);
    bool HasTimer(TimerId id) const;
    size_t TimerCount() const;

    // Called once at the next RunEndOfFrame (one added during RunEndOfFrame: at the one after).
    TimerId AddEndOfFrame(std::function<void()> callback);
    bool RemoveEndOfFrame(TimerId id);

    // Advances the clock by `deltaSeconds` (>= 0) and fires the timers that fall due.
    void Update(double deltaSeconds);
    void RunEndOfFrame();

    // Seconds advanced so far.
    double elapsed() const { return m_Elapsed; }

    void SetRandom(std::shared_ptr<Core::IRandom> random) { m_Random = std::move(random); }
    // The source of every draw of the trees on this clock (variances, random orders).
    Core::IRandom& RandomSource();
    // A wait drawn as AddTimer draws it.
    double DrawWait(double interval, double randomVariance);

private:
    struct Timer
    {
        TimerId Id;
        double Due;
        double Interval;
        double Variance;
        int Remaining; // further firings after the next; -1 forever
        std::shared_ptr<std::function<void()>> Callback;
        bool Removed;
    };
    struct EndOfFrame
    {
        TimerId Id;
        std::function<void()> Callback;
        bool Removed;
    };

    std::shared_ptr<Core::IRandom> m_Random;
    double m_Elapsed = 0.0;
    TimerId m_NextId = 1;
    int m_Depth = 0; // Update under way
    std::vector<Timer> m_Timers;
    std::vector<Timer> m_PendingTimers; // added during Update
    std::vector<size_t> m_Due;          // scratch: indices of due timers
    std::vector<EndOfFrame> m_EndOfFrame;
    std::vector<EndOfFrame> m_EndOfFrameBatch;
    bool m_RunningEndOfFrame = false;
};

} // namespace Platform::BehaviourTree
