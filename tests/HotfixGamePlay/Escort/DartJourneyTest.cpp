// Escort journeys in a running game: the encounters drawn for the roads not yet passed, the
// encounter check and its frame flag, robberies fought in the background or after the robbers'
// dialogue (the battle form waited for), the loss paid with what the wallet holds and the rest of
// the road travelled as a plain trip, and the arrival's rewards, prestige and tips.
#include "JourneyTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/Engine/Time.h"

namespace JourneyTests {
namespace {

using Platform::Engine::Engine;

class DartJourneyTest : public JourneyTest
{
protected:
    // Runs frames until `done` holds (at most `limit`); the frames run.
    template <typename Pred> int RunUntil(Pred done, int limit = 5000)
    {
        int frames = 0;
        while (!done() && frames < limit) {
            Engine::StepFrame();
            ++frames;
        }
        EXPECT_LT(frames, limit) << "the awaited state never came";
        return frames;
    }
    // The option row texts of the dialogue's line on screen.
    std::vector<std::string> Choices() const
    {
        std::vector<std::string> texts;
        if (auto dialog = Dialog(); dialog && dialog->Line) {
            for (const auto& choice : dialog->Line->choices) {
                texts.push_back(choice.text);
            }
        }
        return texts;
    }
    bool DialogOpen() const
    {
        auto ui = HotfixFramework::Runtime::GameEntry::UI();
        return ui && HotfixFramework::Runtime::UIExtension::HasUIForm(*ui, FormId::UITalkDialog);
    }
    static bool Contains(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(DartJourneyTest, EveryRoadNotYetPassedGetsOneEncounterOfTheCommissionsLevel)
{
    struct Case
    {
        const char* name;
        bool interactive;
        int32_t roadIdx;
        bool roadCompleted;
        size_t expected;
    };
    for (const Case& c : {Case{"fresh, shown", true, 0, false, 3}, Case{"fresh, silent", false, 0, false, 3},
                          Case{"on road 2, not met", false, 1, false, 2}, Case{"on road 2, met", true, 1, true, 1}}) {
        SCOPED_TRACE(c.name);
        auto team = Team(c.name, c.interactive, false);
        std::vector<cfg::GamePlaceRoad> route(cfg::TbPlace::Roads().begin(), cfg::TbPlace::Roads().end());
        auto task = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(10001, 10004), team, route);
        task->curRoadIdx = c.roadIdx;
        task->curRoadCompleted = c.roadCompleted;
        ASSERT_TRUE(Darts()->addTask(task));
        ASSERT_EQ(task->battles.size(), c.expected);
        const size_t first = task->roads.size() - c.expected;
        for (size_t i = 0; i < task->battles.size(); ++i) {
            const auto& battle = *task->battles[i];
            // On the journey's own road record, in road order.
            EXPECT_EQ(battle.road, task->roads[first + i]);
            ASSERT_TRUE(battle.battleRule);
            EXPECT_EQ(battle.battleRule->ChallengeLevel, 3);
            EXPECT_GE(battle.battlePos, 0.1f * kRoadLength);
            EXPECT_LE(battle.battlePos, 0.9f * kRoadLength);
            EXPECT_FALSE(battle.completed);
            if (!c.interactive) {
                EXPECT_FALSE(battle.battleEvent) << "a silent team meets only robbers";
            }
        }
    }
}

TEST_F(DartJourneyTest, ShownTeamsMeetRoadEventsFromTheStoreAndRobbersWhenItIsEmpty)
{
    // Many one-road escorts: with the store rolled afresh for each, some roads carry its events.
    int events = 0;
    int robberies = 0;
    for (int i = 0; i < 40; ++i) {
        auto team = Team("镖队", true, false);
        auto task = Escort(team, 1);
        ASSERT_EQ(task->battles.size(), 1u);
        if (const auto& e = task->battles[0]->battleEvent) {
            ++events;
            EXPECT_GE(e->Id, 500);
            EXPECT_LE(e->Id, 504);
        } else {
            ++robberies;
        }
    }
    EXPECT_GT(events, 10);
    EXPECT_GT(robberies, 5);

    // Without road events on offer every road carries robbers.
    Tables->TbExploreRule =
        LifeEngineTests::MakeTable<cfg::TbExploreRule>(nlohmann::json::array({explore(200, 600, 4, 1)}));
    auto team = Team("镖队", true, false);
    auto task = Escort(team, 3);
    ASSERT_EQ(task->battles.size(), 3u);
    for (const auto& battle : task->battles) {
        EXPECT_FALSE(battle->battleEvent);
    }
}

TEST_F(DartJourneyTest, ABackgroundRobberyWonFreezesTheTeamThenTheEscortArrivesWithItsReward)
{
    auto team = Team("镖队一", false, false);
    auto task = Escort(team, 1);
    Robbers(task, 0.4f);
    Battles.Outcomes = {{0, 30}};
    const int32_t money = Money();

    // 0.5 map units a frame: the encounter at 120 fires in the first frame past it.
    RunUntil([&] { return !Battles.Fights.empty(); });
    EXPECT_GT(task->curRoadPos, 120.0f);
    EXPECT_LE(task->curRoadPos, 120.5f);
    EXPECT_EQ(Battles.Fights[0].ruleId == 31 || Battles.Fights[0].ruleId == 32, true);
    const auto& env = *Battles.Fights[0].env;
    EXPECT_EQ(env.Get("exploreTeam").As<RecruitTeam>(), team);
    ASSERT_TRUE(env.Get("exploreRecruits").Is<Platform::Core::ObjectList>());
    const auto& recruits = env.Get("exploreRecruits").Get<Platform::Core::ObjectList>();
    ASSERT_EQ(recruits.size(), 2u);
    EXPECT_EQ(recruits[0].As<cfg::GameCharacter>(), team->roles[0]->Character);
    EXPECT_TRUE(task->battles[0]->completed);
    EXPECT_TRUE(task->curRoadCompleted);

    // Standing still while the battle lasts.
    const float pos = task->curRoadPos;
    EXPECT_EQ(team->curState, TeamState::Attack);
    Engine::Run(20);
    EXPECT_EQ(task->curRoadPos, pos);
    EXPECT_EQ(team->curState, TeamState::Attack);
    RunUntil([&] { return team->curState != TeamState::Attack; });
    EXPECT_EQ(team->curState, TeamState::Moving);

    RunUntil([&] { return team->curState == TeamState::Idle; });
    EXPECT_EQ(team->curPlace, Tables->TbPlace->Get(10002));
    EXPECT_EQ(Darts()->getOngoingTask(team), nullptr);
    // 200 silver and 2 silk (the unknown item skipped), prestige + 5 x 3, and their tips.
    EXPECT_EQ(Money(), money + 200);
    EXPECT_EQ(Silk(), 2);
    EXPECT_EQ(Prestige(), 15);
    Engine::Run(2);
    EXPECT_TRUE(Contains(TipsForm::Texts, "镖局威望+15"));
    EXPECT_TRUE(Contains(TipsForm::Texts, "获得物品: <color=" + cfg::TbItem::ItemColorDicInv().at(0) +
                                              ">[银两x200]</color>,<color=" + cfg::TbItem::ItemColorDicInv().at(1) +
                                              ">[丝绸x2]</color>"))
        << (TipsForm::Texts.empty() ? "" : TipsForm::Texts.back());
    EXPECT_EQ(Battles.Fights.size(), 1u);
}

TEST_F(DartJourneyTest, ALostBackgroundRobberyPaysWhatTheWalletHoldsAndTheTeamStopsAtTheNextCity)
{
    auto team = Team("镖队二", false, false);
    auto task = Escort(team, 2, 500);
    Robbers(task, 0.5f);
    SetMoney(300);
    Battles.Outcomes = {{1, 5}};

    RunUntil([&] { return Darts()->getOngoingTask(team) != task; });
    // 300 paid of a cargo worth 500, the rest of the first road as a plain trip.
    EXPECT_EQ(Money(), 0);
    if (!LostItemDouble::Calls.empty()) {
        EXPECT_EQ(LostItemDouble::Calls.back(), std::make_pair(1, 300));
    }
    const auto rest = Darts()->getOngoingTask(team);
    ASSERT_TRUE(rest);
    EXPECT_FALSE(rest->IsDart());
    ASSERT_EQ(rest->roads.size(), 1u);
    EXPECT_EQ(rest->roads[0], task->roads[0]);
    EXPECT_EQ(rest->curRoadPos, task->curRoadPos);
    EXPECT_EQ(rest->curPos, 0.0f);
    EXPECT_EQ(rest->totalLength, kRoadLength - task->curRoadPos);
    EXPECT_EQ(rest->routeTask->To, Tables->TbPlace->Get(10002));
    EXPECT_TRUE(rest->battles.empty());
    Engine::Run(2);
    EXPECT_TRUE(Contains(TipsForm::Texts, "劫匪抢走了镖队二的镖物, 赔付银两300"));

    RunUntil([&] { return team->curState == TeamState::Idle; });
    EXPECT_EQ(team->curPlace, Tables->TbPlace->Get(10002));
    EXPECT_EQ(Darts()->getOngoingTask(team), nullptr);
    Engine::Run(3);
    EXPECT_EQ(Prestige(), 0);
    EXPECT_EQ(Silk(), 0);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Battles.Fights.size(), 1u);
}

TEST_F(DartJourneyTest, AShownRobberyAsksFirstAndALossWaitsForTheBattleFormToClose)
{
    auto team = Team("镖队三", true, false);
    auto task = Escort(team, 1, 500);
    Robbers(task, 0.2f);
    SetMoney(1000);
    Battles.Outcomes = {{1, 3}};

    RunUntil([&] { return Dialog() && Dialog()->Line && Dialog()->Line->title == "遭遇劫匪"; });
    EXPECT_EQ(Dialog()->Line->text, "一群劫匪盯上了货物，看了只有杀光他们才能安全通过了");
    EXPECT_EQ(Choices(), std::vector<std::string>{"迎战"});
    EXPECT_FALSE(Dialog()->Line->autoSelection);
    // The dialogue stops the clock: the journey waits, nobody fights yet.
    const float pos = task->curRoadPos;
    Engine::Run(30);
    EXPECT_EQ(task->curRoadPos, pos);
    EXPECT_TRUE(Battles.Fights.empty());

    // The battle form is up when the battle ends: the loss waits for it.
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    HotfixFramework::Runtime::UIExtension::OpenUIForm(*ui, FormId::UIBattlePanel);
    Dialog()->Choose(0);
    RunUntil([&] { return !Battles.Fights.empty(); });
    EXPECT_EQ(team->curState, TeamState::Attack);
    Engine::Run(10);
    EXPECT_NE(team->curState, TeamState::Attack);
    EXPECT_EQ(Darts()->getOngoingTask(team), task);
    EXPECT_EQ(Money(), 1000);
    auto battleForm = HotfixFramework::Runtime::UIExtension::GetUIForm(*ui, FormId::UIBattlePanel);
    ASSERT_TRUE(battleForm);
    HotfixFramework::Runtime::UIExtension::CloseUIForm(*ui, battleForm);

    RunUntil([&] { return Dialog() && Dialog()->Line && Dialog()->Line->title == "镖物丢失"; });
    EXPECT_EQ(Dialog()->Line->text, "劫匪抢走了镖队三的镖物，只有赔付雇主对应的价值的银两了。");
    EXPECT_EQ(Choices(), std::vector<std::string>{"确定"});
    // Closing without a choice settles as well.
    Dialog()->Cancel();
    Engine::Run(2);
    EXPECT_EQ(Money(), 500);
    const auto rest = Darts()->getOngoingTask(team);
    ASSERT_TRUE(rest);
    EXPECT_FALSE(rest->IsDart());
}

TEST_F(DartJourneyTest, AnAutomaticShownTeamAnswersTheRobbersByItself)
{
    auto team = Team("镖队四", true, true);
    auto task = Escort(team, 1);
    Robbers(task, 0.2f);
    Battles.Outcomes = {{0, 1}};
    RunUntil([&] { return Dialog() && Dialog()->Line && Dialog()->Line->title == "遭遇劫匪"; });
    ASSERT_TRUE(Dialog()->Line->autoSelection);
    EXPECT_EQ(Dialog()->Line->autoSelection->timeoutMs, 3000);
    EXPECT_EQ(Dialog()->Line->autoSelection->choiceIdx, 0);
    // About 3 s of frames later the fight has been started by the countdown.
    RunUntil([&] { return !Battles.Fights.empty(); }, 400);
    RunUntil([&] { return team->curState == TeamState::Idle; });
    EXPECT_EQ(team->curPlace, Tables->TbPlace->Get(10002));
    EXPECT_EQ(Prestige(), 15);
}

TEST_F(DartJourneyTest, TwoEscortsAtTheirEncountersInOneFrameMeetThemInTurnAndARoadEventRunsWithTheTeam)
{
    auto first = Team("镖队一", false, false);
    auto second = Team("镖队二", false, false);
    auto a = Escort(first, 1);
    auto b = Escort(second, 1);
    Robbers(a, 0.3f);
    Robbers(b, 0.3f);
    Battles.Outcomes = {{0, 100}, {0, 100}};
    RunUntil([&] { return !Battles.Fights.empty(); });
    EXPECT_EQ(Battles.Fights[0].env->Get("exploreTeam").As<RecruitTeam>(), first);
    EXPECT_EQ(Battles.Fights.size(), 1u);
    Engine::StepFrame();
    ASSERT_EQ(Battles.Fights.size(), 2u);
    EXPECT_EQ(Battles.Fights[1].env->Get("exploreTeam").As<RecruitTeam>(), second);

    // A road event is triggered on the player's life node with the team and its characters, which
    // go with the event; the node's own entries stay as they were.
    auto third = Team("镖队三", true, false);
    auto c = Escort(third, 1);
    c->battles[0]->battleEvent = Tables->TbEvent->Get(500);
    c->battles[0]->battlePos = 10.0f;
    RunUntil([&] { return c->battles[0]->completed; });
    const auto& node = Game->lifeData()->current;
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->Environment()->Contains("exploreTeam"));
    ASSERT_FALSE(node->Events().empty());
    EXPECT_EQ(node->Events().back()->Event(), Tables->TbEvent->Get(500));
    const auto& entries = node->Events().back()->TriggerEnvironment();
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->Get("exploreTeam").As<RecruitTeam>(), third);
    EXPECT_EQ(entries->Get("exploreRecruits").Kind(), Platform::Core::ObjectKind::List);
    EXPECT_EQ(Battles.Fights.size(), 2u);
}

