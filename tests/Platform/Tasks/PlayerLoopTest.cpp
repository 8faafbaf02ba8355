// Frame and time waits, cancellation, thread switches and the serial worker.
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/SerialWorker.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include "tests/Platform/Tasks/FrameStepper.h"

#include <gtest/gtest.h>

#include <future>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Platform::Tasks;
using TestSupport::FrameStepper;

namespace {

Task<int64_t> frameAfterYield(FrameStepper* frames)
{
    co_await Yield();
    co_return frames->Frame();
}

Task<int64_t> frameAfterDelayFrame(FrameStepper* frames, int n)
{
    co_await DelayFrame(n);
    co_return frames->Frame();
}

Task<void> delayMs(int ms, DelayType type, CancellationToken token = {})
{
    co_await Delay(ms, type, token);
}

TEST(PlayerLoop, YieldResumesAtTheNextFrame)
{
    FrameStepper frames;
    frames.Step(); // frame 1
    Task<int64_t> t = frameAfterYield(&frames);
    EXPECT_FALSE(t.IsCompleted());
    frames.Step();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 2);
}

TEST(PlayerLoop, DelayFrameCounts)
{
    FrameStepper frames;
    struct Case
    {
        int Frames;
        int64_t ResumedAt;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        FrameStepper fresh;
        Task<int64_t> t = frameAfterDelayFrame(&fresh, c.Frames);
        for (int i = 0; i < 5 && !t.IsCompleted(); ++i) {
            fresh.Step();
        }
        ASSERT_TRUE(t.IsCompleted());
        EXPECT_EQ(t.Result(), c.ResumedAt) << c.Frames;
    }
}

TEST(PlayerLoop, ScaledDelayStopsWhileTimeScaleIsZero)
{
    FrameStepper frames;
    Task<void> scaled = delayMs(500, DelayType::Scaled);
    Task<void> unscaled = delayMs(500, DelayType::Unscaled);
    frames.TimeScale = 0.0f;
    frames.Step(60);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    frames.TimeScale = 1.0f;
    frames.Step(29); // 29/60 s of game time
    EXPECT_FALSE(scaled.IsCompleted());
    frames.Step(1);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST(PlayerLoop, WaitUntilChecksEveryFrame)
{
    FrameStepper frames;
    bool ready = false;
    Task<void> t = ToTask(WaitUntil([&ready] { return ready; }));
    frames.Step(3);
    EXPECT_FALSE(t.IsCompleted());
    ready = true;
    frames.Step();
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(ToTask(WaitUntil([] { return true; })).IsCompleted());
}

TEST(PlayerLoop, CancellationEndsAWait)
{
    FrameStepper frames;
    CancellationTokenSource cts;
    Task<void> t = delayMs(10000, DelayType::Scaled, cts.Token());
    frames.Step();
    EXPECT_FALSE(t.IsCompleted());
    cts.Cancel();
    frames.Step();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_THROW(t.Result(), OperationCanceledException);
    // An already canceled token fails the wait without waiting.
    Task<void> early = delayMs(10, DelayType::Scaled, cts.Token());
    EXPECT_TRUE(early.IsCanceled());
}

TEST(Cancellation, CallbacksRunOnceInOrder)
{
    CancellationTokenSource cts;
    std::string order;
    cts.Token().Register([&] { order += "a"; });
    auto reg = cts.Token().Register([&] { order += "x"; });
    cts.Token().Register([&] { order += "b"; });
    reg.Dispose();
    cts.Cancel();
    cts.Cancel();
    EXPECT_EQ(order, "ab");
    cts.Token().Register([&] { order += "c"; });
    EXPECT_EQ(order, "abc");
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

Task<bool> roundTrip(std::thread::id mainId, std::thread::id* workerId)
{
    co_await SwitchToThreadPool();
    *workerId = std::this_thread::get_id();
    bool offMain = !detail::IsMainThread();
    co_await SwitchToMainThread();
    co_return offMain&& std::this_thread::get_id() == mainId;
}

TEST(PlayerLoop, ThreadPoolRoundTripComesBackToTheMainThread)
{
    FrameStepper frames;
    std::thread::id worker;
    Task<bool> t = roundTrip(std::this_thread::get_id(), &worker);
    for (int i = 0; i < 2000 && !t.IsCompleted(); ++i) {
        frames.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.Result());
    EXPECT_NE(worker, std::this_thread::get_id());
}

// The first job waits for `gate`, so no job can finish before the coroutine awaits them.
Task<std::string> saveInOrder(SerialWorker* worker, std::string* log, std::shared_future<void> gate)
{
    Task<void> first = worker->Run([log, gate] {
        gate.wait();
        *log += "1";
    });
    Task<void> second = worker->Run([log] { *log += "2"; });
    Task<void> failing = worker->Run([] { throw std::runtime_error("disk full"); });
    co_await first;
    co_await second;
    bool onMain = detail::IsMainThread();
    try {
        co_await failing;
    } catch (const std::exception& e) {
        co_return std::string(onMain ? "main:" : "other:") + e.what();
    }
    co_return "no failure";
}

TEST(SerialWorker, RunsJobsInOrderAndResumesOnTheMainThread)
{
    FrameStepper frames;
    std::string log;
    SerialWorker worker("save");
    std::promise<void> awaited;
    Task<std::string> t = saveInOrder(&worker, &log, awaited.get_future().share());
    awaited.set_value();
    worker.WaitIdle();
    EXPECT_FALSE(t.IsCompleted()); // continuations wait for the main thread's next frame
    frames.Step();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(log, "12");
    EXPECT_EQ(t.Result(), "main:disk full");
}

struct Sentinel
{
    int* Destroyed;
    ~Sentinel() { ++*Destroyed; }
};

Task<void> waitForever(int* destroyed)
{
    Sentinel s{destroyed};
    co_await Delay(1000000);
}

Task<void> awaitIt(Task<void> t, int* destroyed)
{
    Sentinel s{destroyed};
    co_await t;
}

TEST(PlayerLoop, ResetReleasesPendingWaitsAndTheirWaitersAndFailsTheirTasks)
{
    FrameStepper frames;
    int destroyed = 0;
    Task<void> inner = waitForever(&destroyed);
    Task<void> outer = awaitIt(inner, &destroyed);
    EXPECT_EQ(PlayerLoop::Instance().PendingWaits(), 1u);
    PlayerLoop::Instance().Reset();
    // The waiting frame is destroyed, its task fails, and the awaiter queued to resume with that
    // failure is dropped with the rest: no code runs while the loop is reset.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(PlayerLoop::Instance().PendingWaits(), 0u);
    EXPECT_TRUE(inner.IsFaulted());
    ASSERT_TRUE(outer.IsFaulted());
    EXPECT_THROW(outer.Result(), BrokenPromiseException);
}

TEST(PlayerLoop, AThrowingPostIsLoggedAndEverythingElseStillRuns)
{
    FrameStepper frames;
    Platform::Core::LogCapture log;
    std::vector<std::string> ran;
    Task<int64_t> waiting = frameAfterYield(&frames);
    PlayerLoop::Instance().Post([&ran] { ran.push_back("first"); });
    PlayerLoop::Instance().Post([] { throw std::runtime_error("post broke"); });
    PlayerLoop::Instance().Post([&ran] { ran.push_back("third"); });
    EXPECT_NO_THROW(frames.Step());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "post broke"));
    EXPECT_EQ(PlayerLoop::Instance().PendingWaits(), 0u);
}

