// Time: the fixed headless frame, the time scale, real time, and the clocks the task loop gets.
#include "EngineFixture.h"

#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

#include <gmock/gmock.h>

using namespace Platform::Engine;
using namespace EngineTests;
namespace Tasks = Platform::Tasks;

namespace {

using TimeTest = EngineTest;

// Each frame advances the headless clock by exactly 1/60 s, and the time scale affects only the
// scaled time and delta. The three runs share one clock, so each expected total builds on the run
// before it.
TEST_F(TimeTest, FixedFramesUnderTimeScaleOneAndZero)
{
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    Engine::Run(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    // Compared without tolerance: adding up sixty rounded steps could miss 1.0 by a little.
    EXPECT_EQ(Time::time(), 1.0) << "whole seconds are reached exactly";
    EXPECT_EQ(Time::unscaledTime(), 1.0);
    EXPECT_EQ(Time::realtimeSinceStartup(), 1.0);

    Time::SetTimeScale(0.0f);
    Engine::Run(30);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(Time::time(), 1.0) << "scaled time is frozen";
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.5);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 1.5);

    // Thirty frames add 30 * 2 / 60 = 1 s of scaled time but 0.5 s of unscaled time, so both
    // arrive at 2.
    Time::SetTimeScale(2.0f);
    Engine::Run(30);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.0f / 60.0f);
    EXPECT_DOUBLE_EQ(Time::time(), 2.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 2.0);
    EXPECT_EQ(Time::frameCount(), 120);

    EXPECT_THROW(Time::SetTimeScale(-1.0f), std::invalid_argument);
    // A refused scale leaves the previous one in force.
    EXPECT_EQ(Time::timeScale(), 2.0f);
}

TEST_F(TimeTest, RealtimeAdvancesOnRequestWithoutTouchingGameTime)
{
    Engine::StepFrame();
    Engine::AdvanceRealtime(5.0);
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.0 + 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(Time::time(), 1.0 / 60.0);
    // The added 5 seconds stay in the real time of later frames, and the task loop sees them too.
    Engine::StepFrame();
    EXPECT_DOUBLE_EQ(Tasks::PlayerLoop::Instance().Clock().Realtime, 5.0 + 2.0 / 60.0);
    EXPECT_THROW(Engine::AdvanceRealtime(-1.0), std::invalid_argument);
}

TEST_F(TimeTest, TheTaskLoopGetsTheFrameClock)
{
    Time::SetTimeScale(0.5f);
    Engine::Run(3);
    const auto clock = Tasks::PlayerLoop::Instance().Clock();
    EXPECT_EQ(clock.FrameCount, 3);
    EXPECT_DOUBLE_EQ(clock.Time, 1.5 / 60.0);
    EXPECT_DOUBLE_EQ(clock.UnscaledTime, 3.0 / 60.0);
    EXPECT_FLOAT_EQ(clock.DeltaTime, 0.5f / 60.0f);
    EXPECT_EQ(clock.TimeScale, 0.5f);
}

// The label is taken by value because the coroutine resumes after the caller's temporary string is
// gone.
Tasks::Task<void> waitThenNote(int milliseconds, Tasks::DelayType type, std::string label)
{
    co_await Tasks::Delay(milliseconds, type);
    Note(label + " at frame " + std::to_string(Time::frameCount()));
}

TEST_F(TimeTest, ScaledWaitsFreezeUnderTimeScaleZero)
{
    Time::SetTimeScale(0.0f);
    // The tasks are started and not awaited; the frames run below carry them on. Half a second is
    // 30 frames.
    waitThenNote(500, Tasks::DelayType::Scaled, "scaled").Forget();
    waitThenNote(500, Tasks::DelayType::Unscaled, "unscaled").Forget();
    waitThenNote(500, Tasks::DelayType::Realtime, "realtime").Forget();
    Engine::Run(120);
    EXPECT_THAT(g_Journal, ::testing::ElementsAre("unscaled at frame 30", "realtime at frame 30"));
    Time::SetTimeScale(1.0f);
    // The scaled wait made no progress in the 120 frozen frames, so it needs its full 30 from
    // here: 120 + 30 = 150.
    Engine::Run(30);
    EXPECT_EQ(g_Journal.back(), "scaled at frame 150");
}

TEST_F(TimeTest, SteadyClockMovesForwardAndCapsLongFrames)
{
    // This clock measures real time, so only ranges can be checked; 0.25 is the longest frame it
    // reports.
    SteadyClock clock(0.25);
    const double first = clock.BeginFrame();
    EXPECT_GT(first, 0.0);
    EXPECT_LE(first, 0.25);
    const double second = clock.BeginFrame();
    EXPECT_GE(second, 0.0);
    EXPECT_LE(second, 0.25);
    EXPECT_GE(clock.RealtimeSinceStartup(), 0.0);
    // Real time cannot be pushed forward by hand, and a fixed step of zero is refused.
    EXPECT_THROW(clock.Advance(1.0), std::logic_error);
    EXPECT_THROW(FixedStepClock(0.0), std::invalid_argument);
}

} // namespace
