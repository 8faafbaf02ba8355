// Explorations in a running game and their commands: the event met once past its position with
// the team in the life node's environment, its frame flag yielding to an escort's encounter, the
// early end by "CompleteExplore" counted only on success, the natural end counted; "RefreshExplore"
// paying only for a roll that happens, "DoExplore" running an offer's event at once, and
// "ExploreNearby" leading to the exploration form through the team choice.
#include "JourneyTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/OpenExploreParam.h"

namespace JourneyTests {
namespace {

using HotfixGamePlay::Escort::ExploreTaskMgr;
using HotfixGamePlay::Escort::OnGoingExploreTask;
using HotfixGamePlay::Expression::ExpressionExecutor;
using Platform::Engine::Engine;

class ExploreJourneyTest : public JourneyTest
{
protected:
    static ExploreTaskMgr& Mgr() { return ExploreTaskMgr::Instance(); }
    // The count belongs to the game and adds up within a test, so tests with several explorations
    // compare it with an earlier reading.
    int32_t Completed() const { return Game->lifeExplore()->completedExploreCount; }

    // Puts a team on an exploration with the first event at a known place. The position is written
    // before any frame runs and is a share of the whole way: at 1/360 a frame, 0.1 falls due
    // around frame 36. A rule that creates no event makes at(0) throw.
    std::shared_ptr<OnGoingExploreTask> Explore(const RecruitTeamPtr& team, int32_t ruleId, float eventPos)
    {
        auto task = OnGoingExploreTask::Create(Tables->TbExploreRule->Get(ruleId), team);
        EXPECT_TRUE(Mgr().addTask(task));
        task->events.at(0)->eventPos = eventPos;
        return task;
    }

