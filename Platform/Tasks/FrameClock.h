// The clocks a frame runs on, handed from the engine's Time to the task loop at each frame start.
#pragma once

#include <cstdint>

namespace Platform::Tasks {

enum class DelayType
{
    // Game time: scaled by the time scale; a time scale of 0 freezes it.
    Scaled,
    // Frame time without the time scale.
    Unscaled,
    // Time since start-up; in headless runs it advances by the fixed frame time (and by what tests
    // add), so waits on it stay deterministic.
    Realtime,
};

struct FrameClock
{
    int64_t FrameCount = 0;
    double Time = 0.0;           // scaled seconds since start
    double UnscaledTime = 0.0;   // unscaled seconds since start
    double Realtime = 0.0;       // seconds since start-up
    float DeltaTime = 0.0f;      // scaled seconds of this frame
    float UnscaledDeltaTime = 0.0f;
    float TimeScale = 1.0f;

    double Get(DelayType type) const
    {
        switch (type) {
        case DelayType::Scaled:
            return Time;
        case DelayType::Unscaled:
            return UnscaledTime;
        case DelayType::Realtime:
            return Realtime;
        }
        return Time;
    }
};

} // namespace Platform::Tasks