Task<void> recordAfterFrames(int frames, std::string name, std::vector<std::string>* order)
{
    co_await DelayFrame(frames);
    order->push_back(std::move(name));
}

// Waits again while it is resumed.
Task<void> recordTwice(std::vector<std::string>* order)
{
    co_await DelayFrame(1);
    order->push_back("b1");
    co_await DelayFrame(2);
    order->push_back("b3");
}

// The queues' storage is kept from frame to frame: waits that stay queued keep their order ahead
// of the ones made while resuming, frame after frame, and a run started from inside a
// continuation takes what was queued since without disturbing the outer one.
TEST(PlayerLoop, WaitsKeepTheirOrderAcrossFramesAndNestedRuns)
{
    FrameStepper frames;
    std::vector<std::string> order;
    std::vector<Task<void>> tasks;
    tasks.push_back(recordAfterFrames(3, "a3", &order));
    tasks.push_back(recordTwice(&order));
    tasks.push_back(recordAfterFrames(3, "c3", &order));
    tasks.push_back(recordAfterFrames(2, "d2", &order));
    frames.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b1"}));
    // Made after b's second wait, made while resuming: all three are due with a3 and c3, after them.
    tasks.push_back(recordAfterFrames(2, "e2", &order));
    bool nestedRan = false;
    PlayerLoop::Instance().Post([&] {
        // A post made from here runs in the nested run, before the outer run goes on.
        PlayerLoop::Instance().Post([&nestedRan] { nestedRan = true; });
        PlayerLoop::Instance().RunContinuations();
    });
    frames.Step();
    EXPECT_TRUE(nestedRan);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "d2"}));
    frames.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "d2", "a3", "c3", "b3", "e2"}));
    for (const auto& t : tasks) {
        EXPECT_TRUE(t.IsCompleted());
    }
    EXPECT_EQ(PlayerLoop::Instance().PendingWaits(), 0u);
    // Nothing left over from the earlier frames runs again.
    frames.Step(2);
    EXPECT_EQ(order.size(), 6u);
}

} // namespace
