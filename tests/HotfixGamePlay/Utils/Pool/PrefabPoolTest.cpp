// Template pools: the root under "PrefabPool", taking and returning instances (active and taken,
// or inactive and idle under the root), the asynchronous take, the per-argument pools, recycling,
// clearing, and instances destroyed behind the pool's back.
#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "PrefabTestSupport.h"

#include <gtest/gtest.h>

using namespace HotfixGamePlay::Utils;
using namespace PrefabTests;
using Platform::Core::Object;
using Platform::Engine::GameObject;
using Platform::Engine::IsAlive;

namespace {

// Gives every test a live "PrefabPool" object, which a pool needs before it can make its own root.
class PrefabPoolTest : public PrefabTest
{
protected:
    void SetUp() override
    {
        // The base set-up restarts the engine, so it must run before the holder is created in the
        // new scene.
        PrefabTest::SetUp();
        m_Holder = GameObject::Create("PrefabPool");
    }
    // Kept so that tests can compare a root's parent with it, or destroy it to take the pools'
    // anchor away.
    std::shared_ptr<GameObject> m_Holder;
};

// Both halves are needed: a taken instance also sits under the root, so only its own active flag
// tells it from an idle one.
template <typename T> bool IsIdleUnder(const std::shared_ptr<T>& instance, const std::shared_ptr<GameObject>& root)
{
    return instance->gameObject()->parent() == root && !instance->gameObject()->activeSelf();
}

} // namespace

TEST_F(PrefabPoolTest, TheRootIsMadeUnderThePrefabPoolObjectOrSetByTheCaller)
{
    PrefabPool<Arrow> pool;
    auto root = pool.Root();
    // The root's name is the class name followed by "Pool".
    EXPECT_EQ(root->name(), "ArrowPool");
    EXPECT_EQ(root->parent(), m_Holder);
    // Asking again gives the same object, not a second root.
    EXPECT_EQ(pool.Root(), root);

    PrefabPool<Arrow> own;
    auto mine = GameObject::Create("Mine");
    // Set before the first take, so the pool uses this object as its root and new instances go
    // straight under it.
    own.SetTransform(mine);
    auto arrow = own.Get();
    EXPECT_EQ(arrow->gameObject()->parent(), mine);
}

TEST_F(PrefabPoolTest, WithoutThePrefabPoolObjectTheRootCannotBeMade)
{
    // Destroyed at once, without a frame, so the pool already finds no holder on the next line.
    GameObject::DestroyImmediate(m_Holder);
    PrefabPool<Arrow> pool;
    // The missing holder is a std::logic_error, while a template that cannot be instantiated is a
    // std::runtime_error. A take needs the root and so fails the same way.
    EXPECT_THROW(pool.Root(), std::logic_error);
    EXPECT_THROW(pool.Get(), std::logic_error);
}

TEST_F(PrefabPoolTest, TakenInstancesAreActiveAndReturnedOnesIdleUnderTheRoot)
{
    PrefabPool<Arrow> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // Taking does not move an instance elsewhere: it stays under the root until the caller gives
    // it another parent.
    EXPECT_EQ(a->gameObject()->parent(), pool.Root());
    EXPECT_EQ(pool.UsedCount(), 2u);

    pool.Return(a);
    EXPECT_TRUE(IsIdleUnder(a, pool.Root()));
    EXPECT_TRUE(pool.IsUnused(a));
    EXPECT_FALSE(pool.IsUsed(a));
    // The second return does not reach the engine pool: one take gets `a`, the next a new one.
    pool.Return(a);
    EXPECT_EQ(pool.UnusedCount(), 1u);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The only idle instance was just taken and `b` is still out, so this take has to make a new
    // one.
    auto c = pool.Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.UsedCount(), 3u);
    EXPECT_EQ(pool.UnusedCount(), 0u);
}

TEST_F(PrefabPoolTest, GetAsyncMakesOneInstanceTakenAndActiveAndReusesItAfterReturn)
{
    AddResourceComponent();
    PrefabPool<Arrow> pool;
    auto task = pool.GetAsync();
    // With no idle instance the take must load first, so it cannot be complete before a frame has
    // run.
    EXPECT_FALSE(task.IsCompleted());
    StepUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsSucceeded());
    auto a = task.Result();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->parent(), pool.Root());
    EXPECT_TRUE(pool.IsUsed(a));
    EXPECT_EQ(pool.UsedCount(), 1u);
    EXPECT_EQ(pool.UnusedCount(), 0u);
    // The pool must end with exactly one object in the scene; a load that made a spare one, or
    // left one idle, would show in these counts.
    EXPECT_EQ(pool.Root()->childCount(), 1u);

    pool.Return(a);
    auto again = pool.GetAsync();
    // An idle instance is handed out at once.
    ASSERT_TRUE(again.IsSucceeded());
    EXPECT_EQ(again.Result(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.Root()->childCount(), 1u);
}

