// Drives the task loop frame by frame without the engine: a fixed 1/60 s frame and a time scale.
#pragma once

#include "Platform/Tasks/PlayerLoop.h"

namespace TestSupport {

class FrameStepper
{
public:
    FrameStepper()
    {
        Platform::Tasks::PlayerLoop::Instance().Reset();
        Platform::Tasks::PlayerLoop::Instance().MarkMainThread();
    }
    ~FrameStepper() { Platform::Tasks::PlayerLoop::Instance().Reset(); }

    float TimeScale = 1.0f;
    static constexpr float FrameTime = 1.0f / 60.0f;

    // One frame: new clock, then the continuation point.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            m_Clock.FrameCount += 1;
            m_Clock.DeltaTime = FrameTime * TimeScale;
            m_Clock.UnscaledDeltaTime = FrameTime;
            m_Clock.TimeScale = TimeScale;
            m_Clock.Time += m_Clock.DeltaTime;
            m_Clock.UnscaledTime += FrameTime;
            m_Clock.Realtime += FrameTime;
            auto& loop = Platform::Tasks::PlayerLoop::Instance();
            loop.SetClock(m_Clock);
            loop.RunContinuations();
        }
    }

    int64_t Frame() const { return m_Clock.FrameCount; }

private:
    Platform::Tasks::FrameClock m_Clock;
};

} // namespace TestSupport
