// The recruit store: renewal rules of the offers, the rule draw, days to the next renewal, the
// saved form of offers, hired fighters and teams, clearing, and the unpaid-salary handler.
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixGamePlay/Life/ObjectSaveJson.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "RecruitTestSupport.h"

namespace RecruitTests {
namespace {

using namespace HotfixGamePlay::Recruit;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::EventName;
using HotfixGamePlay::Life::LifeTime;
using HotfixGamePlay::Settlement::MoneySettlement;
using HotfixGamePlay::Settlement::SettlementSourceType;

// The minutes are set after Reset so that it cannot overwrite them. They count from the start of
// the month, and months count from 0.
LifeTime At(int32_t year, int32_t month, int32_t minutes = 0)
{
    LifeTime time;
    time.Reset({year, month}, 0);
    time.minutes = minutes;
    return time;
}

// ordered_json keeps the keys in the order of the text, so comparing this list checks the written
// order as well as the names.
std::vector<std::string> Keys(const nlohmann::ordered_json& json)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Runs a RecruitStore through renewals, saving, loading and clearing. The four rules have salary
// ranges that tell a drawable rule from one that must be skipped, so the tests can recognise the
// source of an offer by its salary. The store also listens for unpaid salaries, which the tests
// watch through the messenger's handler count.
class RecruitStoreTest : public RecruitTest
{
protected:
    void SetUp() override
    {
        RecruitTest::SetUp();
        // Only rules 1 and 4 can be drawn, with salaries of 10 to 19 and 50 to 59. Rules 2 and 3
        // would give a salary of 1. Rule 3 has the largest weight, so ignoring its condition would
        // soon show.
        InstallRecruitTables(nlohmann::json::array({
            GenRule(1, 1.0f, "", 1, {ItemsTests::kHelmetA}, {3}, 20, 21, 10, 20),
            GenRule(2, 0.0f, "", 0, {}, {}, 5, 6, 1, 2),                 // no weight
            GenRule(3, 5.0f, "TestBool@[0]", 0, {}, {}, 5, 6, 1, 2),     // condition false
            GenRule(4, 1.0f, "TestBool@[1]", 0, {}, {}, 30, 31, 50, 60), // condition true
        }));
    }

    // Counting the handlers of this event shows from outside whether a store is subscribed.
    size_t Handlers() const { return Messenger->Manager().HandlerCount(EventName::GAME_SALARY_UNPAID); }