// The loader gives null for a missing template, and the pool turns that into an exception. A
// caller of a successful take therefore never has to test for null here.
TEST_F(PrefabPoolTest, AnInstanceThatCannotBeMadeFailsTheTake)
{
    AddResourceComponent();
    PrefabPool<Ghost> pool;
    try {
        (void)pool.Get();
        ADD_FAILURE() << "the take succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Create From Prefab Failed.");
    }
    auto task = pool.GetAsync();
    StepUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsFaulted());
    try {
        (void)task.Result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Create From Prefab Failed.");
    }
    // Neither failed take may leave a record behind, or the counts would include instances that do
    // not exist.
    EXPECT_EQ(pool.UsedCount(), 0u);
    EXPECT_EQ(pool.UnusedCount(), 0u);

    PrefabPool<MapView, int64_t> maps;
    // "Maps/09/Map" has no template, so the form with an argument fails in the same manner.
    EXPECT_THROW(maps.Get(9), std::runtime_error);
}

TEST_F(PrefabPoolTest, RecycleUsedReturnsEveryTakenInstance)
{
    PrefabPool<Arrow> pool;
    std::vector<std::shared_ptr<Arrow>> taken;
    for (int i = 0; i < 4; ++i) {
        taken.push_back(pool.Get());
    }
    // One instance goes back by hand first, so the recycling meets a mix of three taken and one
    // idle.
    pool.Return(taken[1]);
    pool.RecycleUsed();
    EXPECT_EQ(pool.UsedCount(), 0u);
    EXPECT_EQ(pool.UnusedCount(), 4u);
    for (const auto& a : taken) {
        EXPECT_TRUE(IsIdleUnder(a, pool.Root()));
    }
    // Each went back once: four takes give four different instances, and then a new one.
    std::set<std::shared_ptr<Arrow>> again;
    for (int i = 0; i < 4; ++i) {
        again.insert(pool.Get());
    }
    // The sets compare pointers and ignore order. Had taken[1] gone back twice, four takes would
    // have repeated it and this set would hold only three.
    EXPECT_EQ(again, std::set<std::shared_ptr<Arrow>>(taken.begin(), taken.end()));
    EXPECT_EQ(again.count(pool.Get()), 0u);
}

TEST_F(PrefabPoolTest, ClearDestroysTheIdleInstancesAndLeavesAUsablePool)
{
    PrefabPool<Arrow> pool;
    auto a = pool.Get();
    auto b = pool.Get();
    pool.Return(b);
    // At this point `a` is taken and `b` is idle.
    pool.Clear();
    EXPECT_EQ(pool.UsedCount(), 0u);
    EXPECT_EQ(pool.UnusedCount(), 0u);
    Platform::Engine::Engine::StepFrame();
    // Clearing destroys the taken instance as well as the idle one, so callers must not use what
    // they still hold. Destroying the pool object itself is different: it leaves taken instances
    // alive.
    EXPECT_FALSE(IsAlive(a));
    EXPECT_FALSE(IsAlive(b));
    EXPECT_EQ(pool.Root()->childCount(), 0u) << "cleared instances stay in the scene";

    auto c = pool.Get();
    EXPECT_TRUE(IsAlive(c));
    EXPECT_EQ(pool.UsedCount(), 1u);
}

TEST_F(PrefabPoolTest, DestroyingThePoolDestroysItsIdleInstances)
{
    std::shared_ptr<Arrow> idle, taken;
    {
        PrefabPool<Arrow> pool;
        idle = pool.Get();
        taken = pool.Get();
        pool.Return(idle);
    }
    // The checks wait for a frame so that deferred destruction is done.
    Platform::Engine::Engine::StepFrame();
    EXPECT_FALSE(IsAlive(idle));
    // Whoever took this instance now owns its fate, because no pool is left to take it back.
    EXPECT_TRUE(IsAlive(taken));
}

