// "ConsoleBattle" in a running game: background battles of teams nobody watches (their state, pace,
// reward and punishment, the time limit, two at once), battles in the battle view (the set-up it
// is given, its answer, a second battle waiting for the first), the set-up's fighters and the
// command's failures; and "RealTimeBattle".
#include "BattleCommandTestSupport.h"

#include "HotfixGamePlay/Battle/ConsoleBattle.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"

using namespace BattleCommandTests;
using HotfixGamePlay::Battle::BattleState;
using HotfixGamePlay::Battle::ConsoleBattle;
using HotfixGamePlay::Battle::ConsoleBattleViewQueue;
using Platform::Core::MakeList;

namespace {

class ConsoleBattleTest : public BattleCommandTest
{
};

TEST_F(ConsoleBattleTest, ANonInteractiveTeamFightsOutOfSightAndPaysItsRewardOrPunishment)
{
    struct Case
    {
        const char* name;
        int ownHitPoints;
        int rule;
        bool isAI;
        int32_t result;
        const char* paid;
        int32_t closeTimeout;
    };
    const Case cases[] = {
        {"won after three strikes", 50, kRuleOneEnemy, true, 0, "reward", 3000},
        {"lost: the own side is down from the start", 0, kRuleOneEnemy, false, 1, "punishment", 0},
        {"nobody to fight: won at once", 50, kRuleNoEnemy, true, 0, "reward", 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordCommand::Calls.clear();
        const auto fighter = Hire("镖师", c.ownHitPoints, 10, 3);
        const auto team = Team("甲队", {fighter}, c.isAI, false);
        const auto env = BattleEnv({fighter}, team);
        auto task = Battle(MakeList(c.rule), env);
        if (!task.IsCompleted()) {
            EXPECT_EQ(team->curState, TeamState::Attack);
        }
        int frames = 0;
        while (!task.IsCompleted() && frames < 600) {
            Frames(1);
            ++frames;
            if (!task.IsCompleted()) {
                ASSERT_EQ(team->curState, TeamState::Attack) << "frame " << frames;
            }
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(ResultOf(task), c.result);
        EXPECT_EQ(team->curState, TeamState::Moving);
        EXPECT_FALSE(ViewOpen());
        EXPECT_TRUE(BattleViewStandIn::Given.empty());
        // Paid once, against the command's environment taken after the battle plus the set-up.
        ASSERT_EQ(RecordCommand::Calls.size(), 1u);
        EXPECT_EQ(RecordCommand::Calls[0].label, c.paid);
        const auto& paidEnv = RecordCommand::Calls[0].env;
        ASSERT_TRUE(paidEnv);
        EXPECT_EQ(paidEnv->Get("exploreTeam").As<RecruitTeam>(), team);
        const auto config = paidEnv->Get("battleConfig").As<BattleStartConfig>();
        ASSERT_TRUE(config);
        EXPECT_EQ(config->loopInterval, 4);
        EXPECT_EQ(config->aiActionInterval, 16);
        EXPECT_EQ(config->closeTimeoutOnEnd, c.closeTimeout);
        EXPECT_FALSE(config->autoRecovery);
        Frames(30);
        EXPECT_EQ(RecordCommand::Calls.size(), 1u);
    }
}

TEST_F(ConsoleBattleTest, ABackgroundBattlePastTheTimeLimitIsStoppedAndPaysNothingLater)
{
    // 40 s of game time pass in 24 frames; the battle would need about 50 turns of 8 frames.
    Platform::Engine::Time::SetTimeScale(100.0f);
    const auto fighter = Hire("镖师", 50, 10, 50);
    const auto team = Team("甲队", {fighter}, true, false);
    auto task = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, team));
    const int frames = RunUntilDone(task, 200);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_LE(frames, 30);
    EXPECT_EQ(ResultOf(task), 3);
    EXPECT_EQ(team->curState, TeamState::Moving);
    const int hitsAtTheLimit = StrikeEffect::TotalHits;
    EXPECT_GT(hitsAtTheLimit, 0);
    EXPECT_LT(hitsAtTheLimit, 50);
    // Long past the point where the battle would have been won: no further blow, no reward.
    Frames(800);
    EXPECT_EQ(StrikeEffect::TotalHits, hitsAtTheLimit);
    EXPECT_TRUE(RecordCommand::Calls.empty());
    EXPECT_EQ(team->curState, TeamState::Moving);
}

TEST_F(ConsoleBattleTest, TwoBackgroundBattlesRunSideBySideEachWithItsOwnResult)
{
    const auto slow = Hire("慢", 50, 10, 12);
    const auto quick = Hire("快", 50, 10, 2);
    const auto slowTeam = Team("甲队", {slow}, true, false);
    const auto quickTeam = Team("乙队", {quick}, true, false);
    slowTeam->curState = TeamState::Idle;
    auto first = Battle(MakeList(kRuleOneEnemy), BattleEnv({slow}, slowTeam));
    auto second = Battle(MakeList(kRuleOneEnemy), BattleEnv({quick}, quickTeam));
    // The later, shorter battle does not wait for the first one.
    const int frames = RunUntilDone(second, 600);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_EQ(slowTeam->curState, TeamState::Attack);
    EXPECT_EQ(quickTeam->curState, TeamState::Moving);
    EXPECT_EQ(ResultOf(second), 0);
    EXPECT_EQ(RecordCommand::Count("reward"), 1u);
    RunUntilDone(first, 600);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(ResultOf(first), 0);
    EXPECT_EQ(slowTeam->curState, TeamState::Idle);
    EXPECT_EQ(RecordCommand::Count("reward"), 2u);
    EXPECT_EQ(RecordCommand::Count("punishment"), 0u);
    // Each battle's configuration went to its own reward.
    ASSERT_EQ(RecordCommand::Calls.size(), 2u);
    EXPECT_EQ(RecordCommand::Calls[0].env->Get("exploreTeam").As<RecruitTeam>(), quickTeam);
    EXPECT_EQ(RecordCommand::Calls[1].env->Get("exploreTeam").As<RecruitTeam>(), slowTeam);
}

TEST_F(ConsoleBattleTest, AWatchedBattleGoesToTheViewAndYieldsWhatTheViewReports)
{
    struct Case
    {
        const char* name;
        bool withTeam;
        bool isAI;
        bool recoveryArgument;
        int32_t answer;
        int32_t closeTimeout;
    };
    const Case cases[] = {
        {"interactive AI team", true, true, false, 1, 3000},
        {"interactive team of the player", true, false, false, 0, 0},
        {"no team, full recovery asked", false, false, true, 0, 0},
        {"view closed before the end", true, false, false, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BattleViewStandIn::Given.clear();
        RecordCommand::Calls.clear();
        const auto fighter = Hire("镖师", 50, 10, 3);
        const auto team = c.withTeam ? Team("甲队", {fighter}, c.isAI, true) : nullptr;
        auto args = c.recoveryArgument ? MakeList(kRuleOneEnemy, true) : MakeList(kRuleOneEnemy);
        auto task = Battle(args, BattleEnv({fighter}, team));
        Frames(3);
        ASSERT_TRUE(View());
        ASSERT_EQ(BattleViewStandIn::Given.size(), 1u);
        const auto config = BattleViewStandIn::Given[0];
        ASSERT_TRUE(config);
        // Own side first, then the generated enemy; every fighter plays itself.
        ASSERT_EQ(config->Roles.size(), 2u);
        EXPECT_EQ(config->Roles[0]->TeamID, 0);
        EXPECT_EQ(config->Roles[0]->character, fighter->Character);
        EXPECT_EQ(config->Roles[0]->LifeData, fighter->LifeData);
        EXPECT_EQ(config->Roles[1]->TeamID, 1);
        for (const auto& role : config->Roles) {
            EXPECT_TRUE(role->isAI);
        }
        EXPECT_EQ(config->Rule->Id, kRuleOneEnemy);
        EXPECT_EQ(config->autoRecovery, c.recoveryArgument);
        EXPECT_EQ(config->closeTimeoutOnEnd, c.closeTimeout);
        EXPECT_EQ(config->loopInterval, 0);
        EXPECT_EQ(config->aiActionInterval, 0);
        if (team) {
            EXPECT_EQ(team->curState, TeamState::Moving);
        }
        // The call waits for the view, however long it stays up.
        Frames(120);
        EXPECT_FALSE(task.IsCompleted());
        View()->Finish(c.answer);
        Frames(2);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(ResultOf(task), c.answer);
        // The view runs the reward itself.
        EXPECT_TRUE(RecordCommand::Calls.empty());
        Frames(2);
        EXPECT_FALSE(ViewOpen());
    }
}

TEST_F(ConsoleBattleTest, ABattleAskedForWhileTheViewIsUpWaitsForItToClose)
{
    const auto fighter = Hire("镖师", 50, 10, 3);
    auto first = Battle(MakeList(kRuleOneEnemy), BattleEnv({fighter}, nullptr));
    auto second = Battle(MakeList(kRuleNoEnemy), BattleEnv({fighter}, nullptr));
    Frames(3);
    ASSERT_TRUE(View());
    // The view was opened once, with the first battle, and never refocused with the second.
    ASSERT_EQ(BattleViewStandIn::Given.size(), 1u);
    EXPECT_EQ(BattleViewStandIn::Given[0]->Rule->Id, kRuleOneEnemy);
    EXPECT_EQ(ConsoleBattleViewQueue::PendingCount(), 1u);
    Frames(60);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(second.IsCompleted());

    View()->Finish(0);
    Frames(5);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(ResultOf(first), 0);
    EXPECT_FALSE(second.IsCompleted());
    ASSERT_TRUE(View());
    ASSERT_EQ(BattleViewStandIn::Given.size(), 2u);
    EXPECT_EQ(BattleViewStandIn::Given[1]->Rule->Id, kRuleNoEnemy);
    EXPECT_EQ(ConsoleBattleViewQueue::PendingCount(), 0u);

    View()->Finish(1);
    Frames(5);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(ResultOf(second), 1);
    EXPECT_FALSE(ViewOpen());
}

TEST_F(ConsoleBattleTest, AViewBattleIsNeverLeftUnanswered)
{
    const auto fighter = Hire("镖师", 50, 10, 3);
    const auto config = [&] {
        return ConsoleBattle::CreateConfig(Tables->TbBattleRule->Get(kRuleNoEnemy), {fighter->Character}, false,
                                           nullptr);
    };
    // A view that goes away without answering.
    auto shown = ConsoleBattle::FightInView(config());
    Platform::Tasks::CancellationTokenSource giveUpWaiting;
    auto waiting = ConsoleBattle::FightInView(config(), giveUpWaiting.Token());
    Frames(3);
    ASSERT_TRUE(View());
    View()->Silent = true;
    // The caller of the waiting battle gives up: it is answered at once and never shown.
    giveUpWaiting.Cancel();
    Frames(1);
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(waiting.Result(), BattleState::Canceled);
    View()->Close(true, 0.0f, nullptr);
    Frames(3);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), BattleState::Canceled);
    EXPECT_EQ(BattleViewStandIn::Given.size(), 1u);

