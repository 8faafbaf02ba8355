// Reference pool, the engine's generic pool and the framework's object pools.
#include "Platform/Engine/Pool/ObjectPool.h"
#include "Platform/Framework/Pool/ObjectPoolManager.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include "Platform/Tasks/DispatchScope.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::Framework;

namespace {

class WebResultLike : public IReference
{
public:
    std::string ErrorMessage;
    bool IsError = false;
    void Clear() override
    {
        ErrorMessage.clear();
        IsError = false;
    }
};

TEST(ReferencePool, ReusesClearedRecordsAndRefusesDoubleRelease)
{
    auto first = ReferencePool::Acquire<WebResultLike>();
    first->ErrorMessage = "code:500 msg:down";
    first->IsError = true;
    WebResultLike* raw = first.get();
    ReferencePool::Release(first);
    EXPECT_THROW(ReferencePool::Release(first), std::logic_error);
    auto again = ReferencePool::Acquire<WebResultLike>();
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->ErrorMessage.empty());
    EXPECT_FALSE(again->IsError);
    ReferencePool::Release(again);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::GetInfo<WebResultLike>().Unused, 0u);
}

// A record whose Clear lets go of a completion source, the way an awaitable's user data does.
class WaitRecord : public IReference
{
public:
    std::optional<Platform::Tasks::TaskCompletionSource<int>> Source;
    void Clear() override
    {
        // Uses the pool while it is being released: this must not deadlock on the pool's lock.
        Seen = ReferencePool::GetInfo<WaitRecord>();
        Source.reset();
    }
    ReferencePool::Info Seen;
};

Platform::Tasks::Task<void> takeAnotherWhenAbandoned(Platform::Tasks::Task<int> task, std::vector<std::string>* log)
{
    try {
        co_await task;
        log->push_back("completed");
    } catch (const Platform::Tasks::BrokenPromiseException&) {
        log->push_back("abandoned");
    }
    // Resumed after the release: the released record is back in the pool and can be taken again.
    log->push_back("unused " + std::to_string(ReferencePool::GetInfo<WaitRecord>().Unused));
    auto again = ReferencePool::Acquire<WaitRecord>();
    ReferencePool::Release(again);
}

TEST(ReferencePool, ClearRunsOutsideTheLockAndAwaitersResumeAfterTheRelease)
{
    ReferencePool::ClearAll();
    std::vector<std::string> log;
    auto record = ReferencePool::Acquire<WaitRecord>();
    record->Source.emplace();
    Platform::Tasks::Task<void> waiter = takeAnotherWhenAbandoned(record->Source->GetTask(), &log);
    {
        // Inside a dispatch, as when an event handler releases it.
        Platform::Tasks::DispatchScope dispatch;
        ReferencePool::Release(record);
        log.push_back("released");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"released", "abandoned", "unused 1"}));
    EXPECT_TRUE(waiter.IsSucceeded());
    EXPECT_EQ(record->Seen.Using, 1u); // read from inside Clear
    // Outside any dispatch the release itself is the dispatch: the awaiter resumes before it returns.
    log.clear();
    auto second = ReferencePool::Acquire<WaitRecord>();
    second->Source.emplace();
    Platform::Tasks::Task<void> other = takeAnotherWhenAbandoned(second->Source->GetTask(), &log);
    ReferencePool::Release(second);
    EXPECT_EQ(log, (std::vector<std::string>{"abandoned", "unused 1"}));
    EXPECT_THROW(ReferencePool::Release(second), std::logic_error);
    ReferencePool::ClearAll();
}

TEST(GenericObjectPool, LastInFirstOutWithMaximumAndHooks)
{
    int created = 0, destroyed = 0, got = 0, released = 0;
    {
        Platform::Engine::ObjectPool<std::shared_ptr<int>> pool(
            [&] { return std::make_shared<int>(created++); }, [&](std::shared_ptr<int>&) { ++got; },
            [&](std::shared_ptr<int>&) { ++released; }, [&](std::shared_ptr<int>&) { ++destroyed; }, true, 10, 2);
        auto a = pool.Get();
        auto b = pool.Get();
        auto c = pool.Get();
        pool.Release(a);
        pool.Release(b);
        pool.Release(c); // beyond the maximum of 2: destroyed
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(pool.CountInactive(), 2u);
        EXPECT_THROW(pool.Release(b), std::logic_error);
        EXPECT_EQ(pool.Get(), b); // most recently returned first
        EXPECT_EQ(pool.Get(), a);
        EXPECT_EQ(created, 3);
        EXPECT_EQ(got, 5);
        pool.Release(a);
    }
    EXPECT_EQ(destroyed, 2); // the idle one went to the destroy hook with the pool
}

class AssetObject : public ObjectBase
{
public:
    AssetObject(std::string name, std::shared_ptr<int> target, std::vector<std::string>* log)
        : ObjectBase(std::move(name), std::move(target)), m_Log(log)
    {
    }
    void Release(bool isShutdown) override { m_Log->push_back(Name() + (isShutdown ? ":shutdown" : ":released")); }

private:
    std::vector<std::string>* m_Log;
};

