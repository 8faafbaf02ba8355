// Event pool: next-frame versus immediate delivery, handler identity, changes during delivery,
// throwing handlers, and tasks that handlers complete.
#include "Platform/Core/Log.h"
#include "Platform/Framework/Event/EventPool.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Framework;

namespace {

// Every instance reports the same id, which is what lets handlers subscribed under
// LoadSceneSuccess cast the base reference back to this type.
class SceneLoaded : public GameEventArgs
{
public:
    explicit SceneLoaded(std::string name) : Name(std::move(name)) {}
    int Id() const override { return FrameworkEventId::LoadSceneSuccess; }
    std::string Name;
};

TEST(EventPool, FireWaitsForTheNextUpdateFireNowDoesNot)
{
    EventPool pool;
    std::vector<std::string> seen;
    // The address of the local list serves as the owner, and with the text "record" it identifies
    // the handler.
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&seen, "record", [&seen](const Platform::Core::RefObject*, const GameEventArgs& e) {
                       seen.push_back(static_cast<const SceneLoaded&>(e).Name);
                   }));
    // A queued event must outlive this call, so it is handed over as a shared pointer. FireNow can
    // take a temporary, since delivery ends before the call returns.
    pool.Fire(nullptr, std::make_shared<SceneLoaded>("queued-1"));
    pool.Fire(nullptr, std::make_shared<SceneLoaded>("queued-2"));
    pool.FireNow(nullptr, SceneLoaded("now"));
    // The immediate event overtakes the two queued before it, which have not been delivered at all
    // yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "queued-1", "queued-2"}));
    // The first update emptied the queue, so a second one adds nothing and the size stays at 3.
    pool.Update();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(EventPool, HandlersAreKnownByOwnerAndMethod)
{
    EventPool pool;
    int a = 0;
    // Each call builds a new handler around a new lambda, so a match between two of them can come
    // only from the owner and the method text.
    auto make = [&a](const char* method) {
        return EventHandler(&a, method, [&a](const Platform::Core::RefObject*, const GameEventArgs&) { ++a; });
    };
    pool.Subscribe(1, make("onOpen"));
    EXPECT_TRUE(pool.Check(1, make("onOpen")));
    // Same owner and id but another method, then the same handler under another id: both must
    // differ from the one subscribed.
    EXPECT_FALSE(pool.Check(1, make("onClose")));
    EXPECT_FALSE(pool.Check(2, make("onOpen")));
    EXPECT_THROW(pool.Subscribe(1, make("onOpen")), std::invalid_argument);
    pool.Unsubscribe(1, make("onOpen"));
    EXPECT_EQ(pool.Count(1), 0u);
    // Removing a handler that is no longer there throws, so callers that are unsure ask Check
    // first, as the next test does.
    EXPECT_THROW(pool.Unsubscribe(1, make("onOpen")), std::invalid_argument);
}

TEST(EventPool, UnsubscribingDuringDeliveryIsSafe)
{
    EventPool pool;
    std::vector<int> calls;
    // Held in a variable because the first handler has to name it in order to remove it.
    EventHandler second(&calls, "second", [&calls](const Platform::Core::RefObject*, const GameEventArgs&) {
        calls.push_back(2);
    });
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&calls, "first", [&](const Platform::Core::RefObject*, const GameEventArgs&) {
                       calls.push_back(1);
                       // The guard matters on the second event: "first" runs again, "second" is
                       // already gone, and an unguarded Unsubscribe would throw.
                       if (pool.Check(FrameworkEventId::LoadSceneSuccess, second)) {
                           pool.Unsubscribe(FrameworkEventId::LoadSceneSuccess, second);
                       }
                   }));
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess, second);
    pool.FireNow(nullptr, SceneLoaded("x"));
    pool.FireNow(nullptr, SceneLoaded("y"));
    // A handler removed during a delivery is not called by it, nor afterwards.
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

// Delivery goes on past a throwing handler: every queued event reaches every handler.
TEST(EventPool, AThrowingHandlerIsLoggedAndNothingQueuedBehindItIsLost)
{
    EventPool pool;
    Platform::Core::LogCapture log;
    std::vector<std::string> seen;
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&seen, "fragile", [](const Platform::Core::RefObject*, const GameEventArgs& e) {
                       if (static_cast<const SceneLoaded&>(e).Name == "2") {
                           throw std::runtime_error("handler broke on 2");
                       }
                   }));
    // Subscribed after the throwing handler on purpose: "2" appears in the list only if delivery
    // of that same event carries on to the next handler.
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&seen, "record", [&seen](const Platform::Core::RefObject*, const GameEventArgs& e) {
                       seen.push_back(static_cast<const SceneLoaded&>(e).Name);
                   }));
    for (const char* name : {"1", "2", "3", "4", "5"}) {
        pool.Fire(nullptr, std::make_shared<SceneLoaded>(name));
    }
    // The exception stays inside the pool, so the update also gets to "3", "4" and "5".
    EXPECT_NO_THROW(pool.Update());
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "handler broke on 2"));
    // The log entry names the handler by its method text in quotes, which is how a failing handler
    // can be found.
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "'fragile'"));
}

