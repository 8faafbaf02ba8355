// The simple pools: ids, take and return records, the second return that must not reach the
// engine pool twice, disposal by match, and the low-memory release. Pools live for the process, so
// every test works on its own message types.
#include "HotfixGamePlay/Utils/Pool/SimplePool.h"
#include "HotfixGamePlay/Utils/Pool/PoolObject.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolAutoRelease.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolManager.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <gtest/gtest.h>

#include <set>

using namespace HotfixGamePlay::Utils;

namespace PoolTests {

// Each N is a separate type with its own pool in the process, so a test that picks an unused
// number starts with empty counts.
template <int N> class Message : public PoolObject
{
public:
    int Value = 0;
    // Counts calls of Dispose, which tells a disposed object from one that was handed to the pool
    // directly.
    int Released = 0;
    void Dispose() override
    {
        PoolObject::Dispose();
        ++Released;
    }
};

// Reachable only through a subclass: the pool of this type can make nothing.
class AbstractMessage : public PoolObject
{
protected:
    // The protected constructor keeps the pools from making an object of this type themselves.
    AbstractMessage() = default;
};

} // namespace PoolTests

using namespace PoolTests;

TEST(SimplePoolTest, ObjectsTakeIncreasingIdsAndTheSecondReturnStaysIdleOnce)
{
    using M = Message<1>;
    // Built directly from a type and a factory, so this pool is local to the test and not one of
    // the manager's.
    SimplePool pool(typeid(M), [] { return std::shared_ptr<PoolObject>(std::make_shared<M>()); });
    auto a = pool.Get<M>();
    auto b = pool.Get<M>();
    ASSERT_TRUE(a && b);
    // The ids order objects by their creation, and the pools look up their records by them.
    EXPECT_LT(a->ID(), b->ID());
    EXPECT_EQ(pool.ActiveCount(), 2u);

    pool.Return(a);
    pool.Return(a);
    EXPECT_EQ(pool.InActiveCount(), 1u);
    EXPECT_EQ(pool.ActiveCount(), 1u);
    // The total covers both sides: one taken and one idle.
    EXPECT_EQ(pool.Count(), 2u);

    // Had the second return reached the engine pool, both takes would hand out `a`.
    auto first = pool.Get<M>();
    // `a` has just gone out and `b` was never returned, so this must be a third object.
    auto second = pool.Get<M>();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a);
    EXPECT_NE(second, b);
    EXPECT_EQ(pool.ActiveCount(), 3u);
    EXPECT_EQ(pool.InActiveCount(), 0u);
}

TEST(SimplePoolTest, TakesGiveTheMostRecentlyReturnedObject)
{
    using M = Message<2>;
    auto a = SimplePoolManager::Get<M>();
    auto b = SimplePoolManager::Get<M>();
    SimplePoolManager::Return(a);
    SimplePoolManager::Return(b);
    // `b` went back last and comes out first, then `a`: the idle side works as a stack.
    EXPECT_EQ(SimplePoolManager::Get<M>(), b);
    EXPECT_EQ(SimplePoolManager::Get<M>(), a);
    const SimplePool* pool = SimplePoolManager::Find<M>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ActiveCount(), 2u);
    EXPECT_EQ(pool->InActiveCount(), 0u);
}

TEST(SimplePoolTest, APoolThatCanMakeNothingHandsOutNothing)
{
    EXPECT_EQ(SimplePoolManager::Get<AbstractMessage>(), nullptr);
    const SimplePool* pool = SimplePoolManager::Find<AbstractMessage>();
    // The attempt still leaves a pool for the type, but no record of an object that was never
    // made.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Count(), 0u);
}