    int32_t CharacterCounter = 0;
    int32_t ForgeCounter = 0;
};

TEST_F(RecruitStoreTest, OffersRenewAfterMoreThanFiveMonthsOrWhenForced)
{
    RecruitStore store(3);
    // A new store starts at -1/-1, far enough back for its first unforced renewal to pass even at
    // 0/0.
    EXPECT_EQ(store.lastRefreshTime.Year, -1);
    EXPECT_EQ(store.lastRefreshTime.Month, -1);
    EXPECT_TRUE(store.Recruits().empty());
    // From (-1, -1) to (0, 0) is 13 months.
    EXPECT_TRUE(store.Refresh(At(0, 0), false, CharacterCounter, ForgeCounter));
    ASSERT_EQ(store.Recruits().size(), 3u);
    EXPECT_EQ(store.Recruits()[0]->Character->Id, 900000001);
    EXPECT_EQ(store.Recruits()[2]->Character->Id, 900000003);
    // This copies the list of shared pointers. The old fighters stay alive, so a new one cannot
    // reuse an old address and spoil the comparison further down.
    const auto first = store.Recruits();

    struct Step
    {
        int32_t year;
        int32_t month;
        bool forced;
        bool renews;
    };
    // A value other than 0 makes a reset visible.
    store.manualRefreshCount = 4;
    // The last renewal was at 0/0. At 0/5 only 5 months have passed, which is not enough. The
    // forced renewal moves the start to 0/2, so 0/7 is again 5 months away and 0/8, at 6 months,
    // renews.
    for (const Step s :
         {Step{0, 5, false, false}, Step{0, 2, true, true}, Step{0, 7, false, false}, Step{0, 8, false, true}}) {
        SCOPED_TRACE(std::to_string(s.year) + "/" + std::to_string(s.month));
        const int32_t manual = store.manualRefreshCount;
        EXPECT_EQ(store.Refresh(At(s.year, s.month), s.forced, CharacterCounter, ForgeCounter), s.renews);
        // Only an unforced renewal resets the count of paid renewals.
        EXPECT_EQ(store.manualRefreshCount, s.renews && !s.forced ? 0 : manual);
    }
    EXPECT_EQ(store.lastRefreshTime.Month, 8);
    EXPECT_NE(store.Recruits()[0], first[0]);
    // No month has passed since 0/8, yet a manual renewal goes through and counts itself, from 0
    // to 1.
    store.RefreshManual(At(0, 8), CharacterCounter, ForgeCounter);
    EXPECT_EQ(store.manualRefreshCount, 1);
    // Four renewals have taken place, at 0/0, 0/2 and twice at 0/8, each making three fighters.
    EXPECT_EQ(CharacterCounter, 12);

    // Rules without weight or whose condition fails are never drawn.
    for (const auto& role : store.Recruits()) {
        EXPECT_TRUE((role->Salary >= 10 && role->Salary < 20) || (role->Salary >= 50 && role->Salary < 60))
            << role->Salary;
    }

    // Clearing sets the time to 0/-1 instead of the -1/-1 of a new store, so a renewal at 0/0 is
    // refused. The count of manual renewals is kept.
    store.Clear();
    EXPECT_TRUE(store.Recruits().empty());
    EXPECT_EQ(store.lastRefreshTime.Year, 0);
    EXPECT_EQ(store.lastRefreshTime.Month, -1);
    EXPECT_EQ(store.manualRefreshCount, 1);
    EXPECT_FALSE(store.Refresh(At(0, 0), false, CharacterCounter, ForgeCounter)); // 1 month
}

TEST_F(RecruitStoreTest, WithNoQualifyingRuleARenewalLeavesNoOffers)
{
    // The table is replaced before the store is built, leaving a single rule of weight 0 and so
    // nothing to draw.
    Tables->TbCharacterGenRule = ItemsTests::MakeTable<cfg::TbCharacterGenRule>(
        nlohmann::json::array({GenRule(2, 0.0f, "", 0, {}, {}, 5, 6, 1, 2)}));
    RecruitStore store(3);
    store.Refresh(At(0, 0), false, CharacterCounter, ForgeCounter);
    // A fighter put in by hand shows that the next renewal empties the old list even when it has
    // nothing to put there.
    store.Recruits().push_back(MakeFighter(1, {}));
    EXPECT_TRUE(store.Refresh(At(1, 0), false, CharacterCounter, ForgeCounter));
    EXPECT_TRUE(store.Recruits().empty());
    // A failed draw uses up no fighter id, yet the renewal still returns true and moves the time
    // on.
    EXPECT_EQ(CharacterCounter, 0);
    EXPECT_EQ(store.lastRefreshTime.Year, 1);
}

// With weights 0.25 and 0.75 the running sums are 0.25 and 1.0. A draw of 0.25 is not below the
// first sum and so takes b. A draw of 1.0 is below neither and falls back to a. These values are
// exact as floats, so the edge cases are not blurred by rounding.
TEST_F(RecruitStoreTest, TheRuleDrawTakesTheFirstRunningSumAboveTheDrawAndTheFirstRuleAtTheTop)
{
    auto a = std::make_shared<cfg::GameCharacterGenRule>();
    a->Probability = 0.25f;
    auto b = std::make_shared<cfg::GameCharacterGenRule>();
    b->Probability = 0.75f;
    struct Case
    {
        float draw;
        std::shared_ptr<cfg::GameCharacterGenRule> expected;
    };
    for (const Case& c : {Case{0.0f, a}, Case{0.25f, b}, Case{0.5f, b}, Case{1.0f, a}}) {
        SCOPED_TRACE(c.draw);
        // The scripted generator returns the queued float, which puts the draw exactly on the edge
        // under test.
        auto scripted = std::make_shared<Platform::Core::ScriptedRandom>();
        scripted->QueueFloat(c.draw);
        Platform::Core::Random::SetDefault(scripted);
        EXPECT_EQ(RecruitStore::getRandomCharacterGenRule({a, b}), c.expected);
    }
    // With no rules there is no first one to fall back to, so callers must expect null.
    EXPECT_EQ(RecruitStore::getRandomCharacterGenRule({}), nullptr);
}

TEST_F(RecruitStoreTest, DaysToTheNextRenewal)
{
    RecruitStore store(3);
    store.lastRefreshTime = {2, 3};
    // The next renewal is due six months after 2/3, at 2/9. From the start of 2/5 that is 4 * 30 =
    // 120 days. Minute 43199 is the last of a 30-day month, so 29 full days of 1440 minutes are
    // gone, and 120 - 29 = 91.
    EXPECT_EQ(store.RefreshDays(At(2, 5, 43199)), 91);
    EXPECT_EQ(store.RefreshDays(At(2, 3, 0)), 180);
    EXPECT_EQ(store.RefreshDays(At(2, 9, 0)), 0);
    // Nine months have passed, more than the six needed, and the result stays at 0 instead of
    // going negative.
    EXPECT_EQ(store.RefreshDays(At(3, 0, 0)), 0);
}

TEST_F(RecruitStoreTest, TheSavedStoreComesBackWithItsFightersAndTeams)
{
    // Held by pointer so that it can be destroyed before the saved text is loaded.
    auto store = std::make_unique<RecruitStore>(3);
    store->Refresh(At(0, 0), false, CharacterCounter, ForgeCounter);
    for (int i = 0; i < 3; ++i) {
        auto role = RecruitCharacter::Create(*Tables->TbCharacterGenRule->Get(1), CharacterCounter, ForgeCounter);
        role->isPlayer = i == 0;
        store->RecruitedCharacters().push_back(role);
    }
    auto& hired = store->RecruitedCharacters();
    // This fighter joins a team below but never the hired list, so loading finds nobody with its
    // id.
    auto dismissed = RecruitCharacter::Create(*Tables->TbCharacterGenRule->Get(1), CharacterCounter, ForgeCounter);

    // The three teams cover different ways back from a save: one in battle at a place, one on a
    // road without a place, and one exploring at a place.
    auto fighting = std::make_shared<RecruitTeam>();
    fighting->name = "甲队";
    fighting->maxRole = 6;
    fighting->roles = {hired[1], dismissed};
    fighting->curPlace = Tables->TbPlace->Get(11);
    fighting->curState = TeamState::Attack;
    fighting->isInteractive = true;
    fighting->isAI = true;
    ASSERT_TRUE(fighting->inventory->StoreItem(Item(ItemsTests::kSilk), 7));
    auto onRoad = std::make_shared<RecruitTeam>();
    onRoad->name = "乙队";
    onRoad->roles = {hired[2]};
    onRoad->curRoad = std::make_shared<cfg::GamePlaceRoad>(cfg::GamePlaceRoad{10, 11, 40.0f});
    onRoad->curState = TeamState::Moving;
    auto exploring = std::make_shared<RecruitTeam>();
    exploring->curPlace = Tables->TbPlace->Get(10);
    exploring->curState = TeamState::Explore;
    store->Teams() = {fighting, onRoad, exploring};
    store->manualRefreshCount = 2;
    // The tick is written as autoRecoveryTick, but a loaded store starts again at 0.
    store->updateTick = 77;

    auto saved = store->ToJson();
    EXPECT_EQ(saved.autoRecoveryTick, 77);
    const std::string text = SaveJson::Write(saved);
    const auto json = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"lastRefreshTime", "characters", "recruitedCharacters", "teams",
                                                    "refreshCount", "autoRecoveryTick", "manualRefreshCount"}));
    // Fighters are written as ids only. There is no key for isInteractive: the opposite,
    // inSilence, is written for a team that is not interactive, as the next check shows.
    EXPECT_EQ(Keys(json["teams"][0]),
              (std::vector<std::string>{"name", "id", "isAI", "roleIds", "curPlace", "curState", "inventory"}));
    // The fallback of false makes a missing key fail the check.
    EXPECT_EQ(json["teams"][1].value("inSilence", false), true);
    EXPECT_FALSE(json["teams"][1].contains("curRoad"));
    // The snapshot is a copy: the running game may change its lists after it is taken.
    store->Recruits().clear();
    EXPECT_EQ(saved.characters.size(), 3u);

    // Kept for the comparison after loading, which must bring back the same team id.
    const auto fightingId = fighting->teamId;
    store.reset();
    const auto born = Tables->TbPlace->Get(10);
    // The born place is passed in because a team saved on a road has no place of its own to return
    // to.
    RecruitStore loaded(SaveJson::Read<RecruitStoreJson>(text, "save"), born);
    EXPECT_EQ(loaded.refreshCount, 3);
    EXPECT_EQ(loaded.lastRefreshTime.Year, 0);
    EXPECT_EQ(loaded.lastRefreshTime.Month, 0);
    EXPECT_EQ(loaded.manualRefreshCount, 2);
    EXPECT_EQ(loaded.updateTick, 0);
    ASSERT_EQ(loaded.Recruits().size(), 3u);
    ASSERT_EQ(loaded.RecruitedCharacters().size(), 3u);
    EXPECT_TRUE(loaded.RecruitedCharacters()[0]->isPlayer);
    EXPECT_EQ(loaded.RecruitedCharacters()[1]->Character->Skills->size(), 1u);
    // Equipment is saved with each fighter, so the helmet is still worn after loading.
    EXPECT_EQ(loaded.RecruitedCharacters()[1]->LifeData->equipInventory->FindEquipStack(1)->item()->Id,
              ItemsTests::kHelmetA);
    EXPECT_TRUE(loaded.FreedomCharacters().empty());
    ASSERT_EQ(loaded.Teams().size(), 3u);

    const auto& a = loaded.Teams()[0];
    EXPECT_EQ(a->teamId, fightingId);
    EXPECT_EQ(a->name, "甲队");
    EXPECT_EQ(a->maxRole, 6);
    EXPECT_TRUE(a->isAI);
    EXPECT_TRUE(a->isInteractive);
    EXPECT_EQ(a->curState, TeamState::Idle);          // a battle does not survive the save
    EXPECT_EQ(a->curPlace, Tables->TbPlace->Get(11)); // the table's own record
    ASSERT_EQ(a->roles.size(), 1u);                   // the dismissed fighter is dropped
    // The saved ids are resolved to the very objects in the hired list. A copy would let the
    // team's fighter and the hired one drift apart.
    EXPECT_EQ(a->roles[0], loaded.RecruitedCharacters()[1]);
    // The link from fighter to team is not in the team's saved keys and has to be set up again on
    // load.
    EXPECT_EQ(a->roles[0]->GetTeam(), a);
    EXPECT_EQ(a->inventory->Stacks().size(), 1u);
    EXPECT_EQ(a->inventory->Stacks()[0]->Count(), 7);

    const auto& b = loaded.Teams()[1];
    EXPECT_EQ(b->curPlace, born); // saved on a road: back at the born place
    EXPECT_EQ(b->curRoad, nullptr);
    EXPECT_EQ(b->curState, TeamState::Idle);
    EXPECT_FALSE(b->isInteractive);
    EXPECT_EQ(b->roles[0]->GetTeam(), b);
    // Exploring survives the save, unlike attacking and moving on a road, which both come back as
    // Idle.
    EXPECT_EQ(loaded.Teams()[2]->curState, TeamState::Explore);
    EXPECT_EQ(RecruitTeam::StateNameDic().at(static_cast<int32_t>(TeamState::Explore)), "探索中");
}