// Changes made by handlers during a delivery: added ones wait for the next delivery, removed ones
// (themselves or others) are not called again, and shutting down from a handler is safe.
TEST(EventPool, HandlersAddedDuringADeliveryAreCalledFromTheNextOne)
{
    EventPool pool;
    std::vector<std::string> calls;
    const int id = FrameworkEventId::LoadSceneSuccess;
    // The name is captured by value because the handler outlives this call. Equal names give
    // matching handlers, so a fresh recorder("late") can look up or remove an earlier one.
    auto recorder = [&calls](std::string name) {
        return EventHandler(&calls, name, [&calls, name](const Platform::Core::RefObject*, const GameEventArgs&) {
            calls.push_back(name);
        });
    };
    pool.Subscribe(id, EventHandler(&calls, "adder", [&](const Platform::Core::RefObject*, const GameEventArgs&) {
                       calls.push_back("adder");
                       // On the first event "late" is missing and gets added while "once" is
                       // present and gets removed. On the second both conditions are false, so the
                       // handler only records itself.
                       if (!pool.Check(id, recorder("late"))) {
                           pool.Subscribe(id, recorder("late"));
                       }
                       // Seen at once by the look-ups, though not called by this delivery.
                       EXPECT_TRUE(pool.Check(id, recorder("late")));
                       EXPECT_THROW(pool.Subscribe(id, recorder("late")), std::invalid_argument);
                       if (pool.Check(id, recorder("once"))) {
                           pool.Unsubscribe(id, recorder("once"));
                       }
                       EXPECT_FALSE(pool.Check(id, recorder("once")));
                   }));
    pool.Subscribe(id, recorder("once"));
    pool.FireNow(nullptr, SceneLoaded("a"));
    // "once" was subscribed behind "adder" and is removed before its turn, and "late" is not
    // called yet, so one entry remains.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    // The two are "adder" and "late".
    EXPECT_EQ(pool.Count(id), 2u);
    calls.clear();
    pool.FireNow(nullptr, SceneLoaded("b"));
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "late"}));

    // A separate pool, since this one is shut down in the middle of its delivery.
    EventPool closing;
    int after = 0;
    closing.Subscribe(
        id, EventHandler(&after, "shutdown",
                         [&closing](const Platform::Core::RefObject*, const GameEventArgs&) { closing.Shutdown(); }));
    closing.Subscribe(id, EventHandler(&after, "after",
                                       [&after](const Platform::Core::RefObject*, const GameEventArgs&) { ++after; }));
    closing.FireNow(nullptr, SceneLoaded("c"));
    // The shutdown takes effect for the delivery under way: the second handler is dropped before
    // its turn, and the count falls to zero.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(closing.Count(id), 0u);
}

// The task is taken by value, so the coroutine keeps its own copy while suspended. The log is only
// pointed to and must outlive the wait.
Platform::Tasks::Task<void> awaitAndNote(Platform::Tasks::Task<int> task, std::vector<std::string>* log)
{
    const int value = co_await task;
    log->push_back("resumed " + std::to_string(value));
}

// A task a handler completes resumes its awaiters once the delivery is over, never inside the
// handler and never before the other handlers of that event.
TEST(EventPool, AwaitersOfATaskCompletedByAHandlerResumeAfterTheDelivery)
{
    EventPool pool;
    std::vector<std::string> log;
    Platform::Tasks::TaskCompletionSource<int> source;
    // The source has no result yet, so the coroutine waits at co_await and logs nothing until a
    // handler supplies the 7.
    Platform::Tasks::Task<void> waiter = awaitAndNote(source.GetTask(), &log);
    const int id = FrameworkEventId::LoadSceneSuccess;
    pool.Subscribe(id, EventHandler(&log, "complete", [&](const Platform::Core::RefObject*, const GameEventArgs&) {
                       source.TrySetResult(7);
                       // This line is the probe: if completing the task resumed the awaiter on the
                       // spot, "resumed 7" would come ahead of it.
                       log.push_back("completing handler done");
                   }));
    pool.Subscribe(id, EventHandler(&log, "next", [&log](const Platform::Core::RefObject*, const GameEventArgs&) {
                       log.push_back("next handler");
                   }));
    pool.FireNow(nullptr, SceneLoaded("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"completing handler done", "next handler", "resumed 7"}));
    // Nothing runs between FireNow and this check, so the awaiter was resumed, and ran to its end,
    // before FireNow returned.
    EXPECT_TRUE(waiter.IsSucceeded());
}

} // namespace