    // For commands that finish within the call. One that waits for a dialogue, like "DoExplore",
    // fails the check here and has to be started through ExpressionExecutor directly. A command
    // that doesn't succeed gives a null Object, just like one that returns nothing.
    static Object Run(const std::string& command, Platform::Core::ObjectListPtr args,
                      Platform::Core::EnvPtr env = nullptr)
    {
        auto task = ExpressionExecutor::Execute(command, "", std::move(args), std::move(env));
        EXPECT_TRUE(task.IsCompleted()) << command;
        return task.IsSucceeded() ? task.Result() : Object();
    }
};

TEST_F(ExploreJourneyTest, TheEventFiresOncePastItsPositionAndTheNaturalEndCounts)
{
    auto team = Team("镖队", true, false);
    auto task = Explore(team, 202, 0.5f);
    // 1/360 a frame: the 180th frame is the first strictly above 0.5.
    Engine::Run(179);
    EXPECT_FALSE(task->events[0]->completed);
    Engine::StepFrame();
    EXPECT_TRUE(task->events[0]->completed);
    const auto& node = Game->lifeData()->current;
    EXPECT_EQ(node->Events().back()->Event(), Tables->TbEvent->Get(602));
    // The team goes with its event, not into the node's own entries.
    ASSERT_TRUE(node->Events().back()->TriggerEnvironment());
    EXPECT_EQ(node->Events().back()->TriggerEnvironment()->Get("exploreTeam").As<RecruitTeam>(), team);
    EXPECT_FALSE(node->Environment()->Contains("exploreTeam"));
    // Meeting the event doesn't end this exploration; the team stays out until the way is done.
    EXPECT_EQ(team->curState, TeamState::Explore);
    Engine::Run(181);
    // 180 + 181 = 361 frames have run, one more than the 360 of the whole way, and the manager no
    // longer holds the task. Another frame follows before the team's state and the count are read.
    EXPECT_EQ(Mgr().getOngoingTask(team), nullptr);
    Engine::StepFrame();
    EXPECT_EQ(team->curState, TeamState::Idle);
    EXPECT_EQ(Completed(), 1);
}

TEST_F(ExploreJourneyTest, AnEventEndingTheExplorationEarlyCountsOnlyOnSuccess)
{
    struct Case
    {
        int32_t rule;
        // How much the completed count should rise, 1 for rule 200 and 0 for rule 201.
        int32_t counted;
    };
    for (const Case c : {Case{200, 1}, Case{201, 0}}) {
        SCOPED_TRACE(c.rule);
        // Read anew for each case, since the first one has already raised the count to 1 when the
        // second starts.
        const int32_t before = Completed();
        auto team = Team("镖队", true, false);
        Explore(team, c.rule, 0.1f);
        // The event at 0.1 is due around frame 36, so 40 frames pass it yet stay far from the
        // natural end at 360.
        Engine::Run(40);
        // Idle at once, no later completion.
        EXPECT_EQ(Mgr().getOngoingTask(team), nullptr);
        EXPECT_EQ(team->curState, TeamState::Idle);
        EXPECT_EQ(Completed(), before + c.counted);
        // Longer than a whole exploration, so a task still running somewhere would reach its
        // natural end here and be counted a second time.
        Engine::Run(400);
        EXPECT_EQ(Completed(), before + c.counted);
        EXPECT_EQ(team->curState, TeamState::Idle);
    }
}

TEST_F(ExploreJourneyTest, AnEscortEncounterInTheSameFrameDelaysTheExplorationsEvent)
{
    auto walker = Team("镖队一", false, false);
    auto explorer = Team("镖队二", true, false);
    auto escort = Escort(walker, 1);
    Robbers(escort, 0.0f);
    escort->battles[0]->battlePos = 0.25f; // met in the first frame (0.5 travelled)
    Battles.Outcomes = {{0, 50}};
    auto task = Explore(explorer, 202, 0.001f); // due in the first frame (1/360)
    Engine::StepFrame();
    EXPECT_EQ(Battles.Fights.size(), 1u);
    EXPECT_FALSE(task->events[0]->completed);
    // Only the event is held back: the exploration itself moves on in the frame of the fight.
    EXPECT_GT(task->progress, 0.0f);
    Engine::StepFrame();
    // The delayed event isn't lost. It stays due and is met in the next frame, which has no
    // encounter.
    EXPECT_TRUE(task->events[0]->completed);
}

TEST_F(ExploreJourneyTest, RefreshExplorePaysOnlyForARollThatHappens)
{
    auto& store = *Game->lifeExplore();
    // Uses up this month's roll. Without it the unforced cases below would be due, and would roll
    // and pay.
    store.Refresh(*Game->lifeTime(), true);
    struct Case
    {
        const char* name;
        int32_t money;
        Platform::Core::ObjectListPtr args;
        bool paid;
    };
    // A roll costs 500, so 499 is the largest sum that must be refused. A missing argument acts
    // like false.
    const std::vector<Case> cases = {
        {"not due, not forced", 1000, Platform::Core::MakeList(), false},
        {"not due, forced false", 1000, Platform::Core::MakeList(false), false},
        {"forced", 1000, Platform::Core::MakeList(true), true},
        {"forced, 499 held", 499, Platform::Core::MakeList(true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money);
        // The texts are static and would otherwise carry a toast over from the case before.
        ToastForm::Reset();
        const Object result = Run("RefreshExplore", c.args);
        ASSERT_TRUE(result.Is<bool>());
        EXPECT_EQ(result.Get<bool>(), c.paid);
        EXPECT_EQ(Money(), c.paid ? c.money - 500 : c.money);
        Engine::Run(2);
        // Checks both directions: the toast shows when the money is short, and a roll that is
        // merely not due is refused without it.
        EXPECT_EQ(!ToastForm::Texts.empty() && ToastForm::Texts.back() == "银两不足", c.money < 500);
    }
    // Due a month later: paid and rolled without force.
    SetMoney(600);
    Game->lifeTime()->NextMonth();
    EXPECT_EQ(Run("RefreshExplore", Platform::Core::MakeList()).Get<bool>(), true);
    EXPECT_EQ(Money(), 100);
    // An unforced roll also records its month, so the next one has to wait again. The price took
    // 600 down to 100.
    EXPECT_EQ(store.lastRefreshTime, Game->lifeTime()->Time());
}

TEST_F(ExploreJourneyTest, DoExploreRunsAnOffersEventAtOnceAfterItsDialogue)
{
    // A reference to the store's own list, so the checks below see what the command takes out of
    // it.
    auto& offers = Game->lifeExplore()->Explores();
    offers = {Tables->TbExploreRule->Get(202), Tables->TbExploreRule->Get(200)};
    int started = 0;
    // Captures `started` by reference, so the listener has to be taken off again before this test
    // returns. The same object is kept for that.
    auto listener = Main::Runtime::RegistFunction::FromCallable([&](const Object& rule) {
        EXPECT_EQ(rule.As<cfg::GameExploreRule>(), Tables->TbExploreRule->Get(202));
        ++started;
        return Object();
    });
    Messenger->RegisterEvent(HotfixGamePlay::EventName::GAME_EXPLORE_START, listener);

    // Not on offer: nothing.
    EXPECT_TRUE(Run("DoExplore", Platform::Core::MakeList(999)).IsNull());
    // An id that isn't on offer leaves the list as it was.
    EXPECT_EQ(offers.size(), 2u);

    auto recruits = Platform::Core::MakeList(std::string("甲"));
    auto env = std::make_shared<Platform::Core::Env>();
    env->Set("exploreRecruits", Object(recruits));
    auto run = ExpressionExecutor::Execute("DoExplore", "", Platform::Core::MakeList(202), env);
    // The command now waits for the dialogue, but its first part is done: the start is announced,
    // the offer is gone and the recruits are in the node's environment. None of this depends on
    // the choice made later.
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(offers, std::vector<std::shared_ptr<cfg::GameExploreRule>>{Tables->TbExploreRule->Get(200)});
    // Unlike the team of a timed exploration, which stays with its event, the recruits go into the
    // current node's own environment.
    EXPECT_EQ(Game->lifeData()->current->Environment()->Get("exploreRecruits"), Object(recruits));
    Engine::Run(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "探索");
    EXPECT_EQ(Dialog()->Line->text, "描述602");
    EXPECT_FALSE(Dialog()->Line->autoSelection);
    Dialog()->Choose(0);
    Engine::Run(3);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_EQ(Game->lifeData()->current->Events().back()->Event(), Tables->TbEvent->Get(602));

    // Closed without the choice: done at once, the event not run.
    offers = {Tables->TbExploreRule->Get(202)};
    // Counted before the command, as the event list still holds the event from the first half of
    // the test.
    const size_t events = Game->lifeData()->current->Events().size();
    auto closed = ExpressionExecutor::Execute("DoExplore", "", Platform::Core::MakeList(202), nullptr);
    Engine::Run(3);
    ASSERT_TRUE(Dialog());
    Dialog()->Cancel();
    // No frame runs between Cancel and this check: closing the dialogue finishes the command
    // within the same call, and as a success.
    EXPECT_TRUE(closed.IsSucceeded());
    EXPECT_EQ(Game->lifeData()->current->Events().size(), events);
    Messenger->UnRegisterEvent(HotfixGamePlay::EventName::GAME_EXPLORE_START, listener);
}

TEST_F(ExploreJourneyTest, ExploreNearbyChoosesAnIdleTeamThenOpensTheFormWithItsOffers)
{
    // No idle team: the toast only.
    Lead->curState = TeamState::Explore;
    // The command returns without waiting, and the toast needs the frames below to appear.
    EXPECT_TRUE(Run("ExploreNearby", nullptr).IsNull());
    Engine::Run(2);
    EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"没有空闲的镖队"});
    EXPECT_FALSE(Dialog());

