// Where the engine's frame times come from. Headless runs use FixedStepClock (every frame lasts
// exactly the fixed frame time, so runs are deterministic); a windowed run plugs in SteadyClock.
#pragma once

#include <chrono>
#include <cstdint>

namespace Platform::Engine {

class IClockSource
{
public:
    virtual ~IClockSource() = default;
    // Called once at each frame start: returns the frame's unscaled length in seconds.
    virtual double BeginFrame() = 0;
    // Seconds since start-up, now.
    virtual double RealtimeSinceStartup() const = 0;
    // Moves real time forward by `seconds` (tests); sources that follow a real clock throw
    // std::logic_error.
    virtual void Advance(double seconds);
};

class FixedStepClock : public IClockSource
{
public:
    static constexpr double kDefaultStep = 1.0 / 60.0;

    explicit FixedStepClock(double stepSeconds = kDefaultStep);
    double BeginFrame() override;
    // Frames times the step plus what was added, so whole seconds come out exact.
    double RealtimeSinceStartup() const override { return static_cast<double>(m_Frames) * m_Step + m_Added; }
    // Throws std::invalid_argument for a negative amount.
    void Advance(double seconds) override;

private:
    double m_Step;
    int64_t m_Frames = 0;
    double m_Added = 0.0;
};

// Real time from std::chrono::steady_clock. A frame's length is the time since the previous frame
// start, capped at `maxFrameSeconds` so a stall (a debugger, a slow load) does not jump game time.
class SteadyClock : public IClockSource
{
public:
    explicit SteadyClock(double maxFrameSeconds = 1.0 / 3.0);
    double BeginFrame() override;
    double RealtimeSinceStartup() const override;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_Start;
    Clock::time_point m_LastFrame;
    double m_MaxFrame;
    bool m_First = true;
};

} // namespace Platform::Engine
