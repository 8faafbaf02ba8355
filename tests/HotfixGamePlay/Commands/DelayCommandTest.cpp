// "DelaySeconds": waits in scaled game time, frozen while the time scale is 0, and fails for a
// delay it could never finish.
#include "../Expression/ExpressionTestSupport.h"

#include "HotfixGamePlay/Commands/DelayCommand.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "Platform/Engine/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace ExpressionTests {
namespace {

using HotfixGamePlay::Expression::ExpressionExecutor;
using HotfixGamePlay::Expression::ExpressionHelper;
using Platform::Core::MakeList;
using Platform::Engine::Engine;
using Platform::Engine::Time;

// Starts the delay through the executor or as part of an expression and steps the engine by hand,
// so the number of frames stands for the time waited. The frame bounds follow from the delay, the
// frame rate and the time scale, with a small allowance above the exact count. Tests that change
// the time scale step one frame before they start a delay, so that it begins under the new scale.
class DelayCommandTest : public ExpressionTest
{
protected:
    void SetUp() override
    {
        ExpressionTest::SetUp();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register(
            "DelaySeconds", std::make_shared<HotfixGamePlay::Commands::DelayCommand>());
    }

    // Returns 0 for a task that is already complete and `limit` for one that never finished; the
    // limit keeps a stuck delay from hanging the run.
    static int FramesUntil(const Task<Object>& task, int limit)
    {
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            Engine::StepFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(DelayCommandTest, HalfASecondOfScaledTime)
{
    // 60 frames per second in headless runs: half a second is 30 frames.
    auto task = ExpressionExecutor::Execute("DelaySeconds", "", MakeList(0.5), nullptr);
    EXPECT_FALSE(task.IsCompleted());
    const int frames = FramesUntil(task, 100);
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result().IsNull());
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);

    // Twice as fast at time scale 2.
    Time::SetTimeScale(2.0f);
    Engine::StepFrame();
    auto fast = ExpressionExecutor::Execute("DelaySeconds", "", MakeList(0.5), nullptr);
    const int fastFrames = FramesUntil(fast, 100);
    // At scale 2 a frame counts for 2/60 of a second, so 0.5 seconds take 15 frames.
    EXPECT_GE(fastFrames, 15);
    EXPECT_LE(fastFrames, 16);
}

TEST_F(DelayCommandTest, FrozenWhileTheTimeScaleIsZero)
{
    Time::SetTimeScale(0.0f);
    Engine::StepFrame();
    // The delay is passed as text here, which has to work like the number.
    auto task = ExpressionExecutor::Execute("DelaySeconds", "", MakeList("0.5"), nullptr);
    EXPECT_EQ(FramesUntil(task, 300), 300);
    EXPECT_FALSE(task.IsCompleted());
    Time::SetTimeScale(1.0f);
    const int frames = FramesUntil(task, 100);
    EXPECT_TRUE(task.IsSucceeded());
    // The count starts after the 300 frozen frames, so a full 30 are still due: none of the frozen
    // time was credited.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
}

TEST_F(DelayCommandTest, ZeroFinishesByTheNextFrameAndBadDelaysFail)
{
    auto zero = ExpressionExecutor::Execute("DelaySeconds", "", MakeList(0.0), nullptr);
    EXPECT_LE(FramesUntil(zero, 10), 1);
    EXPECT_TRUE(zero.IsSucceeded());
    // -0.001 must not be rounded up to a valid zero, and the last two entries carry no delay at
    // all.
    const ObjectListPtr failing[] = {
        MakeList(-1.0),
        MakeList(-0.001),
        MakeList(std::numeric_limits<double>::infinity()),
        MakeList(std::numeric_limits<double>::quiet_NaN()),
        MakeList("soon"),
        MakeList(),
        nullptr,
    };
    for (const auto& args : failing) {
        auto task = ExpressionExecutor::Execute("DelaySeconds", "", args, nullptr);
        // Checked without stepping a frame: a bad delay fails at the call.
        EXPECT_TRUE(task.IsFaulted());
    }
}

TEST_F(DelayCommandTest, AsAnExpressionLeaf)
{
    auto task = ExpressionHelper::ExecuteExpressionAsync("(DelaySeconds@[0.25]&Seven@)", nullptr);
    // The right-hand command must not run while the delay before it is pending.
    EXPECT_EQ(CalledCommands(), std::vector<std::string>{});
    FramesUntil(task, 100);
    ASSERT_TRUE(task.IsCompleted());
    // The expression yields the value of its last command, not the delay's null.
    EXPECT_TRUE(task.Result() == Object(int32_t{7}));
    // A negative delay inside an asynchronous evaluation is a warning and null for that leaf.
    Platform::Core::LogCapture log;
    auto failed = ExpressionHelper::ExecuteExpressionAsync("DelaySeconds@[-1]", nullptr);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.Result().IsNull());
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Warning, "DelaySeconds"));
}

} // namespace
} // namespace ExpressionTests
