// The timers' clock.
#include "HotfixFramework.Runtime/Timer/TimerTimeUtility.h"

#include <chrono>

namespace HotfixFramework::Runtime {

namespace {
// Holds the replacement clock that SetClock stores and Now tries first. As a function-local static
// it is built on first use, so calls during static initialisation work too.
std::function<int64_t()>& clock()
{
    static std::function<int64_t()> c;
    return c;
}
} // namespace

int64_t TimerTimeUtility::Now()
{
    if (auto& c = clock()) {
        return c();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TimerTimeUtility::SetClock(std::function<int64_t()> c)
{
    clock() = std::move(c);
}

} // namespace HotfixFramework::Runtime
