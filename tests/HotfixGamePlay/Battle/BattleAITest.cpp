// The battle AI and the attack effects: ties keep the earlier skill and enemy, one frame wait after
// every sixth evaluation, hit points floored at 0 and life-steal capped at the maximum.
#include "BattleTestSupport.h"
#include "HotfixGamePlay/Battle/BattleEffects.h"
#include "HotfixGamePlay/Battle/BattleManager.h"

namespace BattleTests {
namespace {

using namespace HotfixGamePlay::Battle;
using P = SubPropertyType;

// Runs the battle's asynchronous tasks to completion by stepping engine frames from the test. Most
// tests build their fighters, let DoBattle set up a manager under an already cancelled token, and
// then query its AIManager directly. The attack tests replace the default random source with a
// scripted one, so the queued rolls must match the order in which the code draws them. Results are
// read from the chosen action, the fighters' hit points and the effect's damage list.
class BattleAITest : public BattleTest
{
protected:
    nlohmann::json SkillRows() override
    {
        auto rows = BattleTest::SkillRows();
        // Fixed scores: no Effect result, so a use scores its MinAttack.
        rows.push_back(SkillRow(20, 1, "甲招", "", 7, 8));
        // Same figures as skill 20, so both score 7 and only their order can decide between them.
        rows.push_back(SkillRow(21, 1, "乙招", "", 7, 8));
        return rows;
    }

