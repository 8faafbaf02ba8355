// A running game for journeys on the shipped tables with rows of our own: a chain of roads
// between the first cities, a commission rule with rewards, the robbers' battles, road events and
// explorations; stand-ins for the toast, tips, battle and exploration forms that record what they
// were given; hand-made fighters and teams; a battle double whose results the test scripts; and a
// "LostItem" double until the item commands are registered.
#pragma once

#include "../Life/LifeEngineTestSupport.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Core/Convert.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <deque>
#include <map>

namespace JourneyTests {

using HotfixGamePlay::Escort::DartBattlePtr;
using HotfixGamePlay::Escort::DartTask;
using HotfixGamePlay::Escort::OnGoingDartMgr;
using HotfixGamePlay::Escort::OnGoingDartTask;
using HotfixGamePlay::Escort::OnGoingRouteTask;
using HotfixGamePlay::Escort::OnGoingRouteTaskPtr;
using HotfixGamePlay::Life::SubPropertyType;
using HotfixGamePlay::Recruit::RecruitCharacter;
using HotfixGamePlay::Recruit::RecruitCharacterPtr;
using HotfixGamePlay::Recruit::RecruitTeam;
using HotfixGamePlay::Recruit::RecruitTeamPtr;
using HotfixGamePlay::Recruit::TeamState;
using LifeEngineTests::LifeEngine;
using LifeEngineTests::Object;

using FormId = HotfixCommon::ConstantUI::EUIFormId;

// Records the user data of every opening; for the toast and tips forms, their texts.
template <FormId Id> class Recording : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static inline std::vector<Object> Opened;
    static inline std::vector<std::string> Texts;

    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        record(userData);
    }
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        record(userData);
    }
    static void Reset()
    {
        Opened.clear();
        Texts.clear();
    }

private:
    void record(const Object& userData)
    {
        Opened.push_back(userData);
        auto bag = userData.As<Main::Runtime::MessengerInfo>();
        if (bag && bag->param1.Is<std::string>()) {
            Texts.push_back(bag->param1.Get<std::string>());
        }
    }
};

using ToastForm = Recording<FormId::UIToastForm>;
using TipsForm = Recording<FormId::UITipsForm>;
using ExplorePanel = Recording<FormId::UIExplorePanel>;
using BattlePanel = Recording<FormId::UIBattlePanel>;

// "LostItem" [item id, amount] as the wallet sees it: the amount leaves the wallet. Stands in
// until the item commands are registered; records its calls.
class LostItemDouble : public HotfixGamePlay::Expression::CommandResolver
{
public:
    static inline std::vector<std::pair<int32_t, int32_t>> Calls;
    Platform::Tasks::Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr) override
    {
        const int32_t id = Platform::Core::Convert::ToInt32(args->at(0));
        const int32_t amount = Platform::Core::Convert::ToInt32(args->at(1));
        Calls.emplace_back(id, amount);
        auto engine = HotfixGamePlay::Life::LifeEngine::GetInstance();
        auto& wallet = *engine->lifeData()->moneyInventory;
        wallet.DiscardItem(wallet.DefaultMoneyItem(), amount);
        return Platform::Tasks::Task<Object>::FromResult(Object(true));
    }
};

// The robbers' battles as the test decides them: each fight takes the next scripted result after
// the scripted number of frames (a result of none: an undecided battle that the test completes).
class BattleScript
{
public:
    struct Fight
    {
        int32_t ruleId;
        Platform::Core::EnvPtr env;
        Platform::Tasks::CancellationToken cancel;
    };
    struct Outcome
    {
        int32_t result = 0;
        int32_t frames = 0;
    };
    std::vector<Fight> Fights;
    std::deque<Outcome> Outcomes;

    OnGoingDartMgr::BattleRunner Runner()
    {
        return [this](int32_t ruleId, Platform::Core::EnvPtr env, Platform::Tasks::CancellationToken cancel) {
            Fights.push_back({ruleId, env, cancel});
            const Outcome next = Outcomes.empty() ? Outcome{} : Outcomes.front();
            if (!Outcomes.empty()) {
                Outcomes.pop_front();
            }
            return play(next);
        };
    }

private:
    static Platform::Tasks::Task<Object> play(Outcome outcome)
    {
        if (outcome.frames > 0) {
            co_await Platform::Tasks::DelayFrame(outcome.frames);
        }
        co_return Object(outcome.result);
    }
};

