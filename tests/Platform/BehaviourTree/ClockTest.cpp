// The behaviour-tree clock and blackboard on a clock driven by hand.
#include "Platform/BehaviourTree/Clock.h"
#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::BehaviourTree;
using Platform::Core::Object;
using Platform::Core::ScriptedRandom;

namespace {

TEST(BehaviourTreeClock, RepeatCountsAndRemoval)
{
    struct Case
    {
        int Repeat;
        int Updates;
        int Expected;
    };
    // 0 fires once, n fires n + 1 times, -1 until removed.
    for (const Case c : {Case{0, 5, 1}, Case{2, 10, 3}, Case{-1, 7, 7}}) {
        Clock clock;
        int fired = 0;
        const TimerId id = clock.AddTimer(1.0, 0.0, c.Repeat, [&] { ++fired; });
        for (int i = 0; i < c.Updates; ++i) {
            clock.Update(1.0);
        }
        EXPECT_EQ(fired, c.Expected) << "repeat " << c.Repeat;
        EXPECT_EQ(clock.HasTimer(id), c.Repeat == -1);
        if (c.Repeat == -1) {
            EXPECT_TRUE(clock.RemoveTimer(id));
            clock.Update(1.0);
            EXPECT_EQ(fired, c.Expected);
            EXPECT_FALSE(clock.RemoveTimer(id));
        }
    }
}

TEST(BehaviourTreeClock, FiresWhenDueInDueOrderAtMostOncePerUpdate)
{
    Clock clock;
    std::vector<std::string> log;
    clock.AddTimer(0.5, 0.0, 0, [&] { log.push_back("late"); });
    clock.AddTimer(0.25, 0.0, 0, [&] { log.push_back("early"); });
    clock.AddTimer(0.25, 0.0, 0, [&] { log.push_back("early2"); });
    clock.Update(0.2);
    EXPECT_TRUE(log.empty());
    clock.Update(0.4); // 0.6: all three are due, earliest first, ties in order added
    EXPECT_EQ(log, (std::vector<std::string>{"early", "early2", "late"}));

    // A long step does not replay missed firings.
    int ticks = 0;
    clock.AddTimer(0.1, 0.0, -1, [&] { ++ticks; });
    clock.Update(10.0);
    EXPECT_EQ(ticks, 1);
    clock.Update(0.05);
    EXPECT_EQ(ticks, 1);
    clock.Update(0.05);
    EXPECT_EQ(ticks, 2);
}

TEST(BehaviourTreeClock, VarianceDrawsAroundTheInterval)
{
    auto random = std::make_shared<ScriptedRandom>();
    Clock clock(random);
    // u = 0 gives interval - variance / 2, u = 1 interval + variance / 2; never below 0.
    random->QueueFloat(0.0f).QueueFloat(1.0f).QueueFloat(0.0f);
    int fired = 0;
    clock.AddTimer(1.0, 0.5, 1, [&] { ++fired; }); // first wait 0.75, then 1.25
    clock.Update(0.7);
    EXPECT_EQ(fired, 0);
    clock.Update(0.05);
    EXPECT_EQ(fired, 1);
    clock.Update(1.2);
    EXPECT_EQ(fired, 1);
    clock.Update(0.05);
    EXPECT_EQ(fired, 2);
    EXPECT_DOUBLE_EQ(clock.DrawWait(0.125, 0.5), 0.0);
    EXPECT_EQ(random->PendingFloats(), 0u);
}

TEST(BehaviourTreeClock, ChangesDuringAnUpdateFollowTheDispatchRule)
{
    Clock clock;
    std::vector<std::string> log;
    TimerId second = 0;
    clock.AddTimer(0.0, 0.0, 0, [&] {
        log.push_back("first");
        clock.RemoveTimer(second);                                    // due too: not called
        clock.AddTimer(0.0, 0.0, 0, [&] { log.push_back("added"); }); // from the next update
        throw std::runtime_error("first fails");                      // logged; the rest go on
    });
    second = clock.AddTimer(0.0, 0.0, 0, [&] { log.push_back("second"); });
    clock.AddTimer(0.0, 0.0, 0, [&] { log.push_back("third"); });
    Platform::Core::LogCapture capture;
    clock.Update(0.0);
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "first fails"));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    clock.Update(0.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added"}));
    EXPECT_EQ(clock.TimerCount(), 0u);
}

