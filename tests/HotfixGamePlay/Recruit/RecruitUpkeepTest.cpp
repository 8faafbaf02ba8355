// The recruits' care pass in a running game and the team recovery commands: healing, loyalty by
// work and arrears, the low-loyalty and unhappy events queued, automatic teams resting at the inn
// or setting out by themselves (and staying idle without a route), the first team kept
// interactive; "HasTeamNeedRecovery", "TRecoveryTeam" and "RecoveryTeam" with and without the
// question.
#include "../Escort/JourneyTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"

namespace JourneyTests {
namespace {

using HotfixGamePlay::Expression::ExpressionExecutor;
using HotfixGamePlay::Settlement::MoneySettlement;
using HotfixGamePlay::Settlement::SettlementSourceType;
using Platform::Engine::Engine;

// Helpers for driving the recruit store by hand. The tests set its tick themselves, so a care pass
// happens exactly when they ask for one instead of depending on how many frames have run.
class RecruitUpkeepTest : public JourneyTest
{
protected:
    static int32_t Value(const RecruitCharacterPtr& role, SubPropertyType type)
    {
        return role->GetLifeProperty()->GetProperty(type)->value();
    }
    // One care pass: the store's next call is one (its tick is at a multiple of 60 plus 0).
    void CarePass()
    {
        auto& store = *Game->lifeRecruit();
        // Tick 0 is due for a pass, so the single Update below runs one whatever the tick stood at
        // before.
        store.updateTick = 0;
        store.Update();
    }
    // Copies the ids in queue order, so the result stays usable after the queue is cleared or
    // grows.
    std::vector<int32_t> Queued() const
    {
        std::vector<int32_t> ids;
        for (const auto& e : Game->lifeData()->forecastedEvent()) {
            ids.push_back(e.id);
        }
        return ids;
    }
    static Platform::Core::EnvPtr TeamEnv(const RecruitTeamPtr& team)
    {
        auto env = std::make_shared<Platform::Core::Env>();
        // "exploreTeam" is the name under which the recovery commands look for their team, and the
        // same name carries the team in the environment of a queued place event.
        env->Set("exploreTeam", Object(team));
        return env;
    }
};

// Two fighters show the rounding of the healing: 2% of 100 is 2, so 50 becomes 52, while 2% of 49
// is 0.98, which comes to nothing in whole numbers, so 10 stays 10.
TEST_F(RecruitUpkeepTest, TheCarePassRunsOnTheFirstAndEverySixtiethFrameAndHealsTwoPercent)
{
    auto strong = Fighter(50, 100);
    auto weak = Fighter(10, 49);
    auto& store = *Game->lifeRecruit();
    store.updateTick = 0;
    store.Update();
    EXPECT_EQ(Value(strong, SubPropertyType::HitPoint), 52);
    EXPECT_EQ(Value(weak, SubPropertyType::HitPoint), 10);
    // These are calls 2 to 60, none of which may heal. The next one is call 61, at tick 60, and
    // brings the second pass: 52 becomes 54.
    for (int i = 0; i < 59; ++i) {
        store.Update();
    }
    EXPECT_EQ(Value(strong, SubPropertyType::HitPoint), 52);
    store.Update();
    EXPECT_EQ(Value(strong, SubPropertyType::HitPoint), 54);
}

TEST_F(RecruitUpkeepTest, LoyaltyMovesByWorkAndArrearsAndLowLoyaltyQueuesItsEvents)
{
    struct Case
    {
        const char* name;
        bool atWork;
        int32_t owed;
        int32_t start;
        int32_t expected;
    };
    // The rows fit one sum: +1 when idle or -1 when travelling, less 2 for each unpaid salary,
    // kept within 0 and 1000. Travelling and owed 2 gives -1 - 4 = -5, so 900 becomes 895;
    // travelling and owed 1 gives -3, so 3 becomes 0.
    for (const Case& c : {Case{"idle, paid", false, 0, 900, 901}, Case{"idle, paid, full", false, 0, 1000, 1000},
                          Case{"idle, owed", false, 1, 900, 899}, Case{"travelling, paid", true, 0, 900, 899},
                          Case{"travelling, owed", true, 2, 900, 895}, Case{"owed at 3", true, 1, 3, 0}}) {
        SCOPED_TRACE(c.name);
        auto team = Team(c.name, true, false);
        // The state alone is set, without a real journey behind it, which is enough for the pass
        // to count the team as working.
        team->curState = c.atWork ? TeamState::Moving : TeamState::Idle;
        auto role = team->roles[0];
        role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(c.start);
        // The salary is tied to the fighter by source and character id; a record with another id
        // would not count as his arrears. The amount is negative because it is an expense.
        auto settlement = std::make_shared<MoneySettlement>(-100, SettlementSourceType::Recruit, role->Character->Id);
        settlement->unpaidTimes = c.owed;
        Game->lifeSettlement()->ForceAdd(settlement);
        // Emptied just before the pass, so the counts below cover this pass and not events left
        // from the previous row.
        Game->lifeData()->forecastedEvent().clear();
        CarePass();
        EXPECT_EQ(Value(role, SubPropertyType::Loyalty), c.expected);
        const auto queued = Queued();
        // Unhappy (10020) at 0 every pass; the low-loyalty event (10021) only by its chance.
        EXPECT_EQ(std::count(queued.begin(), queued.end(), 10020), c.expected <= 0 ? 1 : 0);
        // Checked above 500 alone. At or below that the event depends on a random draw, so the row
        // that ends at 0 makes no claim about it.
        if (c.expected > 500) {
            EXPECT_EQ(std::count(queued.begin(), queued.end(), 10021), 0);
        }
        // Keeps the first team and drops the one made for this row, so later passes do not work on
        // it again.
        Game->lifeRecruit()->Teams().resize(1);
    }
    // The player's own character never changes loyalty.
    const auto& player = Game->lifeRecruit()->RecruitedCharacters().front();
    // The front of the list is taken to be the player; the assertion stops the test if that order
    // ever changes, since the check below would otherwise be about somebody else.
    ASSERT_TRUE(player->isPlayer);
    const int32_t loyalty = Value(player, SubPropertyType::Loyalty);
    CarePass();
    EXPECT_EQ(Value(player, SubPropertyType::Loyalty), loyalty);
}

TEST_F(RecruitUpkeepTest, AnAutomaticTeamInNeedPaysTheInnOrWaitsAndOneAtHalfHealthSetsOut)
{
    // One row of the decision: rest at the inn for 500, set out, or wait. Lack of money holds back
    // a wounded team, but a team whose only trouble is low loyalty sets out anyway, as the last
    // row shows.
    struct Case
    {
        const char* name;
        int32_t hp;
        int32_t loyalty;
        int32_t money;
        bool rested;
        bool setsOut;
    };
    // Loyalty moves first too: an idle fighter's 499 becomes 500, low.
    // The pass heals 2 before the teams are looked at: 47 becomes 49, below half; 48 becomes 50.
    for (const Case& c :
         {Case{"wounded, 500 held", 47, 1000, 500, true, false}, Case{"wounded, 499 held", 47, 1000, 499, false, false},
          Case{"half health", 48, 1000, 500, false, true}, Case{"low loyalty, paid", 100, 499, 800, true, false},
          Case{"low loyalty, no money", 100, 499, 499, false, true}}) {
        SCOPED_TRACE(c.name);
        auto team = Team(c.name, false, true);
        // Just this one member is put in need, which shows that a single member is enough to send
        // the whole team to the inn.
        auto role = team->roles[1];
        role->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(c.hp);
        role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(c.loyalty);
        SetMoney(c.money);
        CarePass();
        if (c.rested) {
            // The price is 500 for the stay: a team holding 800 is left with 300, and one holding
            // exactly 500 is left with 0.
            EXPECT_EQ(Money(), c.money - 500);
            EXPECT_EQ(Value(role, SubPropertyType::HitPoint), 100);
            EXPECT_EQ(Value(role, SubPropertyType::Energy), 100);
        } else {
            EXPECT_EQ(Money(), c.money);
        }
        // A null journey means the team did not leave, so this one lookup serves the rows that set
        // out and those that do not.
        const auto journey = Darts()->getOngoingTask(team);
        EXPECT_EQ(journey != nullptr, c.setsOut);
        EXPECT_EQ(team->curState, c.setsOut ? TeamState::Moving : TeamState::Idle);
        if (journey) {
            EXPECT_TRUE(journey->IsDart());
            EXPECT_EQ(journey->speed, 30.0f);
            // The way is two road stretches long, so a journey planned over a single stretch would
            // fail here.
            EXPECT_EQ(journey->totalLength, 2 * kRoadLength);
        }
        // Both the journey and the team must go before the next row, or the old ones would still
        // be present in its pass.
        Darts()->Clear();
        Game->lifeRecruit()->Teams().resize(1);
    }
}

// Offers have to exist while no road leads to them, so the order matters: refresh the store with
// the roads in place, then swap the roads, then run the pass.
TEST_F(RecruitUpkeepTest, AnAutomaticTeamWithoutARouteToItsCommissionStaysIdle)
{
    auto team = Team("镖队", false, true);
    // The offers are made while the roads stand; then the roads are rebuilt without them.
    auto store = HotfixGamePlay::Escort::DartStoreMgr::Instance().GetDartStore(10001);
    store->Refresh(*Game->lifeTime(), true);
    // Without offers the team would stay idle for lack of work, and the test would pass without
    // ever meeting the missing route.
    ASSERT_FALSE(store->darts.empty());
    cfg::TbPlace::Roads() = {{10005, 10006, kRoadLength}};
    // The store is told to take up the replaced road list; the one road left joins 10005 and
    // 10006.
    store->RefreshRoads();
    ToastForm::Reset();
    CarePass();
    Engine::Run(2);
    EXPECT_EQ(Darts()->getOngoingTask(team), nullptr);
    EXPECT_EQ(team->curState, TeamState::Idle);
    // The failed start is silent: an automatic team raises no toast when it finds no way.
    EXPECT_TRUE(ToastForm::Texts.empty());
}

TEST_F(RecruitUpkeepTest, TheFirstTeamIsInteractiveAgainAfterOnePassAndIdleTeamsMeetTheirPlacesEvents)
{
    auto& first = Lead;
    // Switched off by hand, so the later check proves that the pass switches it on again. The
    // second team is also not interactive and has to stay so.
    first->isInteractive = false;
    first->curPlace = Tables->TbPlace->Get(10001);
    auto second = Team("二", false, false);
    Tables->TbEventPlaceTrigger = LifeEngineTests::MakeTable<cfg::TbEventPlaceTrigger>(
        nlohmann::json::array({{{"Id", 1}, {"PlaceId", 10001}, {"Event", 500}, {"Probability", 1.0}}}));
    // The trigger table was replaced after loading, so the references between tables have to be
    // resolved again before the pass uses it.
    Tables->ResolveRef();
    int passes = 0;
    // Even with a table probability of 1.0 the test does not count on an event in the first pass.
    // It repeats until one is queued, and the limit of 100 makes a broken trigger fail at the
    // assertion below instead of looping forever.
    while (Queued().empty() && passes < 100) {
        CarePass();
        ++passes;
    }
    EXPECT_TRUE(first->isInteractive);
    EXPECT_FALSE(second->isInteractive);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued()[0], 500);
    const auto& env = *Game->lifeData()->forecastedEvent()[0].env;
    const auto team = env.Get("exploreTeam").As<RecruitTeam>();
    // Either team may be the one that met the event, so both are accepted; the comparison is by
    // identity, not by name.
    EXPECT_TRUE(team == first || team == second);
}

TEST_F(RecruitUpkeepTest, HasTeamNeedRecoveryAtHalfHealthAndLoyaltyFiveHundred)
{
    struct Case
    {
        int32_t hp;
        int32_t loyalty;
        bool need;
    };
    // The two limits differ at their edge: health of exactly 50 out of 100 is still enough, while
    // loyalty of exactly 500 already counts as low. 49 health is in need even with full loyalty.
    for (const Case c : {Case{50, 501, false}, Case{50, 500, true}, Case{49, 1000, true}, Case{100, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.loyalty));
        auto team = Team("镖队", true, false);
        for (const auto& role : team->roles) {
            role->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(c.hp);
            role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(c.loyalty);
        }
        auto result = ExpressionExecutor::Execute("HasTeamNeedRecovery", "", nullptr, TeamEnv(team));
        ASSERT_TRUE(result.IsSucceeded());
        EXPECT_EQ(result.Result(), Object(c.need));
    }
    // Without an environment there is no team to look at, and the answer is false rather than a
    // failed command.
    auto none = ExpressionExecutor::Execute("HasTeamNeedRecovery", "", nullptr, nullptr);
    EXPECT_EQ(none.Result(), Object(false));
}

// The free command is checked on two different members at once: one with loyalty, and one whose
// property set has been cut down, so the recovery must not rely on every property being there.
TEST_F(RecruitUpkeepTest, TheFreeRecoveryRestoresEveryMember)
{
    auto team = Team("镖队", true, false);
    team->roles[0]->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(3);
    // Starting from 950 and ending at 1000 means the recovery adds at least 50 loyalty.
    team->roles[0]->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(950);
    // A member without loyalty is restored in health and energy only.
    auto plain = team->roles[1];
    // The new set holds HitPoint and nothing else. It is added as 100 and then lowered to 7, so
    // the maximum stays 100 and there is something to restore.
    plain->LifeData->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
    plain->LifeData->property->AddProperty(SubPropertyType::HitPoint, 100);
    plain->LifeData->property->GetProperty(SubPropertyType::HitPoint)->SetValue(7);
    const int32_t money = Money();
    EXPECT_TRUE(ExpressionExecutor::Execute("TRecoveryTeam", "", nullptr, TeamEnv(team)).Result().IsNull());
    EXPECT_EQ(Value(team->roles[0], SubPropertyType::HitPoint), 100);
    EXPECT_EQ(Value(team->roles[0], SubPropertyType::Energy), 100);
    EXPECT_EQ(Value(team->roles[0], SubPropertyType::Loyalty), 1000);
    EXPECT_EQ(Value(team->roles[1], SubPropertyType::HitPoint), 100);
    EXPECT_EQ(Money(), money);
    // Toasts reach the form while the engine runs, so the text is checked after this. Exactly one
    // is expected for the team, not one per member.
    Engine::Run(2);
    EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"队伍状态恢复"});
}

