// Time: the frame's clocks, read by game code. The engine loop owns the values: it advances them
// once at each frame start and hands the same values to the task loop. Units: seconds.
#pragma once

#include "Platform/Engine/ClockSource.h"
#include "Platform/Tasks/FrameClock.h"

#include <cstdint>
#include <memory>

namespace Platform::Engine {

class Time
{
public:
    // The headless frame length.
    static constexpr double kFixedFrameSeconds = FixedStepClock::kDefaultStep;

    // Scaled seconds of this frame (unscaledDeltaTime * timeScale).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scale of game time; 0 freezes it (deltaTime 0, time stands still, scaled waits stop).
    // A change takes effect at the next frame start. Throws std::invalid_argument when negative
    // or not finite.
    static float timeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start, as of this frame's start (the sum of the deltaTimes so far).
    static double time();
    static double unscaledTime();
    // Seconds since start-up, read from the clock source now (headless: the fixed frame time per
    // frame plus what tests added).
    static double realtimeSinceStartup();
    // Frames started so far: 1 during the first frame, 0 before it.
    static int64_t frameCount();

    // The values handed to the task loop.
    static Tasks::FrameClock frameClock();

private:
    friend class Engine;
    static void setClockSource(std::unique_ptr<IClockSource> source);
    static IClockSource& clockSource();
    // Starts a frame: advances every value by the clock source's frame length.
    static void beginFrame();
    static void reset();
};

} // namespace Platform::Engine
