// Time: the engine's clocks. Scaled and unscaled time are kept as a base plus a whole number of
// equal frames since the last change of frame length or time scale, so a headless run reaches
// whole seconds exactly (60 frames of 1/60 s make 1.0 s, not 0.999...).
#include "Platform/Engine/Time.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Platform::Engine {

namespace {

// Advances the game clocks one frame at a time. beginFrame asks the clock source for the frame's
// length and works out both times from a base plus a count of equal frames. The time and delta
// getters and frameClock hand back what it stored, so those values hold still until the next
// frame. realtimeSinceStartup is the exception and asks the source at each call.
struct TimeState
{
    std::unique_ptr<IClockSource> Source = std::make_unique<FixedStepClock>();
    int64_t FrameCount = 0;
    double Time = 0.0;
    double UnscaledTime = 0.0;
    double RealtimeAtFrameStart = 0.0;
    float DeltaTime = 0.0f;
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;

    // The current run of equal frames.
    double RunStep = -1.0;
    float RunScale = 1.0f;
    int64_t RunFrames = 0;
    double RunBaseTime = 0.0;
    double RunBaseUnscaled = 0.0;
};

TimeState& state()
{
    static TimeState s;
    return s;
}

} // namespace

float Time::deltaTime()
{
    return state().DeltaTime;
}

float Time::unscaledDeltaTime()
{
    return state().UnscaledDeltaTime;
}

float Time::timeScale()
{
    return state().TimeScale;
}

void Time::SetTimeScale(float scale)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well; isfinite then stops infinity.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        throw std::invalid_argument("Time::SetTimeScale: " + std::to_string(scale) + " is not a valid time scale");
    }
    state().TimeScale = scale;
}

double Time::time()
{
    return state().Time;
}

double Time::unscaledTime()
{
    return state().UnscaledTime;
}

double Time::realtimeSinceStartup()
{
    return state().Source->RealtimeSinceStartup();
}

int64_t Time::frameCount()
{
    return state().FrameCount;
}

Tasks::FrameClock Time::frameClock()
{
    const auto& s = state();
    Tasks::FrameClock clock;
    clock.FrameCount = s.FrameCount;
    clock.Time = s.Time;
    clock.UnscaledTime = s.UnscaledTime;
    clock.Realtime = s.RealtimeAtFrameStart;
    clock.DeltaTime = s.DeltaTime;
    clock.UnscaledDeltaTime = s.UnscaledDeltaTime;
    clock.TimeScale = s.TimeScale;
    return clock;
}

void Time::setClockSource(std::unique_ptr<IClockSource> source)
{
    // Must not be null: beginFrame and realtimeSinceStartup dereference it. The times reached so
    // far are kept.
    state().Source = std::move(source);
}

IClockSource& Time::clockSource()
{
    return *state().Source;
}

void Time::beginFrame()
{
    auto& s = state();
    const double step = s.Source->BeginFrame();
    // A new step or scale opens a new run from the times reached so far. After 60 frames of 1/60 s
    // at scale 1, a change to 0.5 makes 1.0 the base, and the next frame gives 1.0 + 1 * (1/60 *
    // 0.5). RunStep starts at -1, so a first step of zero or more opens a run too.
    if (step != s.RunStep || s.TimeScale != s.RunScale) {
        s.RunStep = step;
        s.RunScale = s.TimeScale;
        s.RunFrames = 0;
        s.RunBaseTime = s.Time;
        s.RunBaseUnscaled = s.UnscaledTime;
    }
    ++s.RunFrames;
    ++s.FrameCount;
    const double frames = static_cast<double>(s.RunFrames);
    s.UnscaledTime = s.RunBaseUnscaled + frames * step;
    s.Time = s.RunBaseTime + frames * (step * s.TimeScale);
    s.UnscaledDeltaTime = static_cast<float>(step);
    s.DeltaTime = static_cast<float>(step * s.TimeScale);
    // Sampled once, so frameClock reports the same realtime throughout the frame.
    s.RealtimeAtFrameStart = s.Source->RealtimeSinceStartup();
}

void Time::reset()
{
    // This replaces the source too: a clock given to setClockSource is destroyed and a new
    // FixedStepClock takes its place.
    state() = TimeState{};
}

} // namespace Platform::Engine
