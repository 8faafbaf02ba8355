// Singletons: one engine object per type named after it, the first instance wins, clearing, the
// keep-across-loads component, and the plain singleton.
#include "Main.Runtime/Singleton/Singleton.h"
#include "Main.Runtime/Singleton/DontDestroy.h"
#include "Main.Runtime/Singleton/SingletonMono.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <thread>

namespace SingletonTests {

class LifeEngineLike : public Main::Runtime::SingletonMono<LifeEngineLike>
{
public:
    void Awake() override
    {
        SingletonMono::Awake();
        ++Awakes;
    }
    int Awakes = 0;
};

class Counter : public Main::Runtime::Singleton<Counter>
{
    friend class Main::Runtime::Singleton<Counter>;
    Counter() { ++Constructed; }

public:
    static inline int Constructed = 0;
    int Value = 0;
};

class SingletonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
    }
    void TearDown() override { Platform::Engine::Engine::Shutdown(); }
};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheType)
{
    auto first = LifeEngineLike::Instance();
    auto second = LifeEngineLike::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->gameObject()->name(), "LifeEngineLike");
    EXPECT_EQ(first->Awakes, 1);
    EXPECT_EQ(Platform::Engine::GameObject::Find("LifeEngineLike"), first->gameObject());
    // It survives a scene load.
    Platform::Engine::SceneManager::RegisterScene("Next");
    Platform::Engine::SceneManager::LoadScene("Next");
    EXPECT_EQ(LifeEngineLike::GetInstance(), first);
}

TEST_F(SingletonTest, TheFirstComponentWinsAndLaterOnesLiveOn)
{
    auto placed = Platform::Engine::GameObject::Create("Placed");
    auto existing = placed->AddComponent<LifeEngineLike>();
    EXPECT_EQ(LifeEngineLike::Instance(), existing);
    EXPECT_FALSE(Platform::Engine::GameObject::Find("LifeEngineLike")) << "nothing new is created";

    auto later = Platform::Engine::GameObject::Create("Later")->AddComponent<LifeEngineLike>();
    Platform::Engine::Engine::StepFrame();
    EXPECT_EQ(LifeEngineLike::Instance(), existing);
    EXPECT_TRUE(Platform::Engine::IsAlive(later));
}

TEST_F(SingletonTest, ClearedOrDestroyedInstanceIsEmptyAndReplacedOnNextUse)
{
    auto first = LifeEngineLike::Instance();
    first->OnClear();
    EXPECT_FALSE(LifeEngineLike::GetInstance());
    Platform::Engine::Engine::StepFrame();
    EXPECT_FALSE(Platform::Engine::IsAlive(first));
    auto second = LifeEngineLike::Instance();
    EXPECT_NE(second, first);

    Platform::Engine::GameObject::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(LifeEngineLike::GetInstance()) << "a destroyed instance reads as empty";
    EXPECT_TRUE(LifeEngineLike::Instance());
}

TEST_F(SingletonTest, NoInstanceIsMadeWhileTheEngineIsStopped)
{
    Platform::Engine::Engine::Shutdown();
    EXPECT_FALSE(LifeEngineLike::Instance());
    Platform::Engine::Engine::Start();
}

TEST_F(SingletonTest, UniqueDontDestroyKeepsOnlyTheFirstObjectOfAName)
{
    auto a = Platform::Engine::GameObject::Create("UniqRoot");
    a->AddComponent<Main::Runtime::Utils::DontDestroy>(true);
    auto b = Platform::Engine::GameObject::Create("UniqRoot");
    b->AddComponent<Main::Runtime::Utils::DontDestroy>(true);
    auto c = Platform::Engine::GameObject::Create("SharedRoot");
    c->AddComponent<Main::Runtime::Utils::DontDestroy>(false);
    auto d = Platform::Engine::GameObject::Create("SharedRoot");
    d->AddComponent<Main::Runtime::Utils::DontDestroy>(false);
    Platform::Engine::Engine::StepFrame();
    EXPECT_TRUE(Platform::Engine::IsAlive(a));
    EXPECT_FALSE(Platform::Engine::IsAlive(b));
    EXPECT_TRUE(Platform::Engine::IsAlive(c));
    EXPECT_TRUE(Platform::Engine::IsAlive(d));
}

TEST_F(SingletonTest, GetOrAddComponentAddsOnlyWhenMissing)
{
    auto object = Platform::Engine::GameObject::Create("Holder");
    auto anchor = object->AddComponent<Main::Runtime::Utils::DontDestroy>();
    auto added = Main::Runtime::Utils::BehaviourHelper::GetOrAddComponent<LifeEngineLike>(*anchor);
    EXPECT_EQ(Main::Runtime::Utils::BehaviourHelper::GetOrAddComponent<LifeEngineLike>(*anchor), added);
    EXPECT_EQ(object->GetComponents<LifeEngineLike>().size(), 1u);
}

TEST(PlainSingletonTest, OneObjectForTheProcessEvenFromSeveralThreads)
{
    std::vector<Counter*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Counter::Instance(); });
    }
    for (auto& t : threads) {
        t.join();
    }
    for (auto* p : seen) {
        EXPECT_EQ(p, &Counter::Instance());
    }
    EXPECT_EQ(Counter::Constructed, 1);
    Main::Runtime::MonoHolder<int, std::string> holder(1, "fields");
    EXPECT_EQ(holder.t, 1);
    EXPECT_EQ(holder.j, "fields");
}

} // namespace SingletonTests