    // Steps frames until the task completes and returns its result. The optional frames output
    // receives the number of steps, which is 0 for a task that was already complete. The limit of
    // 1000 keeps a task that never finishes from hanging the test.
    template <typename T> T Drive(Platform::Tasks::Task<T> task, int* frames = nullptr)
    {
        int n = 0;
        while (!task.IsCompleted() && n < 1000) {
            Platform::Engine::Engine::StepFrame();
            ++n;
        }
        if (frames) {
            *frames = n;
        }
        return task.Result();
    }
};

TEST_F(BattleAITest, TiesKeepTheEarlierSkillAndTheEarlierEnemy)
{
    auto manager = std::make_shared<BattleManager>();
    // The passive poison skill stands first in the list, so choosing 20 also shows that it is
    // passed over. The last argument sets the side: 0 here, 1 for both enemies.
    const auto me = Fighter("我", {{P::HitPoint, 10}}, {kSkillPoison, 20, 21}, 0);
    const auto e1 = Fighter("甲", {{P::HitPoint, 10}}, {}, 1);
    const auto e2 = Fighter("乙", {{P::HitPoint, 10}}, {}, 1);
    auto config = std::make_shared<BattleStartConfig>();
    config->Roles = {me, e1, e2};
    // Set the battle up without running it: a cancelled token stops the loop at once.
    Platform::Tasks::CancellationTokenSource source;
    source.Cancel();
    (void)Drive(BattleManager::DoBattle(manager, config, nullptr, nullptr, nullptr, source.Token()));
    auto& ai = manager->TurnManager()->AIManager;
    // The AI is queried directly and not from a running battle, so the test sets the manager it
    // works with.
    ai.Manager = manager;
    const auto result = Drive(ai.GetAIResult(me));
    ASSERT_NE(result->action, nullptr);
    EXPECT_EQ(result->action->skill->Id, 20);
    EXPECT_EQ(result->aISelect.target, e1);
    // The enemy that was not chosen as the main target is handed over as an extra target.
    EXPECT_EQ(result->aISelect.extraTarget, std::vector<BattleCharacterPtr>{e2});
    EXPECT_EQ(result->aISelect.score, 7);

    // Only passive skills: nothing chosen.
    const auto passive = Fighter("静", {{P::HitPoint, 10}}, {kSkillPoison}, 0);
    // The result object still exists in this case; its action is null, which callers must check
    // before using it.
    EXPECT_EQ(Drive(ai.GetAIResult(passive))->action, nullptr);
}

TEST_F(BattleAITest, SevenEnemiesCostOneFrameWaitForOneSkill)
{
    auto manager = std::make_shared<BattleManager>();
    auto config = std::make_shared<BattleStartConfig>();
    const auto me = Fighter("我", {{P::HitPoint, 10}}, {20}, 0);
    config->Roles = {me};
    for (int i = 0; i < 7; ++i) {
        config->Roles.push_back(Fighter("敌", {{P::HitPoint, 10}}, {}, 1));
    }
    Platform::Tasks::CancellationTokenSource source;
    source.Cancel();
    (void)Drive(BattleManager::DoBattle(manager, config, nullptr, nullptr, nullptr, source.Token()));
    auto& ai = manager->TurnManager()->AIManager;
    ai.Manager = manager;
    auto action = std::make_shared<BattleSkillAction>();
    // Evaluates a single skill, so the number of evaluations equals the number of enemies, seven.
    // The wait after the sixth is the only one, hence one frame.
    action->skill = Skill(20);
    action->self = me;
    int frames = 0;
    const auto select = Drive(ai.GetAISelectResult(action), &frames);
    EXPECT_EQ(frames, 1);
    // Roles[0] is the fighter itself, so the first enemy is at index 1. The enemies tie and the
    // earliest wins, leaving six extra targets.
    EXPECT_EQ(select.target, config->Roles[1]);
    EXPECT_EQ(select.extraTarget.size(), 6u);
}

TEST_F(BattleAITest, HitsFloorAtZeroAndLifeStealHealsUpToTheMaximum)
{
    const auto thief = Fighter("盗", {{P::HitPoint, 100}}, {kSkillBlood}, 0);
    // Leaves room for only 5 points, less than the 12 stolen, so the cap takes effect.
    thief->Hp()->SetValue(95);
    const auto target = Fighter("靶", {{P::HitPoint, 5}}, {}, 1);
    auto random = std::make_shared<Platform::Core::ScriptedRandom>();
    random->QueueInt(30).QueueFloat(1.0f).QueueFloat(1.0f); // base, no critical, no miss
    Platform::Core::Random::SetDefault(random);
    auto effect = std::make_shared<BattleMultipleAttackEffect>();
    effect->skill = Skill(kSkillFist);
    effect->self = thief;
    effect->targets = {target};
    effect->damageType = DamageType::Normal;
    Drive(effect->DoEffect());
    EXPECT_EQ(target->Hp()->value(), 0);  // not negative
    EXPECT_EQ(thief->Hp()->value(), 100); // +12 capped at 100
    ASSERT_EQ(effect->damages.size(), 1u);
    // The damage list keeps the full hit of 30 although the target had only 5 points to lose. The
    // description below likewise names the full 12 of life-steal, not the 5 actually healed.
    EXPECT_EQ(effect->damages[0].value, 30);
    EXPECT_EQ(effect->EffectDescription(),
              "对<color=#3E3633>靶</color>造成 <color=#ce4e41><size=110%>30</size></color> 伤害 "
              "附加<color=#ce4e41><size=110%>12</size></color> 吸血伤害");
}

TEST_F(BattleAITest, AFighterPassesOnItsLifesPropertyChangesUntilItIsGone)
{
    auto fighter = Fighter("甲", {{P::HitPoint, 10}});
    // Held separately so that the property outlives the fighter and can still be changed after the
    // reset.
    const auto property = fighter->Property;
    std::vector<SubPropertyType> seen;
    fighter->onPropertyChange().Add([&](SubPropertyType type) { seen.push_back(type); });
    LowerHitPoint(*fighter, 4);
    EXPECT_EQ(seen, std::vector<SubPropertyType>{P::HitPoint});
    // Releases the test's reference to the fighter. The change that follows must not reach the
    // listener, so seen stays at one entry.
    fighter.reset();
    property->GetProperty(P::HitPoint)->SetValue(1); // no listener left behind
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(BattleAITest, TheLifeStealAndPoisonSkillsStealAndPoisonWithTheirOwnHits)
{
    struct Case
    {
        const char* name;
        int skill;
        int weapon;
        // Written as hit plus extra: 15 + 6 takes the target from 200 to 179, and 15 + 8 takes it
        // to 177.
        int targetLoses; // the hit of 15 and the extra
        int fighterGains;
    };
    const Case cases[] = {
        {"the blood art heals its fighter by its life-steal", kSkillBloodArt, kBloodThorn, 15 + 6, 6},
        {"the poison palm adds its poison", kSkillVenomPalm, kVenomDagger, 15 + 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = std::make_shared<BattleManager>();
        const auto fighter = Fighter("魔", {{P::HitPoint, 100}}, {c.skill}, 0);
        Wear(fighter, c.weapon);
        // Half of the maximum, so the heal of 6 shows in full as 56 and is not cut by the cap.
        fighter->Hp()->SetValue(50);
        const auto target = Fighter("靶", {{P::HitPoint, 200}}, {}, 1);
        auto config = std::make_shared<BattleStartConfig>();
        config->Roles = {fighter, target};
        Platform::Tasks::CancellationTokenSource source;
        source.Cancel();
        (void)Drive(BattleManager::DoBattle(manager, config, nullptr, nullptr, nullptr, source.Token()));
        auto random = std::make_shared<Platform::Core::ScriptedRandom>();
        // The AI's scoring roll, then the hit: base, no critical, no miss.
        random->QueueInt(12).QueueInt(15).QueueFloat(1.0f).QueueFloat(1.0f);
        Platform::Core::Random::SetDefault(random);
        auto& ai = manager->TurnManager()->AIManager;
        ai.Manager = manager;
        const auto result = Drive(ai.GetAIResult(fighter));
        // Fatal, because the next step carries out the chosen action and needs one to be there.
        ASSERT_TRUE(result && result->action);
        Drive(BattleAIResult::DoAIAction(result, manager));
        EXPECT_EQ(target->Hp()->value(), 200 - c.targetLoses);
        EXPECT_EQ(fighter->Hp()->value(), 50 + c.fighterGains);
    }
}

} // namespace
} // namespace BattleTests