// The constructor subscribes the store, and either Clear or the destructor unsubscribes it. The
// handler looks up the hired fighter whose id equals the settlement's source id.
TEST_F(RecruitStoreTest, TheUnpaidSalaryHandlerTakesLoyaltyAndLeavesWithTheStore)
{
    auto store = std::make_unique<RecruitStore>(3);
    EXPECT_EQ(Handlers(), 1u);
    auto role = MakeFighter(900000002, {{SubPropertyType::Loyalty, 1000}});
    // 150 is low enough for the penalty to reach the bottom: the value stops at 0 while the
    // maximum stays 1000.
    role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(150);
    store->RecruitedCharacters().push_back(role);
    auto unpaid = std::make_shared<MoneySettlement>(-10, SettlementSourceType::Recruit, 900000002);
    Messenger->SendEvent(EventName::GAME_SALARY_UNPAID, Object(unpaid));
    EXPECT_EQ(Value(role, SubPropertyType::Loyalty), 0);
    EXPECT_EQ(Max(role, SubPropertyType::Loyalty), 1000);

    role->GetLifeProperty()->GetProperty(SubPropertyType::Loyalty)->SetValue(900);
    // Source id 5 belongs to no hired fighter, so nobody loses loyalty.
    Messenger->SendEvent(EventName::GAME_SALARY_UNPAID,
                         Object(std::make_shared<MoneySettlement>(-10, SettlementSourceType::Recruit, 5)));
    // The payload here is a fighter, not a settlement. Even with a matching id it must be ignored.
    Messenger->SendEvent(EventName::GAME_SALARY_UNPAID, Object(MakeFighter(900000002, {})));
    EXPECT_EQ(Value(role, SubPropertyType::Loyalty), 900);

    store->Clear();
    EXPECT_EQ(Handlers(), 0u);
    {
        // The inner scope ends the store's life without Clear, so the count after it checks the
        // destructor alone.
        RecruitStore second(3);
        EXPECT_EQ(Handlers(), 1u);
    }
    EXPECT_EQ(Handlers(), 0u);
    auto third = std::make_unique<RecruitStore>(3);
    third.reset();
    // This store was already unsubscribed by Clear. Destroying it afterwards must leave the count
    // at 0.
    store.reset();
    // No handler of a destroyed store is left to run.
    EXPECT_EQ(Handlers(), 0u);
    EXPECT_NO_THROW(Messenger->SendEvent(EventName::GAME_SALARY_UNPAID, Object(unpaid)));
}

