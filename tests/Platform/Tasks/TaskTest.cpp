// Tasks: synchronous completion, shared awaiting, failures, Forget, completion sources,
// combinators and the release of waits that can never finish.
#include "Platform/Tasks/Task.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/Tasks/WhenAll.h"

#include "tests/Platform/Tasks/FrameStepper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

using namespace Platform::Tasks;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

namespace {

// Small coroutines pass values and exceptions from one task to the next, and the tests check the
// state of each task right after the step that should change it. A coroutine runs inside its call
// until it awaits something unfinished; from there a completion source, completed by hand, decides
// when it goes on. Result() returns the value or rethrows the stored exception, and catchFailure
// turns that exception into text that can be compared. Tests with waiting tasks create a
// FrameStepper to start and end with a reset loop, but only the dropped source needs a frame to be
// stepped.
Task<int> answerAtOnce()
{
    co_return 42;
}

Task<int> plusOne(Task<int> inner)
{
    int v = co_await inner;
    co_return v + 1;
}

Task<int> failAtOnce(std::string message)
{
    throw std::runtime_error(message);
    // Never reached, but co_return is what makes this function a coroutine: without it the
    // exception would leave the call itself instead of being kept in the returned task.
    co_return 0;
}

Task<void> recordAwait(Task<int> task, std::vector<int>* out)
{
    out->push_back(co_await task);
}

Task<std::string> catchFailure(Task<int> task)
{
    try {
        co_await task;
    } catch (const std::exception& e) {
        co_return std::string("caught: ") + e.what();
    }
    co_return "none";
}

TEST(Task, RunsSynchronouslyUntilTheFirstRealWait)
{
    Task<int> t = answerAtOnce();
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.Result(), 42);
    // The inner task is finished before plusOne starts, so its co_await does not suspend and 42 +
    // 1 is there at once.
    Task<int> chained = plusOne(answerAtOnce());
    ASSERT_TRUE(chained.IsCompleted());
    EXPECT_EQ(chained.Result(), 43);
    EXPECT_TRUE(Task<int>().IsCompleted());
    EXPECT_EQ(Task<int>::FromResult(5).Result(), 5);
}

TEST(Task, ManyAwaitersBeforeAndAfterCompletion)
{
    TestSupport::FrameStepper frames;
    TaskCompletionSource<int> source;
    Task<int> shared = source.GetTask();
    std::vector<int> seen;
    Task<void> a = recordAwait(shared, &seen);
    Task<void> b = recordAwait(shared, &seen);
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_FALSE(shared.IsCompleted());
    // Reading the result too early throws; it does not block until there is one.
    EXPECT_THROW(shared.Result(), std::logic_error);
    source.SetResult(7);
    // Completion resumes the waiters within the completing call.
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
    // A finished task is awaited again and again.
    for (int i = 0; i < 3; ++i) {
        Task<void> late = recordAwait(shared, &seen);
        EXPECT_TRUE(late.IsCompleted());
    }
    // Two waiters from before the completion and three late ones make five entries.
    EXPECT_EQ(seen, (std::vector<int>{7, 7, 7, 7, 7}));
    // The first completion stands: the Try form reports a second one with false, the plain form
    // throws.
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_THROW(source.SetResult(9), std::logic_error);
}

TEST(Task, FailureIsKeptAndRethrownToEveryAwaiter)
{
    Task<int> failed = failAtOnce("boom");
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(catchFailure(failed).Result(), "caught: boom");
    // Asked a second time because reading a failure must not use it up.
    EXPECT_EQ(catchFailure(failed).Result(), "caught: boom");
    // A failure passes through an awaiting task unchanged.
    Task<int> outer = plusOne(failed);
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_EQ(catchFailure(outer).Result(), "caught: boom");
}

TEST(Task, ForgetLogsFailuresAtErrorLevel)
{
    TestSupport::FrameStepper frames;
    LogCapture log;
    failAtOnce("already failed").Forget();
    TaskCompletionSource<int> later;
    // Forgotten before it fails, unlike the task above, so the report has to come from the later
    // SetException.
    later.GetTask().Forget();
    EXPECT_TRUE(log.Contains(LogType::Error, "already failed"));
    EXPECT_FALSE(log.Contains(LogType::Error, "fails later"));
    later.SetException(std::make_exception_ptr(std::runtime_error("fails later")));
    EXPECT_TRUE(log.Contains(LogType::Error, "fails later"));
    // Success and cancellation are not reported.
    answerAtOnce().Forget();
    Task<int>::Canceled().Forget();
    EXPECT_EQ(log.OfType(LogType::Error).size(), 2u);
}

