// Test support for the battle commands and the martial hall: a running game with the shipped
// tables plus a few battle rules, a skill whose strike fells its target after a set number of
// hits, an enemy generation rule whose fighters do nothing, hired fighters and teams made to
// order; stand-ins for the battle view (it keeps the set-up it is given and answers through
// onBattleEnd when the test closes it), the toast and the tips form, which record what they show;
// and a command that records every call of a reward or award expression.
#pragma once

#include "../Life/LifeEngineTestSupport.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Battle/BattleStartConfig.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Platform/Core/Convert.h"
#include "Platform/Engine/Time.h"

#include <map>
#include <string>
#include <vector>

namespace BattleCommandTests {

using HotfixGamePlay::Battle::BattleStartConfig;
using HotfixGamePlay::Recruit::RecruitCharacter;
using HotfixGamePlay::Recruit::RecruitCharacterPtr;
using HotfixGamePlay::Recruit::RecruitTeam;
using HotfixGamePlay::Recruit::RecruitTeamPtr;
using HotfixGamePlay::Recruit::TeamState;
using Platform::Core::Object;

enum Ids : int
{
    kStrikeSkill = 990001,    // active: "TestStrike@[hits]" with hits from the fighter's table below
    kIdleEnemyRule = 990001,  // generation rule: no skills, no equipment
    kRuleOneEnemy = 990101,   // one idle generated enemy; reward and punishment recorded
    kRuleNoEnemy = 990102,    // nobody to fight: won at once
    kRuleMissingGen = 990103, // an enemy generation rule that does not exist
    kRuleAbsentFoe = 990104,  // a fixed enemy who is not among the free characters
    kMissingGenRule = 990999,
    kCity = 10001,
    kOtherCity = 10002,
};

// The battle view's stand-in: the set-up of every opening and refocus is kept; the view answers
// with its result (3 until the test gives one) when it closes, as the battle view does.
class BattleViewStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static constexpr const char* TypeName = "Tests.Battle.BattleView";
    static inline std::vector<std::shared_ptr<BattleStartConfig>> Given;
    static inline std::weak_ptr<BattleViewStandIn> Current;

    std::shared_ptr<BattleStartConfig> Config;
    int32_t Result = 3;
    // Closes without answering (a view that went away before it took the battle).
    bool Silent = false;

    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        Current = std::static_pointer_cast<BattleViewStandIn>(shared_from_this());
        Config = userData.As<BattleStartConfig>();
        Result = 3;
        Silent = false;
        Given.push_back(Config);
    }
    // The view keeps its first battle.
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Given.push_back(userData.As<BattleStartConfig>());
    }
    void OnClose(bool isShutdown, const Object& userData) override
    {
        auto config = std::move(Config);
        Config.reset();
        UIFixBaseForm::OnClose(isShutdown, userData);
        if (config && config->onBattleEnd && !Silent) {
            config->onBattleEnd(Result);
        }
    }
    // The battle ended with `result` and the player closes the view.
    void Finish(int32_t result)
    {
        Result = result;
        Close(true, 0.0f, nullptr);
    }
};

// Records the text of every notice it is opened with.
template <int Kind> class NoticeStandIn : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static inline std::vector<std::string> Texts;
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        auto bag = userData.As<Main::Runtime::MessengerInfo>();
        Texts.push_back(bag && bag->param1.Is<std::string>() ? bag->param1.Get<std::string>() : "?");
    }
};
using ToastStandIn = NoticeStandIn<1>;
using TipsStandIn = NoticeStandIn<3>;

// "TestRecord@[label]": records the label and the environment it ran with.
class RecordCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    struct Call
    {
        std::string label;
        Platform::Core::EnvPtr env;
    };
    static inline std::vector<Call> Calls;

    Platform::Tasks::Task<Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr env) override
    {
        Calls.push_back({args && !args->empty() ? Platform::Core::Convert::ToText((*args)[0]) : "", env});
        co_return Object();
    }
    static size_t Count(const std::string& label)
    {
        size_t n = 0;
        for (const auto& call : Calls) {
            n += call.label == label ? 1 : 0;
        }
        return n;
    }
};

// One strike of "TestStrike": counts the target's hits and fells it at the last one.
class StrikeEffect : public HotfixGamePlay::Battle::IBattleEffect, public Platform::Core::RefObject
{
public:
    static inline std::map<const HotfixGamePlay::Battle::BattleCharacter*, int> Hits;
    static inline int TotalHits = 0;