TEST_F(RecruitUpkeepTest, TheInnAsksUnlessToldNotToAndOnePaymentCoversEveryTeam)
{
    auto a = Team("甲", true, false);
    auto b = Team("乙", true, false);
    // Puts the members of both teams back to 10 health, so that each part of the test starts from
    // the same need.
    const auto wound = [&] {
        for (const auto& team : {a, b}) {
            for (const auto& role : team->roles) {
                role->GetLifeProperty()->GetProperty(SubPropertyType::HitPoint)->SetValue(10);
            }
        }
    };
    const auto teams = Object(Platform::Core::MakeList(Object(a), Object(b)));

    // Told not to ask: paid once for both.
    wound();
    // 700 covers one payment of 500 but not two, so the 200 left and the healed member of the
    // second team together prove a single charge for both teams.
    SetMoney(700);
    (void)ExpressionExecutor::Execute("RecoveryTeam", "", Platform::Core::MakeList(10001, teams, 1), nullptr);
    EXPECT_EQ(Money(), 200);
    EXPECT_EQ(Value(b->roles[1], SubPropertyType::HitPoint), 100);

    // With 0 or no third argument it asks; the answer restores the teams of that call.
    for (const auto& args : {Platform::Core::MakeList(10001, teams, 0), Platform::Core::MakeList(10001, teams)}) {
        wound();
        SetMoney(600);
        (void)ExpressionExecutor::Execute("RecoveryTeam", "", args, nullptr);
        Engine::Run(3);
        // Nothing is taken while the question is open; the 500 goes after the first choice is
        // made, leaving 600 - 500 = 100.
        EXPECT_EQ(Money(), 600);
        // The lines below read through the dialog and its line, so the test must stop here if no
        // question was opened.
        ASSERT_TRUE(Dialog() && Dialog()->Line);
        EXPECT_EQ(Dialog()->Line->title, "住店");
        EXPECT_EQ(Dialog()->Line->text, "是否花费500住店，恢复队伍的精力和体力?");
        ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
        EXPECT_EQ(Dialog()->Line->choices[0].text, "确认");
        EXPECT_EQ(Dialog()->Line->choices[1].text, "取消");
        Dialog()->Choose(0);
        Engine::Run(3);
        EXPECT_EQ(Money(), 100);
        EXPECT_EQ(Value(a->roles[0], SubPropertyType::HitPoint), 100);
    }

    // Not enough money: told, nothing restored; no teams: nothing at all.
    wound();
    // One short of the price, the largest sum that still has to be refused.
    SetMoney(499);
    ToastForm::Reset();
    (void)ExpressionExecutor::Execute("RecoveryTeam", "", Platform::Core::MakeList(10001, teams, 1), nullptr);
    EXPECT_EQ(Money(), 499);
    EXPECT_EQ(Value(a->roles[0], SubPropertyType::HitPoint), 10);
    (void)ExpressionExecutor::Execute("RecoveryTeam", "",
                                      Platform::Core::MakeList(10001, Platform::Core::MakeList(), 1), nullptr);
    Engine::Run(2);
    // The toasts of both calls are looked at together: the single text comes from the refused
    // payment, so the call with the empty team list said nothing.
    EXPECT_EQ(ToastForm::Texts, std::vector<std::string>{"金钱不足"});
    EXPECT_EQ(Money(), 499);
    // A single argument fails the command.
    auto failed = ExpressionExecutor::Execute("RecoveryTeam", "", Platform::Core::MakeList(10001), nullptr);
    // The failure is carried by the returned result and is not thrown at the caller.
    EXPECT_TRUE(failed.IsFaulted());
}

} // namespace
} // namespace JourneyTests