TEST(FrameworkObjectPool, SpawnUnspawnAndAutomaticRelease)
{
    std::vector<std::string> log;
    ObjectPoolManager manager;
    ObjectPoolBase::Options options;
    options.AutoReleaseInterval = 1.0f;
    options.ExpireTime = 5.0f;
    options.Capacity = 16;
    auto pool = manager.CreateObjectPool<AssetObject>("Asset Pool", options);
    EXPECT_THROW(manager.CreateObjectPool<AssetObject>("Asset Pool"), std::invalid_argument);

    auto t1 = std::make_shared<int>(1);
    auto t2 = std::make_shared<int>(2);
    pool->Register(std::make_shared<AssetObject>("form", t1, &log), true);
    pool->Register(std::make_shared<AssetObject>("tips", t2, &log), false);
    EXPECT_FALSE(pool->CanSpawn("form")); // in use, single spawn
    EXPECT_EQ(pool->Spawn("tips")->Target(), t2);
    pool->Unspawn(t2.get());
    EXPECT_THROW(pool->Unspawn(t2.get()), std::logic_error);
    EXPECT_EQ(pool->CanReleaseCount(), 1u);

    for (int i = 0; i < 4 * 60; ++i) { // 4 s: not expired yet
        manager.Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_TRUE(log.empty());
    for (int i = 0; i < 2 * 60; ++i) {
        manager.Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"tips:released"}));
    EXPECT_EQ(pool->Count(), 1u); // the spawned one stays

    pool->Unspawn(t1.get());
    pool->SetLocked(t1.get(), true);
    manager.ReleaseAllUnused();
    EXPECT_EQ(pool->Count(), 1u);
    pool->SetLocked(t1.get(), false);
    manager.ReleaseAllUnused();
    EXPECT_EQ(log.back(), "form:released");
}

TEST(FrameworkObjectPool, CapacityReleasesLowestPriorityFirst)
{
    std::vector<std::string> log;
    ObjectPoolManager manager;
    auto pool = manager.CreateObjectPool<AssetObject>("p");
    std::vector<std::shared_ptr<int>> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(std::make_shared<int>(i));
        pool->Register(std::make_shared<AssetObject>("o" + std::to_string(i), targets.back(), &log), false);
    }
    pool->SetPriority(targets[0].get(), 5);
    pool->SetCapacity(2);
    EXPECT_EQ(log, (std::vector<std::string>{"o1:released"}));
    manager.Shutdown();
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "o2:shutdown");
}

// An object whose release runs a hook (here: one that changes the manager's pools).
class HookedObject : public ObjectBase
{
public:
    HookedObject(std::string name, std::shared_ptr<int> target, std::function<void()> onRelease)
        : ObjectBase(std::move(name), std::move(target)), m_OnRelease(std::move(onRelease))
    {
    }
    void Release(bool isShutdown) override
    {
        if (!isShutdown && m_OnRelease) {
            m_OnRelease();
        }
    }

private:
    std::function<void()> m_OnRelease;
};

// Pools step in their order; one whose release destroys a later pool and creates another still
// steps the later one in that frame (it was there when the frame began), and not the new one.
TEST(FrameworkObjectPool, APoolsReleaseMayDestroyAndCreatePoolsMidStep)
{
    std::vector<std::string> log;
    ObjectPoolManager manager;
    ObjectPoolBase::Options quiet; // never releases on its own
    ObjectPoolBase::Options everySecond;
    everySecond.AutoReleaseInterval = 1.0f;
    everySecond.ExpireTime = 0.5f;
    auto first = manager.CreateObjectPool<AssetObject>("first", everySecond);
    auto releasing = manager.CreateObjectPool<HookedObject>("releasing", everySecond);
    auto doomed = manager.CreateObjectPool<AssetObject>("doomed", everySecond);
    auto target = std::make_shared<int>(1);
    auto firstTarget = std::make_shared<int>(2);
    auto doomedTarget = std::make_shared<int>(3);
    first->Register(std::make_shared<AssetObject>("a", firstTarget, &log), false);
    doomed->Register(std::make_shared<AssetObject>("d", doomedTarget, &log), false);
    releasing->Register(std::make_shared<HookedObject>("r", target,
                                                       [&] {
                                                           log.push_back("r:released");
                                                           manager.DestroyObjectPool("doomed");
                                                           manager.CreateObjectPool<AssetObject>("late", quiet);
                                                       }),
                        false);
    for (int i = 0; i < 59; ++i) {
        manager.Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_TRUE(log.empty());
    manager.Update(1 / 60.0f, 1 / 60.0f);
    manager.Update(1 / 60.0f, 1 / 60.0f); // the second a float sum of sixtieths needs
    // The destroyed pool's own objects went with it (a shutdown release: unlogged by Hooked, logged
    // by Asset), and its step in the frame found nothing left to release.
    EXPECT_EQ(log, (std::vector<std::string>{"a:released", "r:released", "d:shutdown"}));
    EXPECT_FALSE(manager.HasObjectPool("doomed"));
    EXPECT_TRUE(manager.HasObjectPool("late"));
    EXPECT_EQ(manager.Count(), 3u);
    for (int i = 0; i < 120; ++i) {
        manager.Update(1 / 60.0f, 1 / 60.0f);
    }
    EXPECT_EQ(log.size(), 3u);
}

} // namespace
