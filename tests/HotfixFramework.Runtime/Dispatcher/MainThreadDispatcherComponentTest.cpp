// The main-thread dispatcher: order, re-entrant enqueues, async results, the instance rule.
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <gtest/gtest.h>

#include <thread>

using namespace HotfixFramework::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

class DispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcherComponent>();
    std::string order;
    std::thread::id mainId = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread worker([&] {
        for (char c : std::string("ABC")) {
            MainThreadDispatcherComponent::Enqueue(std::function<void()>([&, c] {
                order += c;
                allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                if (c == 'B') {
                    MainThreadDispatcherComponent::Enqueue(std::function<void()>([&] { order += 'b'; }));
                }
            }));
        }
    });
    worker.join();
    EXPECT_EQ(order, "");
    Engine::StepFrame();
    EXPECT_EQ(order, "ABCb"); // the action enqueued during the drain runs in the same drain
    EXPECT_TRUE(allOnMain);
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
    EXPECT_TRUE(bad.IsFaulted());
}

TEST_F(DispatcherTest, TheFirstDispatcherIsTheInstanceUntilItIsDestroyed)
{
    auto first = GameObject::Create("First")->AddComponent<MainThreadDispatcherComponent>();
    auto secondObject = GameObject::Create("Second");
    secondObject->AddComponent<MainThreadDispatcherComponent>();
    EXPECT_EQ(MainThreadDispatcherComponent::Instance(), first);
    GameObject::DestroyImmediate(secondObject);
    // Destroying the second one leaves the first in place.
    EXPECT_TRUE(MainThreadDispatcherComponent::Exists());
    GameObject::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(MainThreadDispatcherComponent::Exists());
}

} // namespace
