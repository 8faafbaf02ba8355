// The game clock: the calendar value's arithmetic, the per-frame step (a stopped clock moves
// nothing; the month's end starts "NextMonth" once, from exactly 43188 minutes), and the step's
// order with its one event per frame.
#include "LifeEngineTestSupport.h"

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Life/LifeTime.h"

#include <unordered_set>

using namespace LifeEngineTests;
using HotfixGamePlay::Life::LifeTime;
using HotfixGamePlay::Life::TimeSpan;
using Platform::Core::EnvPtr;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// A TimeSpan is a year and a month that both count from 0, so month 11 is the last of a year and
// the value after {0, 11} is {1, 0}.
TEST(TimeSpanTest, CalendarArithmetic)
{
    struct Case
    {
        TimeSpan from;
        TimeSpan next;
    };
    for (const auto& c : {Case{{0, 11}, {1, 0}}, Case{{3, 4}, {3, 5}}, Case{{0, 0}, {0, 1}}, Case{{9, 10}, {9, 11}}}) {
        const TimeSpan before = c.from;
        EXPECT_EQ(c.from.Next(), c.next) << c.from.Year << "-" << c.from.Month;
        EXPECT_EQ(c.from, before) << "Next leaves the value as it was";
    }
    // The difference is counted in whole months: {2, 3} is 2 * 12 + 3 = 27 and {1, 11} is 12 + 11
    // = 23, which gives 4, or -4 the other way round.
    EXPECT_EQ((TimeSpan{2, 3} - TimeSpan{1, 11}), 4);
    EXPECT_EQ((TimeSpan{1, 11} - TimeSpan{2, 3}), -4);
    EXPECT_EQ((TimeSpan{2, 3}).TotalMonth(), 27);
    // The same two numbers swapped are another month, 27 against 38.
    EXPECT_NE((TimeSpan{2, 3}), (TimeSpan{3, 2}));
    // The hash is that of the month total, so equal values hash alike, as an unordered container
    // needs.
    EXPECT_EQ(std::hash<TimeSpan>{}(TimeSpan{2, 3}), std::hash<int32_t>{}(27));
    // The repeated {0, 1} is stored once, while {1, 0} is month 12 and stays a separate entry.
    std::unordered_set<TimeSpan> months{{0, 1}, {0, 1}, {1, 0}};
    EXPECT_EQ(months.size(), 2u);
}

TEST(LifeTimeTest, StartsStoppedAtTheFirstMonthAndResets)
{
    LifeTime clock;
    EXPECT_TRUE(clock.Stopped());
    // Game minutes added by one Update of a running clock; the cases further down count on this
    // 12.
    EXPECT_EQ(clock.TimeSpeed(), 12);
    EXPECT_EQ(clock.Time(), (TimeSpan{0, 0}));
    // The text shows year and month counted from 1, so {0, 0} reads as year 1, month 1, and {4, 7}
    // below as year 5, month 8.
    EXPECT_EQ(clock.timeStr(), "1年 1月");
    clock.Reset({4, 7}, 300);
    clock.SetStopped(false);
    EXPECT_EQ(clock.timeStr(), "5年 8月");
    EXPECT_FALSE(clock.Stopped()) << "Reset(cur, min) keeps the pause flag";
    clock.NextMonth();
    EXPECT_EQ(clock.Time(), (TimeSpan{4, 8}));
    EXPECT_EQ(clock.minutes, 300) << "NextMonth leaves the minutes alone";
    // Without arguments, Reset also stops the clock again, unlike the form above that takes a
    // month and minutes.
    clock.Reset();
    EXPECT_EQ(clock.Time(), (TimeSpan{0, 0}));
    EXPECT_EQ(clock.minutes, 0);
    EXPECT_TRUE(clock.Stopped());
}

// Forms that keep the game still hold the clock: a hold stops a running clock and runs it again
// when it ends; a pause that was there before a hold is the player's and outlasts it.
TEST(LifeTimeTest, HoldsStopARunningClockAndEndOnlyTheirOwnStop)
{
    struct Case
    {
        const char* name;
        bool pausedBefore;
        // Holds taken in order, then ended in this order (indexes into the holds).
        int holds;
        std::vector<int> endOrder;
        // What PausedByPlayer must report while the holds last: a hold stops the clock without
        // counting as the player's pause.
        bool pausedByPlayerWhileHeld;
    };
    for (const auto& c :
         {Case{"one hold on a running clock", false, 1, {0}, false},
          Case{"one hold on the player's pause", true, 1, {0}, true},
          Case{"nested, inner first", false, 2, {1, 0}, false}, Case{"nested, outer first", false, 2, {0, 1}, false}}) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<LifeTime>();
        clock->SetStopped(c.pausedBefore);
        std::vector<LifeTime::Hold> holds;
        for (int i = 0; i < c.holds; ++i) {
            holds.push_back(clock->HoldStill());
        }
        EXPECT_TRUE(clock->Stopped());
        EXPECT_EQ(clock->Holds(), c.holds);
        EXPECT_EQ(clock->PausedByPlayer(), c.pausedByPlayerWhileHeld);
        for (size_t k = 0; k < c.endOrder.size(); ++k) {
            holds[static_cast<size_t>(c.endOrder[k])].reset();
            // k counts from 0, so k + 1 holds have ended here; with two holds, the first end
            // leaves 1.
            EXPECT_EQ(clock->Holds(), c.holds - static_cast<int>(k) - 1);
        }
        // With the last hold gone, the clock returns to its state before the first one, whichever
        // order they ended in.
        EXPECT_EQ(clock->Stopped(), c.pausedBefore) << "every hold ended";
        EXPECT_EQ(clock->PausedByPlayer(), c.pausedBefore);
    }

    // A reset (a game's end) forgets the holds: ending one afterwards leaves the clock alone.
    auto clock = std::make_shared<LifeTime>();
    // A new clock starts stopped, so it is set running first; otherwise the pause found after
    // Reset would prove nothing.
    clock->SetStopped(false);
    auto hold = clock->HoldStill();
    clock->Reset();
    EXPECT_EQ(clock->Holds(), 0);
    EXPECT_TRUE(clock->PausedByPlayer());
    // The hold outlived the Reset that forgot it, so its end must neither take the count to -1 nor
    // start the clock.
    hold.reset();
    EXPECT_TRUE(clock->Stopped());
    EXPECT_EQ(clock->Holds(), 0);
}