TEST(SimplePoolTest, DisposeReturnsATakenObjectToItsOwnPoolAndAnyOtherToThePoolObjectPool)
{
    using M = Message<3>;
    auto taken = SimplePoolManager::Get<M>();
    // The object finds its way back through Dispose alone, without the caller naming a pool.
    taken->Dispose();
    const SimplePool* own = SimplePoolManager::Find<M>();
    EXPECT_EQ(own->ActiveCount(), 0u);
    EXPECT_TRUE(own->IsUnused(taken->ID()));
    EXPECT_EQ(taken->Released, 1);
    EXPECT_EQ(SimplePoolManager::Get<M>(), taken);

    // Made without the pools (the way the game makes its messages): kept for PoolObject.
    auto loose = std::make_shared<Message<4>>();
    loose->Dispose();
    // Disposing twice must leave one idle entry, as the count below shows.
    loose->Dispose();
    // Looking for a pool does not create one, and the loose object did not cause one for its own
    // type.
    EXPECT_EQ(SimplePoolManager::Find<Message<4>>(), nullptr);
    const SimplePool* generic = SimplePoolManager::Find<PoolObject>();
    ASSERT_NE(generic, nullptr);
    EXPECT_TRUE(generic->IsUnused(loose->ID()));
    // This pool also lives for the process, so another test that disposes loose objects would
    // change the count.
    EXPECT_EQ(generic->InActiveCount(), 1u);
    // A take of the base type can therefore hand out an object of a derived one.
    EXPECT_EQ(SimplePoolManager::Get<PoolObject>(), loose);
}

TEST(SimplePoolTest, ReturnUsedIfDisposesOnlyTheMatchingTakenObjects)
{
    using M = Message<5>;
    std::vector<std::shared_ptr<M>> taken;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(SimplePoolManager::Get<M>());
        taken.back()->Value = i;
    }
    // Of the values 0 to 4, the even ones 0, 2 and 4 match, which leaves 1 and 3 taken.
    SimplePoolManager::ReturnUsedIf<M>([](const std::shared_ptr<M>& m) { return m->Value % 2 == 0; });
    const SimplePool* pool = SimplePoolManager::Find<M>();
    EXPECT_EQ(pool->ActiveCount(), 2u);
    EXPECT_EQ(pool->InActiveCount(), 3u);
    for (const auto& m : taken) {
        // The count of 1 shows that matching objects go through their own Dispose and are not just
        // moved to the idle side.
        EXPECT_EQ(m->Released, m->Value % 2 == 0 ? 1 : 0) << m->Value;
        EXPECT_EQ(pool->IsUsed(m->ID()), m->Value % 2 != 0) << m->Value;
    }
}

// Restarts the engine around each test. The pools are not reset by this, so the types must still
// be unused ones.
class SimplePoolLowMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
    }
    void TearDown() override { Platform::Engine::Engine::Shutdown(); }
};

TEST_F(SimplePoolLowMemoryTest, LowMemoryEmptiesTheIdleSideOfEveryPoolOnceTheComponentExists)
{
    using A = Message<6>;
    using B = Message<7>;
    auto a1 = SimplePoolManager::Get<A>();
    auto a2 = SimplePoolManager::Get<A>();
    auto b1 = SimplePoolManager::Get<B>();
    SimplePoolManager::Return(a1);
    SimplePoolManager::Return(b1);

    // Nobody listens yet.
    Platform::Engine::Application::NotifyLowMemory();
    // The idle object is still there, so the notice alone does nothing to the pools.
    EXPECT_EQ(SimplePoolManager::Find<A>()->InActiveCount(), 1u);

    auto holder = Platform::Engine::GameObject::Create("Pools");
    holder->AddComponent<SimplePoolAutoRelease>();
    // With the local pointer reset below, only the pool can keep the object alive, so an expired
    // weak pointer proves that it was let go.
    std::weak_ptr<A> weakA1 = a1;
    a1.reset();
    Platform::Engine::Application::NotifyLowMemory();
    EXPECT_EQ(SimplePoolManager::Find<A>()->InActiveCount(), 0u);
    EXPECT_EQ(SimplePoolManager::Find<B>()->InActiveCount(), 0u);
    EXPECT_TRUE(weakA1.expired()) << "the pool still holds a released idle object";
    // Taken objects stay recorded as taken.
    EXPECT_EQ(SimplePoolManager::Find<A>()->ActiveCount(), 1u);
    EXPECT_TRUE(SimplePoolManager::Find<A>()->IsUsed(a2->ID()));
    // The subscription outlives the component.
    Platform::Engine::GameObject::DestroyImmediate(holder);
    // Returned after the component is gone, so the object is idle and the next notice can release
    // it only if something still listens.
    SimplePoolManager::Return(a2);
    Platform::Engine::Application::NotifyLowMemory();
    EXPECT_EQ(SimplePoolManager::Find<A>()->Count(), 0u);
}
