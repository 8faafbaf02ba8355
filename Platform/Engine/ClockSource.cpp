// The frame-time sources: the headless fixed step and the steady real-time clock.
#include "Platform/Engine/ClockSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Platform::Engine {

// Supplies frame lengths and elapsed real time from two interchangeable sources. The fixed clock
// moves only through BeginFrame and Advance, while the steady one measures steady_clock between
// BeginFrame calls and since its construction. Advance throws unless a source overrides it, as the
// fixed clock does.
void IClockSource::Advance(double /*seconds*/)
{
    throw std::logic_error("this clock source follows real time and cannot be advanced");
}

FixedStepClock::FixedStepClock(double stepSeconds) : m_Step(stepSeconds)
{
    // The negated comparison also rejects NaN, which a plain `<= 0.0` test would let through.
    if (!(stepSeconds > 0.0) || !std::isfinite(stepSeconds)) {
        throw std::invalid_argument("FixedStepClock: step " + std::to_string(stepSeconds) + " s is not positive");
    }
}

double FixedStepClock::BeginFrame()
{
    ++m_Frames;
    return m_Step;
}

void FixedStepClock::Advance(double seconds)
{
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) {
        throw std::invalid_argument("FixedStepClock::Advance: " + std::to_string(seconds) + " s is not a valid amount");
    }
    // Changes only RealtimeSinceStartup; the next BeginFrame still returns one step. With a step
    // of 0.5, four frames and Advance(3.0) give 5.0 s.
    m_Added += seconds;
}

SteadyClock::SteadyClock(double maxFrameSeconds)
    : m_Start(Clock::now()), m_LastFrame(m_Start), m_MaxFrame(maxFrameSeconds)
{
}

double SteadyClock::BeginFrame()
{
    const auto now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - m_LastFrame).count();
    m_LastFrame = now;
    if (m_First) {
        // The first frame has no previous one; count it as a nominal frame.
        m_First = false;
        return std::min(1.0 / 60.0, m_MaxFrame);
    }
    // Time over the cap is dropped, not carried over, because m_LastFrame has already moved to
    // now: with a cap of 0.25, a 2 s stall yields 0.25.
    return std::min(elapsed, m_MaxFrame);
}

double SteadyClock::RealtimeSinceStartup() const
{
    return std::chrono::duration<double>(Clock::now() - m_Start).count();
}

} // namespace Platform::Engine