TEST(BehaviourTreeClock, EndOfFrameCallbacksRunOnce)
{
    Clock clock;
    std::vector<std::string> log;
    clock.AddEndOfFrame([&] {
        log.push_back("a");
        clock.AddEndOfFrame([&] { log.push_back("next"); });
    });
    const TimerId removed = clock.AddEndOfFrame([&] { log.push_back("removed"); });
    EXPECT_TRUE(clock.RemoveEndOfFrame(removed));
    clock.Update(1.0);
    EXPECT_TRUE(log.empty());
    clock.RunEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    clock.RunEndOfFrame();
    clock.RunEndOfFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "next"}));
}

TEST(BehaviourTreeClock, RefusesBadTimers)
{
    Clock clock;
    EXPECT_THROW(clock.AddTimer(-1.0, 0.0, 0, [] {}), std::invalid_argument);
    EXPECT_THROW(clock.AddTimer(1.0, -0.1, 0, [] {}), std::invalid_argument);
    EXPECT_THROW(clock.AddTimer(1.0, 0.0, -2, [] {}), std::invalid_argument);
    EXPECT_THROW(clock.AddTimer(std::numeric_limits<double>::infinity(), 0.0, 0, [] {}), std::invalid_argument);
}

TEST(BehaviourTreeBlackboard, ValuesAndObserversHeardAtTheNextUpdate)
{
    Clock clock;
    auto board = Blackboard::Create(clock);
    std::vector<std::string> heard;
    const auto id = board->AddObserver("hp", [&](Blackboard::Change change, const Object& value) {
        const char* names[] = {"add", "remove", "modify"};
        heard.push_back(std::string(names[static_cast<int>(change)]) + ":" + value.DebugString());
    });
    board->Set("hp", Object(20));
    board->Set("hp", Object(20)); // the same value: no change
    board->Set("hp", Object(19));
    board->Set("other", Object("x")); // nobody listens
    EXPECT_TRUE(heard.empty()) << "observers must not run inside Set";
    EXPECT_EQ(board->Get("hp"), Object(19));
    EXPECT_TRUE(board->Get("missing").IsNull());
    clock.Update(0.0);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].rfind("add:", 0), 0u);
    EXPECT_EQ(heard[1].rfind("modify:", 0), 0u);

    board->Unset("hp");
    board->Unset("hp"); // not set any more: nothing
    EXPECT_FALSE(board->IsSet("hp"));
    clock.Update(0.0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].rfind("remove:", 0), 0u);

    EXPECT_TRUE(board->RemoveObserver(id));
    board->Set("hp", Object(1));
    clock.Update(0.0);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(BehaviourTreeBlackboard, RebindingMovesPendingNotifications)
{
    Clock first;
    Clock second;
    auto board = Blackboard::Create(first);
    int heard = 0;
    board->AddObserver("k", [&](Blackboard::Change, const Object&) { ++heard; });
    board->Set("k", Object(true));
    board->SetClock(second);
    first.Update(0.0);
    EXPECT_EQ(heard, 0);
    second.Update(0.0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(first.TimerCount(), 0u);
}

} // namespace

namespace {

TEST(BehaviourTreeSharedClock, TicksWithTheEngineFrame)
{
    using Platform::Engine::Engine;
    Engine::Shutdown();
    Engine::Start();
    SharedClock::AttachToEngine();
    SharedClock::AttachToEngine(); // a second attach replaces the hooks: one tick per frame
    auto& clock = SharedClock::Instance();
    const double before = clock.elapsed();
    std::vector<std::string> log;
    clock.AddTimer(0.0, 0.0, 0, [&] { log.push_back("timer"); });
    clock.AddEndOfFrame([&] { log.push_back("end"); });
    Engine::StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "end"}));
    EXPECT_NEAR(clock.elapsed() - before, Platform::Engine::Time::kFixedFrameSeconds, 1e-9);
    SharedClock::DetachFromEngine();
    Engine::StepFrame();
    EXPECT_NEAR(clock.elapsed() - before, Platform::Engine::Time::kFixedFrameSeconds, 1e-9);
    Engine::Shutdown();
}

} // namespace