// An environment stores its values as plain objects, so each one must come back as its own type
// for As to find it. Unlike loading a store, this path has no hired list to resolve fighters
// against.
TEST_F(RecruitStoreTest, TeamsFightersAndSettlementsTravelInASavedEnvironment)
{
    using HotfixGamePlay::Life::ObjectSaveJson;
    auto role = RecruitCharacter::Create(*Tables->TbCharacterGenRule->Get(1), CharacterCounter, ForgeCounter);
    auto team = std::make_shared<RecruitTeam>();
    team->name = "丙队";
    team->roles = {role};
    team->curPlace = Tables->TbPlace->Get(10);
    team->curState = TeamState::Moving;
    auto settlement = std::make_shared<MoneySettlement>(-12, SettlementSourceType::Recruit, role->Character->Id);
    auto env = Platform::Core::MakeEnv(
        {{"exploreTeam", Object(team)}, {"who", Object(role)}, {"settlement", Object(settlement)}});
    const auto json = ObjectSaveJson::WriteEnv(*env, "env");
    const auto back = ObjectSaveJson::ReadEnv(json, "env");
    const auto readTeam = back->Get("exploreTeam").As<RecruitTeam>();
    ASSERT_NE(readTeam, nullptr);
    EXPECT_EQ(readTeam->teamId, team->teamId);
    EXPECT_EQ(readTeam->name, "丙队");
    // The moving state is kept here, whereas loading a store turned its moving team on a road to
    // Idle.
    EXPECT_EQ(readTeam->curState, TeamState::Moving);
    // The team comes back with the ids of its fighters in savedRoleIds, still to be matched with
    // real fighters.
    EXPECT_EQ(readTeam->savedRoleIds, (std::optional<std::vector<int32_t>>{{role->Character->Id}}));
    const auto readRole = back->Get("who").As<RecruitCharacter>();
    ASSERT_NE(readRole, nullptr);
    EXPECT_EQ(readRole->Character->Id, role->Character->Id);
    const auto readSettlement = back->Get("settlement").As<MoneySettlement>();
    ASSERT_NE(readSettlement, nullptr);
    EXPECT_EQ(readSettlement->count, -12);
    // The source id is what ties a settlement to its fighter, so it has to survive along with the
    // negative amount.
    EXPECT_EQ(readSettlement->sourceId, role->Character->Id);
}

} // namespace
} // namespace RecruitTests