    Lead->curState = TeamState::Idle;
    // An empty name must still give a choice. If the team were skipped, the positions below would
    // shift and Choose(1) would no longer mean the second team.
    Lead->name.clear();
    auto near = Team("镖队二", false, false);
    Run("ExploreNearby", nullptr);
    Engine::Run(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "探索");
    EXPECT_EQ(Dialog()->Line->text, "选择进行探索的队伍");
    // Every idle team wherever it stands, a nameless one with an empty text.
    ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
    EXPECT_EQ(Dialog()->Line->choices[0].text, "");
    EXPECT_EQ(Dialog()->Line->choices[1].text, "镖队二");
    Dialog()->Choose(1);
    Engine::Run(4);
    ASSERT_FALSE(ExplorePanel::Opened.empty());
    auto param = ExplorePanel::Opened.back().As<HotfixGamePlay::UI::OpenExploreParam>();
    ASSERT_TRUE(param);
    EXPECT_EQ(param->team, near);
    // The offers are limited to kind 4. The loop would also pass on an empty list, hence the check
    // after it.
    for (const auto& rule : param->explores) {
        EXPECT_EQ(rule->ExploreType, 4);
    }
    EXPECT_FALSE(param->explores.empty());
}

TEST_F(ExploreJourneyTest, CompleteExploreWithoutATeamDoesNothing)
{
    auto team = Team("镖队", true, false);
    // No frame runs in this test, so neither the event nor the natural end can finish the task;
    // only the command could.
    auto task = Explore(team, 202, 0.9f);
    EXPECT_TRUE(Run("CompleteExplore", Platform::Core::MakeList(1)).IsNull());
    auto env = std::make_shared<Platform::Core::Env>();
    // The second try has the right key but holds the team's name as text. That isn't a team
    // object, so the command must not end the exploration by matching names.
    env->Set("exploreTeam", Object(std::string("镖队")));
    Run("CompleteExplore", Platform::Core::MakeList(1), env);
    EXPECT_EQ(Mgr().getOngoingTask(team), task);
    EXPECT_EQ(Completed(), 0);
}

} // namespace
} // namespace JourneyTests
