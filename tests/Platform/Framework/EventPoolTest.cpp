// Event pool: next-frame versus immediate delivery, handler identity, changes during delivery.
#include "Platform/Framework/Event/EventPool.h"

#include <gtest/gtest.h>

using namespace Platform::Framework;

namespace {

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
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&seen, "record", [&seen](const Platform::Core::RefObject*, const GameEventArgs& e) {
                       seen.push_back(static_cast<const SceneLoaded&>(e).Name);
                   }));
    pool.Fire(nullptr, std::make_shared<SceneLoaded>("queued-1"));
    pool.Fire(nullptr, std::make_shared<SceneLoaded>("queued-2"));
    pool.FireNow(nullptr, SceneLoaded("now"));
    EXPECT_EQ(seen, (std::vector<std::string>{"now"}));
    pool.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"now", "queued-1", "queued-2"}));
    pool.Update();
    EXPECT_EQ(seen.size(), 3u);
}

TEST(EventPool, HandlersAreKnownByOwnerAndMethod)
{
    EventPool pool;
    int a = 0;
    auto make = [&a](const char* method) {
        return EventHandler(&a, method, [&a](const Platform::Core::RefObject*, const GameEventArgs&) { ++a; });
    };
    pool.Subscribe(1, make("onOpen"));
    EXPECT_TRUE(pool.Check(1, make("onOpen")));
    EXPECT_FALSE(pool.Check(1, make("onClose")));
    EXPECT_FALSE(pool.Check(2, make("onOpen")));
    EXPECT_THROW(pool.Subscribe(1, make("onOpen")), std::invalid_argument);
    pool.Unsubscribe(1, make("onOpen"));
    EXPECT_EQ(pool.Count(1), 0u);
    EXPECT_THROW(pool.Unsubscribe(1, make("onOpen")), std::invalid_argument);
}

TEST(EventPool, UnsubscribingDuringDeliveryIsSafe)
{
    EventPool pool;
    std::vector<int> calls;
    EventHandler second(&calls, "second", [&calls](const Platform::Core::RefObject*, const GameEventArgs&) {
        calls.push_back(2);
    });
    pool.Subscribe(FrameworkEventId::LoadSceneSuccess,
                   EventHandler(&calls, "first", [&](const Platform::Core::RefObject*, const GameEventArgs&) {
                       calls.push_back(1);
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

} // namespace