    // A shown battle whose caller gives up closes the view.
    Platform::Tasks::CancellationTokenSource giveUpShown;
    auto closed = ConsoleBattle::FightInView(config(), giveUpShown.Token());
    Frames(3);
    ASSERT_TRUE(View());
    giveUpShown.Cancel();
    Frames(3);
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_EQ(closed.Result(), BattleState::Canceled);
    EXPECT_FALSE(ViewOpen());

    // A battle whose game ended while it waited is answered, not shown in what comes next.
    auto current = ConsoleBattle::FightInView(config());
    auto stale = ConsoleBattle::FightInView(config());
    Frames(3);
    ASSERT_TRUE(View());
    const size_t shownSoFar = BattleViewStandIn::Given.size();
    Engine()->isReady = false;
    View()->Finish(0);
    Frames(5);
    ASSERT_TRUE(current.IsCompleted());
    EXPECT_EQ(current.Result(), BattleState::Win);
    ASSERT_TRUE(stale.IsCompleted());
    EXPECT_EQ(stale.Result(), BattleState::Canceled);
    EXPECT_EQ(BattleViewStandIn::Given.size(), shownSoFar);
    EXPECT_FALSE(ViewOpen());
    Engine()->isReady = true;

    // Cleared at a game's end: the waiting battle is answered too.
    auto kept = ConsoleBattle::FightInView(config());
    auto next = ConsoleBattle::FightInView(config());
    Frames(3);
    ConsoleBattleViewQueue::Clear();
    Frames(1);
    ASSERT_TRUE(kept.IsCompleted());
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_EQ(next.Result(), BattleState::Canceled);
}