    std::shared_ptr<HotfixGamePlay::Battle::BattleCharacter> target;
    int hitsToFell = 1;

    Platform::Tasks::Task<void> DoEffect() override
    {
        ++TotalHits;
        if (++Hits[target.get()] >= hitsToFell) {
            target->Hp()->SetValue(0);
        }
        co_return;
    }
    std::string EffectDescription() const override { return "strike"; }
    int32_t GetScore() const override { return 1; }
};

// "TestStrike@[hits]": a strike at the use's target, which falls at its hits-th strike.
class StrikeCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Object> Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr env) override
    {
        auto action = env ? env->Get("Skill").As<HotfixGamePlay::Battle::BattleSkillAction>() : nullptr;
        auto target =
            action ? std::dynamic_pointer_cast<HotfixGamePlay::Battle::BattleCharacter>(action->target) : nullptr;
        if (!target) {
            co_return Object();
        }
        auto effect = std::make_shared<StrikeEffect>();
        effect->target = target;
        effect->hitsToFell = args && !args->empty() ? Platform::Core::Convert::ToInt32((*args)[0]) : 1;
        auto result = std::make_shared<HotfixGamePlay::Battle::BattleEffectResult>();
        result->effects.push_back(effect);
        co_return Object(result);
    }
};

class BattleCommandTest : public LifeEngineTests::LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        resetRecords();
        auto& factory = Platform::Framework::ComponentFactory::Instance();
        factory.Register<BattleViewStandIn>(BattleViewStandIn::TypeName);
        factory.Register<ToastStandIn>("Tests.Battle.Toast");
        factory.Register<TipsStandIn>("Tests.Battle.Tips");
        const auto form = [this](const std::string& folder, const std::string& name, const std::string& component) {
            WriteAsset("BaseAssets/UI/UIForms/" + folder + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": ")" + component + R"("}]})");
        };
        form("UIBattlePanel", "UIBattlePanel", BattleViewStandIn::TypeName);
        form("UIToast", "UIToastForm", "Tests.Battle.Toast");
        form("UITips", "UITipsForm", "Tests.Battle.Tips");
        // The notices remember serial ids, which start again with every framework of this process.
        using HotfixFramework::Runtime::UIExtension;
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        HotfixGamePlay::Battle::ConsoleBattleViewQueue::Clear();
        LifeEngineTest::SetUp();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("TestRecord",
                                                                        std::make_shared<RecordCommand>());
        HotfixGamePlay::Expression::ExpressionCommandResolver::Register("TestStrike",
                                                                        std::make_shared<StrikeCommand>());
        addRows();
        NewGame();
        // The clock stands still: no month's end or care pass interferes with the battles.
        Engine()->lifeTime()->SetStopped(true);
    }

    void TearDown() override
    {
        HotfixGamePlay::Battle::ConsoleBattleViewQueue::Clear();
        Platform::Engine::Time::SetTimeScale(1.0f);
        LifeEngineTest::TearDown();
        resetRecords();
    }

    // A hired fighter with a strike that fells its target at the `hits`-th blow (no skill for 0).
    RecruitCharacterPtr Hire(const std::string& name, int hitPoints, int agile, int hits)
    {
        auto recruit = std::make_shared<RecruitCharacter>();
        recruit->Character = std::make_shared<cfg::GameCharacter>(++m_NextCharacterId, name);
        recruit->Character->Skills.emplace();
        if (hits > 0) {
            recruit->Character->Skills->push_back(strikeSkill(hits));
        }
        auto life = std::make_shared<HotfixGamePlay::Life::LifeData>();
        life->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        life->property->AddProperty(HotfixGamePlay::Life::SubPropertyType::HitPoint, hitPoints);
        life->property->AddProperty(HotfixGamePlay::Life::SubPropertyType::Agile, agile);
        life->equipInventory = std::make_shared<HotfixGamePlay::Items::EquipmentInventory>();
        recruit->LifeData = life;
        Engine()->lifeRecruit()->RecruitedCharacters().push_back(recruit);
        return recruit;
    }

    RecruitTeamPtr Team(const std::string& name, std::vector<RecruitCharacterPtr> members, bool isAI,
                        bool isInteractive, int placeId = kCity)
    {
        auto team = std::make_shared<RecruitTeam>();
        team->name = name;
        team->roles = std::move(members);
        team->isAI = isAI;
        team->isInteractive = isInteractive;
        team->curPlace = placeId ? Tables->TbPlace->Get(placeId) : nullptr;
        team->curState = TeamState::Moving;
        return team;
    }

    // The environment escort journeys give the command.
    static Platform::Core::EnvPtr BattleEnv(const std::vector<RecruitCharacterPtr>& fighters,
                                            const RecruitTeamPtr& team)
    {
        auto members = std::make_shared<Platform::Core::ObjectList>();
        for (const auto& fighter : fighters) {
            members->push_back(Object(fighter->Character));
        }
        auto env = Platform::Core::MakeEnv({{"exploreRecruits", Object(members)}});
        if (team) {
            env->Set("exploreTeam", Object(team));
        }
        return env;
    }

    static Platform::Tasks::Task<Object> Battle(Platform::Core::ObjectListPtr args, Platform::Core::EnvPtr env)
    {
        return HotfixGamePlay::Expression::ExpressionExecutor::Execute("ConsoleBattle", "", std::move(args),
                                                                       std::move(env));
    }

    static std::shared_ptr<BattleViewStandIn> View() { return BattleViewStandIn::Current.lock(); }
    bool ViewOpen() const
    {
        return HotfixFramework::Runtime::UIExtension::HasOrLoadingUIForm(*UI, HotfixCommon::EUIFormId::UIBattlePanel);
    }

    // Runs frames until the task is done, at most `limit`; the frames run.
    template <typename T> static int RunUntilDone(const Platform::Tasks::Task<T>& task, int limit)
    {
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    static int32_t ResultOf(const Platform::Tasks::Task<Object>& task)
    {
        EXPECT_TRUE(task.IsSucceeded());
        if (!task.IsSucceeded()) {
            return -1;
        }
        const Object value = task.Result();
        EXPECT_TRUE(value.Is<int32_t>()) << value.DebugString();
        return value.Is<int32_t>() ? value.Get<int32_t>() : -1;
    }

private:
    std::shared_ptr<cfg::GameSkill> strikeSkill(int hits)
    {
        auto skill = std::make_shared<cfg::GameSkill>();
        skill->Id = kStrikeSkill;
        skill->SkillType = 1;
        skill->Name = "试招";
        skill->Effect = "TestStrike@[" + std::to_string(hits) + "]";
        return skill;
    }

    void addRows()
    {
        auto genRules = LifeEngineTests::ShippedRows("tbcharactergenrule");
        genRules.push_back({{"Id", kIdleEnemyRule},
                            {"Probability", 0.0},
                            {"Condision", ""},
                            {"SpecialPropCount", 0},
                            {"Equips", nlohmann::json::array()},
                            {"Skills", nlohmann::json::array()},
                            {"MinPropertyCount", 5},
                            {"MaxPropertyCount", 5},
                            {"MinSalary", 0},
                            {"MaxSalary", 0}});
        Tables->TbCharacterGenRule = ItemsTests::MakeTable<cfg::TbCharacterGenRule>(genRules);
        const auto rule = [](int id, std::vector<int> enemies, std::vector<int> gen) {
            return nlohmann::json{{"Id", id},
                                  {"Enemies", enemies},
                                  {"EnemyGenRule", gen},
                                  {"ChallengeLevel", 1},
                                  {"Reward", "TestRecord@[\"reward\"]"},
                                  {"Punishment", "TestRecord@[\"punishment\"]"}};
        };
        Tables->TbBattleRule = ItemsTests::MakeTable<cfg::TbBattleRule>(nlohmann::json::array({
            rule(kRuleOneEnemy, {}, {kIdleEnemyRule}),
            rule(kRuleNoEnemy, {}, {}),
            rule(kRuleMissingGen, {}, {kIdleEnemyRule, kMissingGenRule}),
            rule(kRuleAbsentFoe, {123456}, {}),
        }));
    }

    static void resetRecords()
    {
        BattleViewStandIn::Given.clear();
        BattleViewStandIn::Current.reset();
        ToastStandIn::Texts.clear();
        TipsStandIn::Texts.clear();
        RecordCommand::Calls.clear();
        StrikeEffect::Hits.clear();
        StrikeEffect::TotalHits = 0;
    }

    int32_t m_NextCharacterId = 700000;
};

} // namespace BattleCommandTests
