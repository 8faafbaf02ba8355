// The timers' clock in milliseconds. It is monotonic (a change of the device clock moves no
// deadline); tests replace it with a clock they step themselves.
#pragma once

#include <cstdint>
#include <functional>

namespace HotfixFramework::Runtime {

class TimerTimeUtility
{
public:
    // Milliseconds of a monotonic clock.
    static int64_t Now();
    // Replaces the clock (tests); an empty function restores the monotonic clock.
    static void SetClock(std::function<int64_t()> clock);
};

} // namespace HotfixFramework::Runtime