inline nlohmann::json EventRow(int id, const std::string& effect)
{
    return {{"Id", id},
            {"EventType", 0},
            {"Name", "事件" + std::to_string(id)},
            {"Unique", 0},
            {"Description", "描述" + std::to_string(id)},
            {"Effect", effect},
            {"BranchExpression", ""},
            {"Branch", nlohmann::json::array()},
            {"Exclude", ""},
            {"Include", ""}};
}

class JourneyTest : public LifeEngineTests::LifeEngineTest
{
protected:
    // The commission of the tests: precious level 3, rewards 200 silver and 2 silk.
    static constexpr int32_t kRuleId = 7;
    static constexpr int32_t kSilk = 1001;
    static constexpr float kRoadLength = 300.0f;

    void WriteTemplates() override
    {
        ToastForm::Reset();
        TipsForm::Reset();
        ExplorePanel::Reset();
        BattlePanel::Reset();
        auto& factory = Platform::Framework::ComponentFactory::Instance();
        factory.Register<ToastForm>("Tests.Journeys.Toast");
        factory.Register<TipsForm>("Tests.Journeys.Tips");
        factory.Register<ExplorePanel>("Tests.Journeys.ExplorePanel");
        factory.Register<BattlePanel>("Tests.Journeys.BattlePanel");
        const auto form = [this](const std::string& name, const std::string& component) {
            // A form's folder is its name without a trailing "Form".
            const std::string folder = name.ends_with("Form") ? name.substr(0, name.size() - 4) : name;
            WriteAsset("BaseAssets/UI/UIForms/" + folder + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + component + R"("}]})");
        };
        form("UIToastForm", "Tests.Journeys.Toast");
        form("UITipsForm", "Tests.Journeys.Tips");
        form("UIExplorePanel", "Tests.Journeys.ExplorePanel");
        form("UIBattlePanel", "Tests.Journeys.BattlePanel");
        HotfixFramework::Runtime::UIExtension::m_UIToastFormID = 0;
    }

    void SetUp() override
    {
        LifeEngineTest::SetUp();
        LostItemDouble::Calls.clear();
        using HotfixGamePlay::Expression::ExpressionCommandResolver;
        if (!ExpressionCommandResolver::Find("LostItem")) {
            ExpressionCommandResolver::Register("LostItem", std::make_shared<LostItemDouble>());
        }
        m_SavedRoads = cfg::TbPlace::Roads();
        // 10001 -300- 10002 -300- 10003 -300- 10004, as the world map registers them.
        cfg::TbPlace::Roads() = {{10001, 10002, kRoadLength}, {10002, 10003, kRoadLength}, {10003, 10004, kRoadLength}};
        Tables->TbDartRule = LifeEngineTests::MakeTable<cfg::TbDartRule>(nlohmann::json::array({
            {{"Id", kRuleId},
             {"DartType", 1},
             {"Description", "押运丝绸"},
             {"PreciousLevel", 3},
             {"MaxDartTime", 30},
             {"MinRoad", 2},
             {"MaxRoad", 2},
             {"MinValue", 500},
             {"MaxValue", 500},
             {"DartItem", nlohmann::json::array()},
             {"DartCount", nlohmann::json::array()},
             {"RewardItem", {1, kSilk, 99999}},
             {"RewardCount", {200, 2, 5}},
             {"ProbabilityLevel", 1}},
            // What the cities offer a new agency.
            {{"Id", 8},
             {"DartType", 1},
             {"Description", "押运茶叶"},
             {"PreciousLevel", 1},
             {"MaxDartTime", 30},
             {"MinRoad", 2},
             {"MaxRoad", 2},
             {"MinValue", 300},
             {"MaxValue", 300},
             {"DartItem", nlohmann::json::array()},
             {"DartCount", nlohmann::json::array()},
             {"RewardItem", {1}},
             {"RewardCount", {100}},
             {"ProbabilityLevel", 1}},
        }));
        Tables->TbBattleRule = LifeEngineTests::MakeTable<cfg::TbBattleRule>(nlohmann::json::array({
            {{"Id", 31},
             {"Enemies", {1}},
             {"EnemyGenRule", nlohmann::json::array()},
             {"ChallengeLevel", 3},
             {"Reward", ""},
             {"Punishment", ""}},
            {{"Id", 32},
             {"Enemies", {1}},
             {"EnemyGenRule", nlohmann::json::array()},
             {"ChallengeLevel", 3},
             {"Reward", ""},
             {"Punishment", ""}},
            {{"Id", 11},
             {"Enemies", {1}},
             {"EnemyGenRule", nlohmann::json::array()},
             {"ChallengeLevel", 1},
             {"Reward", ""},
             {"Punishment", ""}},
            {{"Id", 41},
             {"Enemies", {1}},
             {"EnemyGenRule", nlohmann::json::array()},
             {"ChallengeLevel", 4},
             {"Reward", ""},
             {"Punishment", ""}},
        }));
        auto events = LifeEngineTests::ShippedRows("tbevent");
        for (int id = 500; id < 505; ++id) {
            events.push_back(EventRow(id, ""));
        }
        events.push_back(EventRow(600, "CompleteExplore@[1]"));
        events.push_back(EventRow(601, "CompleteExplore@[0]"));
        events.push_back(EventRow(602, ""));
        Tables->TbEvent = LifeEngineTests::MakeTable<cfg::TbEvent>(events);
        // Road events of every rarity level, so a forced roll always offers some; explorations of
        // the kinds the exploration store offers.
        auto explores = nlohmann::json::array();
        for (int level = 1; level <= 5; ++level) {
            explores.push_back(explore(100 + level, 499 + level, 6, level));
        }
        explores.push_back(explore(200, 600, 4, 1));
        explores.push_back(explore(201, 601, 4, 1));
        explores.push_back(explore(202, 602, 1, 1));
        Tables->TbExploreRule = LifeEngineTests::MakeTable<cfg::TbExploreRule>(explores);
        // No time or place events unless a test wants them: they would open dialogues of their own.
        Tables->TbEventTimeTrigger = LifeEngineTests::MakeTable<cfg::TbEventTimeTrigger>(nlohmann::json::array());
        Tables->TbEventPlaceTrigger = LifeEngineTests::MakeTable<cfg::TbEventPlaceTrigger>(nlohmann::json::array());
        Tables->ResolveRef();
        HotfixGamePlay::Escort::DartStoreMgr::Instance().CLear();
        Game = NewGame();
        Darts()->SetBattleRunner(Battles.Runner());
        // The first team always shows its encounters; the tests' teams come after it.
        Lead = Team("总镖队", true, false, 10004);
    }

    void TearDown() override
    {
        if (auto engine = LifeEngine::GetInstance(); engine && engine->onGoingDartMgr()) {
            engine->onGoingDartMgr()->SetBattleRunner(nullptr);
        }
        cfg::TbPlace::Roads() = m_SavedRoads;
        ToastForm::Reset();
        TipsForm::Reset();
        ExplorePanel::Reset();
        BattlePanel::Reset();
        LifeEngineTest::TearDown();
    }

    static nlohmann::json explore(int id, int eventId, int type, int level)
    {
        return {{"Id", id},
                {"EventId", eventId},
                {"ChallengeLevel", 0},
                {"RequiredCharacterType", nlohmann::json::array()},
                {"ExploreType", type},
                {"ProbabilityLevel", level},
                {"Description", "探索" + std::to_string(id)}};
    }

    const std::shared_ptr<OnGoingDartMgr>& Darts() const { return Game->onGoingDartMgr(); }
    HotfixGamePlay::Items::MoneyInventory& Wallet() const { return *Game->lifeData()->moneyInventory; }
    int32_t Money() const { return Wallet().DefaultMoneyCount(); }
    void SetMoney(int32_t count)
    {
        auto& wallet = Wallet();
        const int32_t now = wallet.DefaultMoneyCount();
        if (now > count) {
            wallet.DiscardItem(wallet.DefaultMoneyItem(), now - count);
        } else if (now < count) {
            wallet.StoreItem(wallet.DefaultMoneyItem(), count - now);
        }
    }
    int32_t Prestige() const { return Game->lifeData()->property->GetProperty(SubPropertyType::Prestige)->value(); }
    int32_t Silk() const { return Game->lifeData()->knapsackInventory->CountItem(Tables->TbItem->Get(kSilk)); }

    // A hired fighter with health `hp` of `maxHp`, energy 50 of 100 and loyalty `loyalty` of 1000.
    RecruitCharacterPtr Fighter(int32_t hp = 100, int32_t maxHp = 100, int32_t loyalty = 1000)
    {
        auto role = std::make_shared<RecruitCharacter>();
        role->LifeData = std::make_shared<HotfixGamePlay::Life::LifeData>();
        const int32_t id = 90000 + static_cast<int32_t>(Game->lifeRecruit()->RecruitedCharacters().size());
        role->LifeData->name = "镖师" + std::to_string(id);
        role->LifeData->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        auto& property = *role->LifeData->property;
        property.AddProperty(SubPropertyType::HitPoint, maxHp);
        property.GetProperty(SubPropertyType::HitPoint)->SetValue(hp);
        property.AddProperty(SubPropertyType::Energy, 100);
        property.GetProperty(SubPropertyType::Energy)->SetValue(50);
        property.AddProperty(SubPropertyType::Loyalty, 1000);
        property.GetProperty(SubPropertyType::Loyalty)->SetValue(loyalty);
        role->Character = std::make_shared<cfg::GameCharacter>(id, role->LifeData->name);
        role->Salary = 100;
        Game->lifeRecruit()->RecruitedCharacters().push_back(role);
        return role;
    }

    // A team at `place` with `members` fresh fighters, appended to the agency's teams.
    RecruitTeamPtr Team(const std::string& name, bool interactive, bool ai, int32_t place = 10001, int members = 2)
    {
        auto team = std::make_shared<RecruitTeam>();
        team->name = name;
        team->maxRole = 6;
        team->isInteractive = interactive;
        team->isAI = ai;
        team->curPlace = Tables->TbPlace->Get(place);
        for (int i = 0; i < members; ++i) {
            auto role = Fighter();
            role->Team = team;
            team->roles.push_back(role);
        }
        Game->lifeRecruit()->Teams().push_back(team);
        return team;
    }

    // The commission from `from` to `to` worth `value`, with its rule.
    std::shared_ptr<DartTask> Commission(int32_t from, int32_t to, int32_t value = 500) const
    {
        auto trip = std::make_shared<DartTask>();
        trip->From = Tables->TbPlace->Get(from);
        trip->To = Tables->TbPlace->Get(to);
        trip->fromID = from;
        trip->toID = to;
        trip->Rule = Tables->TbDartRule->Get(kRuleId);
        trip->dartRuleID = kRuleId;
        trip->DartValue = value;
        return trip;
    }

    // An escort of `team` along the chain from 10001 over `roads` roads, added to the manager.
    OnGoingRouteTaskPtr Escort(const RecruitTeamPtr& team, int roads, int32_t value = 500)
    {
        std::vector<cfg::GamePlaceRoad> route(cfg::TbPlace::Roads().begin(), cfg::TbPlace::Roads().begin() + roads);
        auto task = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(10001, 10001 + roads, value), team, route);
        EXPECT_TRUE(Darts()->addTask(task));
        return task;
    }

    // Moves every encounter of the journey to `fraction` of its road and makes it a robbery.
    static void Robbers(const OnGoingRouteTaskPtr& task, float fraction)
    {
        for (const auto& battle : task->battles) {
            battle->battleEvent = nullptr;
            battle->battlePos = fraction * battle->road->length;
        }
    }

    std::shared_ptr<LifeEngine> Game;
    BattleScript Battles;
    // The agency's first team, idle at 10004.
    RecruitTeamPtr Lead;

private:
    std::vector<cfg::GamePlaceRoad> m_SavedRoads;
};

} // namespace JourneyTests