TEST(WhenAll, ResultsInOrderAndTheFirstFailureSeen)
{
    TestSupport::FrameStepper frames;
    TaskCompletionSource<int> a, b, c;
    Task<std::vector<int>> all = WhenAll(std::vector<Task<int>>{a.GetTask(), b.GetTask(), c.GetTask()});
    // Completed in the order 2, 3, 1, so the expected {1, 2, 3} shows that results follow the
    // position of the tasks and not the time they finished.
    b.SetResult(2);
    c.SetResult(3);
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult(1);
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    TaskCompletionSource<int> x, y, z;
    Task<std::vector<int>> failing = WhenAll(std::vector<Task<int>>{x.GetTask(), y.GetTask(), z.GetTask()});
    // The third task fails before the second, so the failure kept is the earliest in time, not the
    // lowest in position.
    z.SetException(std::make_exception_ptr(std::runtime_error("third failed first")));
    y.SetException(std::make_exception_ptr(std::runtime_error("second failed later")));
    EXPECT_FALSE(failing.IsCompleted()); // waits for every task
    x.SetResult(1);
    ASSERT_TRUE(failing.IsFaulted());
    // catchFailure and plusOne take a Task<int>, so the lambda awaits the vector task and returns
    // an int in its place. The exception crosses the lambda and plusOne before it is caught.
    EXPECT_EQ(catchFailure(plusOne([](Task<std::vector<int>> t) -> Task<int> {
                  co_await t;
                  co_return 0;
              }(failing)))
                  .Result(),
              "caught: third failed first");

    // With nothing to wait for, the combined task succeeds at once.
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).IsSucceeded());
}

TEST(WhenAny, FirstToFinishWins)
{
    TestSupport::FrameStepper frames;
    TaskCompletionSource<int> a, b;
    Task<size_t> any = WhenAny(std::vector<Task<int>>{a.GetTask(), b.GetTask()});
    EXPECT_FALSE(any.IsCompleted());
    b.SetResult(5);
    ASSERT_TRUE(any.IsSucceeded());
    EXPECT_EQ(any.Result(), 1u);
    a.SetResult(4);
    EXPECT_EQ(any.Result(), 1u);
    // Both tasks are already finished here, and the one at the lower index is reported.
    EXPECT_EQ(WhenAny(std::vector<Task<int>>{answerAtOnce(), a.GetTask()}).Result(), 0u);
    // An empty list could never have a winner, so the call itself throws and no task is returned.
    EXPECT_THROW((void)WhenAny(std::vector<Task<int>>{}), std::invalid_argument);
}

// Counts its destructions in an int owned by the test. As a local of a coroutine, it shows when
// that coroutine's body has ended or its frame was destroyed.
struct Sentinel
{
    int* Destroyed;
    ~Sentinel() { ++*Destroyed; }
};

Task<int> waitHolding(Task<int> task, int* destroyed)
{
    Sentinel s{destroyed};
    co_return co_await task;
}

TEST(TaskCompletionSource, ADroppedSourceFailsItsTaskAndEveryAwaiterResumesWithTheError)
{
    TestSupport::FrameStepper frames;
    int destroyed = 0;
    Task<int> outer;
    Task<int> direct;
    {
        TaskCompletionSource<int> source;
        // Two coroutines stand between the source and outer, while direct below is a second handle
        // to the source's own task. That lets the test see the task fail before its awaiters have
        // run.
        outer = plusOne(waitHolding(source.GetTask(), &destroyed));
        direct = source.GetTask();
    }
    // Nothing can complete the source any more: the task fails at once, but its awaiters do not
    // run inside the destructor that dropped it; they resume at the next continuation point.
    ASSERT_TRUE(direct.IsFaulted());
    EXPECT_THROW(direct.Result(), BrokenPromiseException);
    EXPECT_FALSE(outer.IsCompleted());
    EXPECT_EQ(destroyed, 0);
    // One step is enough for both levels: waitHolding resumes with the error and ends, which
    // releases its Sentinel, and plusOne then fails with the same error.
    frames.Step();
    EXPECT_EQ(destroyed, 1);
    ASSERT_TRUE(outer.IsFaulted());
    EXPECT_EQ(catchFailure(outer).Result(), "caught: The task was abandoned: nothing can complete it any more.");
    // A dropped source whose task was completed changes nothing.
    Task<int> kept;
    {
        TaskCompletionSource<int> source;
        kept = source.GetTask();
        source.SetResult(4);
    }
    EXPECT_EQ(kept.Result(), 4);
}

Task<std::string> textAtOnce(std::string text)
{
    co_return text;
}

TEST(Task, TheResultIsACopyThatOutlivesATemporaryTask)
{
    // Result() must return by value. The reference below then extends the life of the returned
    // string, whereas a reference into the task's state would dangle once the temporary task is
    // gone.
    static_assert(std::is_same_v<decltype(std::declval<const Task<std::string>&>().Result()), std::string>);
    // The temporary task (and its state) is gone after the first line; the text must not be.
    const std::string& text = textAtOnce(std::string(64, 'x')).Result();
    EXPECT_EQ(text, std::string(64, 'x'));
}

} // namespace