// "NextMonth" as the test sees it: counts its calls.
class CountingNextMonth : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string, ObjectListPtr, EnvPtr) override
    {
        ++Calls;
        return Task<Object>::FromResult(Object());
    }
    int Calls = 0;
};

class ClockStepTest : public LifeEngineTest
{
protected:
    void SetUp() override
    {
        LifeEngineTest::SetUp();
        Counter = std::make_shared<CountingNextMonth>();
        // Registered after the base SetUp, so that the counter is what answers "NextMonth" when a
        // test runs the clock.
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("NextMonth", Counter);
    }
    std::shared_ptr<CountingNextMonth> Counter;
};

TEST_F(ClockStepTest, TheMonthEndStartsFromExactly43188Minutes)
{
    auto engine = NewGame();
    auto clock = engine->lifeTime();
    struct Case
    {
        int32_t from;
        int32_t after;
        int calls;
    };
    // A step adds 12 and the month ends at 43200: 43188 lands on it exactly and leaves 0, 43187
    // stops one short at 43199, and 43199 reaches 43211 and carries 11 into the next month.
    for (const auto& c : {Case{43188, 0, 1}, Case{43187, 43199, 0}, Case{43199, 11, 1}, Case{0, 12, 0}}) {
        Counter->Calls = 0;
        // Passing the clock's own month back changes the minutes alone, and the clock keeps
        // running.
        clock->Reset(clock->Time(), c.from);
        clock->Update();
        EXPECT_EQ(clock->minutes, c.after) << "from " << c.from;
        EXPECT_EQ(Counter->Calls, c.calls) << "from " << c.from;
        EXPECT_EQ(clock->Time(), (TimeSpan{0, 0})) << "the calendar waits for the month-end answer";
    }
}

TEST_F(ClockStepTest, AStoppedClockMovesNothing)
{
    auto engine = NewGame();
    auto clock = engine->lifeTime();
    auto life = engine->lifeData();
    life->forecastedEvent().push_back({0, nullptr});
    // Read after the push, so the count includes the event added here besides those the new game
    // may have queued.
    const size_t queued = life->forecastedEvent().size();
    const auto recruitTick = engine->lifeRecruit()->updateTick;
    const auto lifeTick = life->CheckForecastTick();
    clock->SetStopped(true);
    // One running step from 43188 would end the month, so a stopped clock that still moved would
    // show in both the minutes and the call count. Reset with arguments keeps the pause set just
    // before.
    clock->Reset(clock->Time(), 43188);
    for (int i = 0; i < 5; ++i) {
        clock->Update();
    }
    EXPECT_EQ(clock->minutes, 43188);
    EXPECT_EQ(Counter->Calls, 0);
    EXPECT_EQ(engine->lifeRecruit()->updateTick, recruitTick);
    EXPECT_EQ(life->CheckForecastTick(), lifeTick);
    EXPECT_EQ(life->forecastedEvent().size(), queued) << "no forecast event starts";

    // Running, every part takes its step, and the queued event starts.
    clock->SetStopped(false);
    clock->Update();
    EXPECT_EQ(engine->lifeRecruit()->updateTick, recruitTick + 1);
    EXPECT_EQ(life->CheckForecastTick(), lifeTick + 1);
    EXPECT_EQ(life->forecastedEvent().size(), queued - 1);
}

TEST_F(ClockStepTest, AtMostOneEventStartsPerFrame)
{
    auto engine = NewGame();
    auto clock = engine->lifeTime();
    auto life = engine->lifeData();
    // A new game may have queued events of its own; clearing them makes the counts below exact, 3
    // to 2 to 1.
    life->forecastedEvent().clear();
    for (int i = 0; i < 3; ++i) {
        life->forecastedEvent().push_back({0, nullptr});
    }
    clock->Update();
    EXPECT_EQ(life->forecastedEvent().size(), 2u);
    clock->Update();
    EXPECT_EQ(life->forecastedEvent().size(), 1u);
}

TEST_F(ClockStepTest, TheEngineRunsTheClockEveryFrame)
{
    auto engine = NewGame();
    const int32_t before = engine->lifeTime()->minutes;
    Frames(10);
    // Ten frames of 12 minutes make 120. The test never calls Update itself, and the sum holds as
    // long as the new game starts more than 120 minutes before the month's end.
    EXPECT_EQ(engine->lifeTime()->minutes, before + 120);
}

} // namespace