TEST_F(PrefabPoolTest, IdleInstancesDestroyedWithTheirRootAreNotHandedOut)
{
    PrefabPool<Arrow> pool;
    auto a = pool.Get();
    pool.Return(a);
    // The idle instance is a child of the root and dies with it, without any call to the pool. The
    // pool still has its record and must notice on the next take.
    GameObject::DestroyImmediate(pool.Root());
    ASSERT_FALSE(IsAlive(a));
    auto fresh = pool.Get();
    ASSERT_TRUE(IsAlive(fresh));
    EXPECT_NE(fresh, a);
    // The old root is gone too, so the take must make a new one, again under the holder.
    EXPECT_EQ(fresh->gameObject()->parent(), pool.Root());
    EXPECT_EQ(pool.Root()->parent(), m_Holder);
    EXPECT_EQ(pool.UsedCount(), 1u);
    // The dead instance must not be counted as taken in place of the new one.
    EXPECT_FALSE(pool.IsUsed(a));
}

// Idle instances are kept apart by argument, because a MapView made for 3 would be wrong for a
// caller asking for 4.
TEST_F(PrefabPoolTest, EachArgumentKeepsItsOwnIdleInstances)
{
    PrefabPool<MapView, int64_t> pool;
    auto three = pool.Get(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Number, 3);
    EXPECT_EQ(pool.Root()->name(), "MapViewPool");
    // The argument is passed again on return, since it selects the pool the instance goes back to.
    pool.Return(three, 3);
    EXPECT_TRUE(IsIdleUnder(three, pool.Root()));
    EXPECT_TRUE(pool.IsUnused(three, 3));
    EXPECT_FALSE(pool.IsUsed(three, 3));

    auto four = pool.Get(4);
    EXPECT_NE(four, three);
    EXPECT_EQ(four->Number, 4);
    EXPECT_EQ(pool.Get(3), three);
    EXPECT_TRUE(three->gameObject()->activeSelf());
    // One inner pool for each distinct argument: 3 and 4 give 2, however many takes were made.
    EXPECT_EQ(pool.PoolCount(), 2u);

    // Returning twice keeps the pair idle once.
    pool.Return(four, 4);
    pool.Return(four, 4);
    EXPECT_EQ(pool.Get(4), four);
    EXPECT_NE(pool.Get(4), four);
}

TEST_F(PrefabPoolTest, ArgumentPoolsRecycleClearAndForgetTheirPools)
{
    PrefabPool<MapView, int64_t> pool;
    auto a = pool.Get(3);
    auto b = pool.Get(3);
    auto c = pool.Get(4);
    pool.RecycleUsed();
    EXPECT_EQ(pool.UsedCount(), 0u);
    // The count adds up all arguments: two instances of 3 and one of 4.
    EXPECT_EQ(pool.UnusedCount(), 3u);
    for (const auto& m : {a, b, c}) {
        EXPECT_TRUE(IsIdleUnder(m, pool.Root()));
    }
    // Argument 4 has a single idle instance, so the expected one is certain. For 3 there would be
    // two candidates.
    EXPECT_EQ(pool.Get(4), c);

    pool.Clear();
    // Clearing drops the inner pools themselves, not just their contents; the next take makes one
    // again.
    EXPECT_EQ(pool.PoolCount(), 0u);
    EXPECT_EQ(pool.UnusedCount(), 0u);
    Platform::Engine::Engine::StepFrame();
    EXPECT_FALSE(IsAlive(a));
    // `c` was taken when the pool was cleared, and it is destroyed like the idle ones.
    EXPECT_FALSE(IsAlive(c));
    auto d = pool.Get(3);
    EXPECT_TRUE(IsAlive(d));
    EXPECT_EQ(pool.PoolCount(), 1u);
}

TEST_F(PrefabPoolTest, ArgumentGetAsyncAndObjectArguments)
{
    AddResourceComponent();
    PrefabPool<MapView, int64_t> pool;
    auto task = pool.GetAsync(4);
    StepUntil([&] { return task.IsCompleted(); });
    ASSERT_TRUE(task.IsSucceeded());
    auto four = task.Result();
    EXPECT_EQ(four->Number, 4);
    EXPECT_TRUE(pool.IsUsed(four, 4));
    EXPECT_TRUE(four->gameObject()->activeSelf());
    pool.Return(four, 4);
    auto other = pool.GetAsync(3);
    EXPECT_FALSE(other.IsCompleted()) << "an idle instance of 4 was handed to a take of 3";
    StepUntil([&] { return other.IsCompleted(); });
    ASSERT_TRUE(other.IsSucceeded());
    EXPECT_EQ(other.Result()->Number, 3);

    PrefabPool<PlaceView, Object> places;
    auto town = places.Get(Object("Town"));
    // Each call builds its own Object, so the pools must be found by the argument's value and not
    // by its identity.
    places.Return(town, Object("Town"));
    EXPECT_EQ(places.Get(Object("Town")), town);
}
