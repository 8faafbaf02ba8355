// The main-thread dispatcher: order, re-entrant enqueues, async results, the instance rule.
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace HotfixFramework::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

// A routine over three frames; it takes what it writes to by value (it outlives the call).
Platform::Tasks::Task<void> threeSteps(std::shared_ptr<std::vector<int64_t>> frames)
{
    // Notes the frame number at the start and after each of the two awaits, so a run that starts
    // in frame 5 leaves 5, 6, 7.
    frames->push_back(Platform::Engine::Time::frameCount());
    co_await Platform::Tasks::NextFrame();
    frames->push_back(Platform::Engine::Time::frameCount());
    co_await Platform::Tasks::NextFrame();
    frames->push_back(Platform::Engine::Time::frameCount());
}

class DispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shutdown comes first to drop whatever an earlier test left behind; the first test relies
        // on finding no dispatcher at all.
        Engine::Shutdown();
        Engine::Start();
    }
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(DispatcherTest, NoInstanceBeforeOneIsCreated)
{
    EXPECT_FALSE(MainThreadDispatcherComponent::Exists());
    EXPECT_THROW(MainThreadDispatcherComponent::Instance(), std::runtime_error);
}

TEST_F(DispatcherTest, WorkerActionsRunInOrderOnTheMainThread)
{
    // Enqueue is static and is given no dispatcher, so one has to exist before the worker starts.
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcherComponent>();
    std::string order;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (char c : std::string("ABC")) {
            // c is captured by value because the loop variable is gone when the action runs. The
            // explicit std::function selects the overload for plain actions; another one takes a
            // Routine.
            MainThreadDispatcherComponent::Enqueue(std::function<void()>([&, c] {
                order += c;
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                if (c == 'B') {
                    // This call comes from inside the drain on the draining thread, so the queue
                    // must accept its own thread coming back while an action runs.
                    MainThreadDispatcherComponent::Enqueue(std::function<void()>([&] { order += 'b'; }));
                }
            }));
        }
    });
    // Joining first guarantees that all three actions are queued. The step then runs A, B and C,
    // and the b added by B lands behind C, which gives "ABCb".
    worker.join();
    EXPECT_EQ(order, "");
    Engine::StepFrame();
    EXPECT_EQ(order, "ABCb"); // the action enqueued during the drain runs in the same drain
    EXPECT_TRUE(allOnMain);
    // The dispatcher is reached through its own Instance, not through the framework's component
    // registry.
    EXPECT_EQ(Platform::Framework::FrameworkComponents::Get<MainThreadDispatcherComponent>(), nullptr);
}

TEST_F(DispatcherTest, EnqueueAsyncReportsTheOutcome)
{
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcherComponent>();
    auto ok = MainThreadDispatcherComponent::EnqueueAsync([] {});
    auto bad = MainThreadDispatcherComponent::EnqueueAsync([] { throw std::runtime_error("no"); });
    EXPECT_FALSE(ok.IsCompleted());
    Engine::StepFrame();
    EXPECT_TRUE(ok.Result());
    // The exception ends up in the returned task; it does not escape from StepFrame or keep the
    // other action from completing.
    EXPECT_TRUE(bad.IsFaulted());
}

TEST_F(DispatcherTest, TheFirstDispatcherIsTheInstanceUntilItIsDestroyed)
{
    auto first = GameObject::Create("First")->AddComponent<MainThreadDispatcherComponent>();
    auto secondObject = GameObject::Create("Second");
    secondObject->AddComponent<MainThreadDispatcherComponent>();
    EXPECT_EQ(MainThreadDispatcherComponent::Instance(), first);
    // The second dispatcher never was the instance, so its destruction must not clear the instance
    // held by the first.
    GameObject::DestroyImmediate(secondObject);
    // Destroying the second one leaves the first in place.
    EXPECT_TRUE(MainThreadDispatcherComponent::Exists());
    GameObject::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(MainThreadDispatcherComponent::Exists());
}

TEST_F(DispatcherTest, ARoutineStartsInTheDrainAndGoesOnOverTheNextFrames)
{
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcherComponent>();
    // The list is shared because the routine goes on writing to it after the worker and the
    // enqueued lambda are gone.
    auto frames = std::make_shared<std::vector<int64_t>>();
    std::thread worker([frames] {
        MainThreadDispatcherComponent::Enqueue(
            MainThreadDispatcherComponent::Routine([frames] { return threeSteps(frames); }));
    });
    worker.join();
    EXPECT_TRUE(frames->empty()) << "nothing runs before the drain";
    Engine::StepFrame();
    ASSERT_EQ(frames->size(), 1u);
    const int64_t first = frames->front();
    // Two frames would be enough to finish; the third shows that the routine adds nothing after
    // its last step.
    Engine::Run(3);
    EXPECT_EQ(*frames, (std::vector<int64_t>{first, first + 1, first + 2}));
}

TEST_F(DispatcherTest, AWorkerThatEnqueuesDuringADrainWaitsForTheNextFrame)
{
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcherComponent>();
    // The two flags force the overlap: the worker waits for draining before it touches the queue,
    // and the action waits for attempting before it ends.
    std::atomic<bool> draining{false};
    std::atomic<bool> attempting{false};
    std::string order;
    std::thread worker;
    MainThreadDispatcherComponent::Enqueue(std::function<void()>([&] {
        order += "A";
        draining = true;
        // Give the worker time to reach the queue while this drain still runs.
        for (int i = 0; i < 2000 && !attempting; ++i) {
            // The wait is capped at 2000 sleeps of 1 ms, so a worker that never arrives delays the
            // test by a few seconds at most instead of hanging it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // attempting is set just before the worker calls Enqueue, so this pause gives it time to
        // get into the call itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        order += "a";
    }));
    worker = std::thread([&] {
        while (!draining) {
            std::this_thread::yield();
        }
        attempting = true;
        MainThreadDispatcherComponent::Enqueue(std::function<void()>([&] { order += "W"; }));
    });
    Engine::StepFrame();
    // After the join the worker's action is certainly queued, so its absence from "Aa" means the
    // drain left it, and the second step must run it.
    worker.join();
    EXPECT_EQ(order, "Aa") << "the worker's action is not taken by the drain it waited for";
    Engine::StepFrame();
    EXPECT_EQ(order, "AaW");
}

} // namespace
