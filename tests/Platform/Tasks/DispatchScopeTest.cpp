// Where awaiters resume: at once outside a dispatch, after the outermost dispatch inside one,
// whatever a continuation throws; and a finishing chain hands over in order.
#include "Platform/Tasks/DispatchScope.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include "tests/Platform/Tasks/FrameStepper.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Tasks;
using Platform::Core::LogCapture;
using Platform::Core::LogType;

namespace {

// Coroutines that await a completion source write to a shared vector, and the tests compare that
// record with the order they expect. Each coroutine runs up to its co_await as soon as it is
// called, so its awaiter is registered before the source is completed. With no scope open,
// SetResult resumes the awaiters before it returns; with one open, they wait for the outermost
// scope to close. A dropped source reaches noteWhenDone as an exception that it records, so its
// own task still succeeds.
Task<void> noteWhenDone(Task<int> task, std::vector<std::string>* log)
{
    try {
        log->push_back("resumed " + std::to_string(co_await task));
    } catch (const BrokenPromiseException&) {
        log->push_back("resumed abandoned");
    }
}

TEST(DispatchScope, AwaitersOfACompletionInsideADispatchResumeWhenTheOutermostOneEnds)
{
    // Never stepped: it only resets the loop and marks this thread as the main one, so no frame
    // can be what resumes an awaiter.
    TestSupport::FrameStepper frames;
    struct Case
    {
        const char* Name;
        bool Abandon; // drop the source instead of completing it
    };
    for (Case c : {Case{"completed", false}, Case{"abandoned", true}}) {
        std::vector<std::string> log;
        // Held in an optional so that reset() can destroy the source while both scopes are open.
        std::optional<TaskCompletionSource<int>> source(std::in_place);
        Task<void> waiter = noteWhenDone(source->GetTask(), &log);
        {
            DispatchScope outer;
            {
                DispatchScope inner;
                if (c.Abandon) {
                    source.reset();
                } else {
                    source->SetResult(3);
                }
                log.push_back("after completing");
            }
            log.push_back("inner closed");
            EXPECT_TRUE(DispatchScope::IsOpen());
        }
        EXPECT_FALSE(DispatchScope::IsOpen());
        const std::string resumed = c.Abandon ? "resumed abandoned" : "resumed 3";
        EXPECT_EQ(log, (std::vector<std::string>{"after completing", "inner closed", resumed})) << c.Name;
        EXPECT_TRUE(waiter.IsSucceeded()) << c.Name;
    }
    // Outside any dispatch a completion resumes inside the completing call.
    std::vector<std::string> log;
    TaskCompletionSource<int> source;
    Task<void> waiter = noteWhenDone(source.GetTask(), &log);
    source.SetResult(5);
    log.push_back("after completing");
    EXPECT_EQ(log, (std::vector<std::string>{"resumed 5", "after completing"}));
}

TEST(DispatchScope, AThrowingContinuationIsLoggedAndTheOtherAwaitersStillResume)
{
    TestSupport::FrameStepper frames;
    for (bool inDispatch : {false, true}) {
        LogCapture capture;
        std::vector<std::string> log;
        TaskCompletionSource<int> source;
        Task<void> first = noteWhenDone(source.GetTask(), &log);
        // A coroutine would keep the exception in its own task, so a bare callback is needed to
        // throw out of a continuation. It sits between two awaiters: the second "resumed 1"
        // appears only if the throw does not stop the rest.
        detail::TaskAccess<int>::StateOf(source.GetTask())
            ->AddContinuation(detail::Continuation{nullptr, [] { throw std::runtime_error("continuation broke"); }});
        Task<void> last = noteWhenDone(source.GetTask(), &log);
        {
            // With a scope, the continuations run when it is destroyed at the end of this block,
            // so the log is checked only after it.
            std::optional<DispatchScope> scope;
            if (inDispatch) {
                scope.emplace();
            }
            EXPECT_NO_THROW(source.SetResult(1));
        }
        EXPECT_EQ(log, (std::vector<std::string>{"resumed 1", "resumed 1"})) << inDispatch;
        EXPECT_TRUE(capture.Contains(LogType::Error, "continuation broke")) << inDispatch;
    }
}

Task<int> addOne(Task<int> inner, std::vector<int>* finished, int index)
{
    int v = co_await inner;
    finished->push_back(index);
    co_return v + 1;
}

TEST(DispatchScope, AChainOfFinishingCoroutinesHandsOverInOrder)
{
    TestSupport::FrameStepper frames;
    constexpr int kLinks = 2000;
    TaskCompletionSource<int> source;
    std::vector<int> finished;
    // Built from the bottom, so that nothing recurses while the chain is made.
    std::vector<Task<int>> chain{source.GetTask()};
    for (int i = 0; i < kLinks; ++i) {
        // Link i awaits the task made just before it, and link 0 the source itself.
        chain.push_back(addOne(chain.back(), &finished, i));
    }
    Task<int> top = chain.back();
    chain.clear(); // only the top is held: every frame below lives on its own
    // No scope is open, so all the links have finished when this returns; each adds 1 to the 0 set
    // here, which makes 2000 at the top.
    source.SetResult(0);
    ASSERT_TRUE(top.IsSucceeded());
    EXPECT_EQ(top.Result(), kLinks);
    ASSERT_EQ(finished.size(), static_cast<size_t>(kLinks));
    for (int i = 0; i < kLinks; ++i) {
        ASSERT_EQ(finished[i], i);
    }
}

} // namespace