TEST_F(DartJourneyTest, TheGamesEndCancelsAFightUnderWayWhoseEndThenChangesNothing)
{
    auto team = Team("镖队", false, false);
    auto task = Escort(team, 1, 500);
    Robbers(task, 0.1f);
    Battles.Outcomes = {{1, 30}};
    RunUntil([&] { return !Battles.Fights.empty(); });
    const auto token = Battles.Fights[0].cancel;
    EXPECT_FALSE(token.IsCancellationRequested());
    const int32_t money = Money();
    Darts()->Clear();
    EXPECT_TRUE(token.IsCancellationRequested());
    Engine::Run(40);
    // The lost fight of the ended game pays nothing and starts no trip.
    EXPECT_EQ(Money(), money);
    EXPECT_EQ(Darts()->getOngoingTask(team), nullptr);
    EXPECT_TRUE(LostItemDouble::Calls.empty());
}

TEST_F(DartJourneyTest, RewardsTheKnapsackRefusesAreToldAndNotListed)
{
    auto& knapsack = *Game->lifeData()->knapsackInventory;
    // Every place taken by something else.
    const auto herb = Tables->TbItem->Get(3001);
    while (knapsack.StoreItem(herb, herb->StackCount > 0 ? herb->StackCount : 1)) {
        if (knapsack.Stacks().size() > 200) {
            break;
        }
    }
    const int32_t money = Money();
    auto team = Team("镖队", false, false);
    auto task = Escort(team, 1);
    task->battles.clear();
    RunUntil([&] { return team->curState == TeamState::Idle; });
    Engine::Run(2);
    EXPECT_EQ(Money(), money + 200);
    EXPECT_EQ(Silk(), 0);
    EXPECT_TRUE(Contains(ToastForm::Texts, "仓库已满"));
    EXPECT_TRUE(
        Contains(TipsForm::Texts, "获得物品: <color=" + cfg::TbItem::ItemColorDicInv().at(0) + ">[银两x200]</color>"));
    EXPECT_TRUE(Contains(TipsForm::Texts, "镖局威望+15"));
}

} // namespace
} // namespace JourneyTests