TEST_F(ConsoleBattleTest, TheSetUpTakesHiredFightersOnlyAndFailsBeforeAnythingForUnknownRules)
{
    const auto hired = Hire("镖师", 50, 10, 3);
    auto stranger = std::make_shared<cfg::GameCharacter>(654321, "路人");
    auto env = BattleEnv({hired}, nullptr);
    env->Get("exploreRecruits").ListPtr()->push_back(Object(stranger));
    env->Get("exploreRecruits").ListPtr()->push_back(Object("不是角色"));

    auto task = Battle(MakeList(kRuleAbsentFoe), env);
    Frames(3);
    ASSERT_TRUE(View());
    const auto config = View()->Config;
    ASSERT_TRUE(config);
    // The stranger and the fixed enemy who is not free are left out: the own side stands alone.
    ASSERT_EQ(config->Roles.size(), 1u);
    EXPECT_EQ(config->Roles[0]->character, hired->Character);
    View()->Finish(0);
    Frames(3);
    EXPECT_EQ(ResultOf(task), 0);

    const auto counter = Engine()->dartBaseConfig()->characterCounter;
    for (const int rule : {123, static_cast<int>(kRuleMissingGen)}) {
        SCOPED_TRACE(rule);
        BattleViewStandIn::Given.clear();
        auto failed = Battle(MakeList(rule), BattleEnv({hired}, Team("甲队", {hired}, true, false)));
        ASSERT_TRUE(failed.IsCompleted());
        EXPECT_TRUE(failed.IsFaulted());
        Frames(3);
        EXPECT_TRUE(BattleViewStandIn::Given.empty());
        // No enemy was generated for a battle that did not start.
        EXPECT_EQ(Engine()->dartBaseConfig()->characterCounter, counter);
    }

    // Without "exploreRecruits" the own side is empty: the enemy wins as soon as the view runs.
    auto alone = Battle(MakeList(kRuleOneEnemy), nullptr);
    Frames(3);
    ASSERT_TRUE(View());
    ASSERT_EQ(View()->Config->Roles.size(), 1u);
    EXPECT_EQ(View()->Config->Roles[0]->TeamID, 1);
    View()->Finish(1);
    Frames(3);
    EXPECT_EQ(ResultOf(alone), 1);
}

TEST_F(ConsoleBattleTest, RealTimeBattleDoesNothing)
{
    auto task = HotfixGamePlay::Expression::ExpressionExecutor::Execute(
        "RealTimeBattle", "x", MakeList(kRuleOneEnemy, true), BattleEnv({}, nullptr));
    ASSERT_TRUE(task.IsSucceeded());
    EXPECT_TRUE(task.Result().IsNull());
    Frames(3);
    EXPECT_FALSE(ViewOpen());
    EXPECT_TRUE(RecordCommand::Calls.empty());
}

} // namespace
