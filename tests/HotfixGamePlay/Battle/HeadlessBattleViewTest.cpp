// The battle view's headless stand-in in a running game: a watched battle is fought without the
// view, with the view's answer, reward, clock and recovery; battles still come one at a time; a
// battle given up on or cleared pays nothing; without the stand-in the view is back.
#include "BattleCommandTestSupport.h"

#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Battle/HeadlessBattleView.h"

using namespace BattleCommandTests;
using HotfixGamePlay::Battle::ConsoleBattleViewQueue;
using HotfixGamePlay::Battle::HeadlessBattleView;
using HotfixGamePlay::Life::SubPropertyType;
using Platform::Core::MakeList;

namespace {

class HeadlessBattleViewTest : public BattleCommandTest
{
protected:
    void SetUp() override
    {
        BattleCommandTest::SetUp();
        HeadlessBattleView::Install();
    }
    void TearDown() override
    {
        HeadlessBattleView::Uninstall();
        BattleCommandTest::TearDown();
    }
    int32_t Hp(const RecruitCharacterPtr& fighter) const
    {
        return fighter->LifeData->property->GetProperty(SubPropertyType::HitPoint)->value();
    }
};

TEST_F(HeadlessBattleViewTest, AWatchedBattleIsFoughtWithoutTheViewAsTheViewWouldFightIt)
{
    struct Case
    {
        const char* name;
        // Of a cap of 50.
        int hitPoints;
        bool autoRecovery;
        bool clockRunning;
        int32_t result;
        const char* paid;
        int32_t hpAfter;
    };
    const Case cases[] = {
        {"won, the clock running", 50, false, true, 0, "reward", 50},
        {"lost from the start: raised to 1", 0, false, false, 1, "punishment", 1},
        {"lost with full recovery asked", 0, true, true, 1, "punishment", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCommand::Calls.clear();
        BattleViewStandIn::Given.clear();
        const auto fighter = Hire("镖师", 50, 10, 3);
        fighter->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(c.hitPoints);
        const auto team = Team("甲队", {fighter}, true, true);
        auto clock = Engine()->lifeTime();
        clock->SetStopped(!c.clockRunning);
        auto task = Battle(c.autoRecovery ? MakeList(kRuleOneEnemy, true) : MakeList(kRuleOneEnemy),
                           BattleEnv({fighter}, team));
        Frames(2);
        if (!task.IsCompleted()) {
            // The clock stands while the battle lasts, as under the view.
            EXPECT_TRUE(clock->Stopped());
        }
        RunUntilDone(task, 2400);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(ResultOf(task), c.result);
        EXPECT_FALSE(ViewOpen());
        EXPECT_TRUE(BattleViewStandIn::Given.empty());
        EXPECT_EQ(clock->Stopped(), !c.clockRunning);
        // Paid once, with the set-up as the whole environment, as the view pays it.
        ASSERT_EQ(RecordCommand::Calls.size(), 1u);
        EXPECT_EQ(RecordCommand::Calls[0].label, c.paid);
        ASSERT_TRUE(RecordCommand::Calls[0].env);
        EXPECT_TRUE(RecordCommand::Calls[0].env->Get("battleConfig").As<BattleStartConfig>());
        EXPECT_TRUE(RecordCommand::Calls[0].env->Get("exploreTeam").IsNull());
        EXPECT_EQ(Hp(fighter), c.hpAfter);
    }
}

TEST_F(HeadlessBattleViewTest, BattlesComeOneAtATimeAndABattleGivenUpOnPaysNothing)
{
    const auto fighter = Hire("镖师", 50, 10, 3);
    auto first = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, nullptr));
    auto second = Battle(MakeList(kRuleNoEnemy), BattleEnv({fighter}, nullptr));
    Frames(2);
    // The second, which would be won at once, waits for the first.
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_EQ(ConsoleBattleViewQueue::PendingCount(), 1u);
    RunUntilDone(first, 2400);
    ASSERT_TRUE(first.IsCompleted());
    RunUntilDone(second, 60);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(ResultOf(first), 0);
    EXPECT_EQ(ResultOf(second), 0);
    EXPECT_EQ(RecordCommand::Count("reward"), 2u);

    // A game's end clears the queue: the battle under way is stopped, answers 3 and never pays.
    RecordCommand::Calls.clear();
    auto cleared = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, nullptr));
    Frames(2);
    ASSERT_FALSE(cleared.IsCompleted());
    ConsoleBattleViewQueue::Clear();
    Frames(2);
    ASSERT_TRUE(cleared.IsCompleted());
    EXPECT_EQ(ResultOf(cleared), 3);
    Frames(600);
    EXPECT_TRUE(RecordCommand::Calls.empty());
}

TEST_F(HeadlessBattleViewTest, WithoutTheStandInTheViewIsOpenedAgain)
{
    HeadlessBattleView::Uninstall();
    EXPECT_FALSE(ConsoleBattleViewQueue::HasViewStandIn());
    const auto fighter = Hire("镖师", 50, 10, 3);
    auto task = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, nullptr));
    Frames(3);
    ASSERT_TRUE(View());
    ASSERT_EQ(BattleViewStandIn::Given.size(), 1u);
    View()->Finish(1);
    Frames(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(ResultOf(task), 1);
}

} // namespace
