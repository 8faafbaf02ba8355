// The battle effect builders: targets of the weapon attacks, damage-type and effect names, the
// closer's collection in operand order, and the world scene's normal attack.
#include "BattleTestSupport.h"
#include "HotfixGamePlay/Battle/BattleEffects.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "Platform/Core/Random.h"

namespace BattleTests {
namespace {

using namespace HotfixGamePlay::Battle;
using HotfixGamePlay::Expression::ExpressionExecutor;
using Platform::Core::MakeList;
using Platform::Core::Object;
using P = SubPropertyType;

// Runs battle expression commands one at a time against a prepared skill use and checks the effect
// object each returns. SetUp puts three fighters of team 1 and one of team 0 into the use, Run
// passes that use to a command under the environment key "Skill", and the tests cast the returned
// Object to the effect type they expect, where nullptr means that nothing fitting was built. Two
// tests go through the expression parser instead, to see several commands combined. Tests may edit
// the shared use in place, because SetUp builds a new one for each test.
class BattleEffectCommandsTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        A = Fighter("甲", {{P::HitPoint, 10}}, {}, 1);
        B = Fighter("乙", {{P::HitPoint, 10}}, {}, 1);
        C = Fighter("丙", {{P::HitPoint, 10}}, {}, 1);
        Self = Fighter("我", {{P::HitPoint, 10}}, {}, 0);
        Use = std::make_shared<BattleSkillAction>();
        Use->skill = Skill(kSkillSword);
        Use->self = Self;
        Use->target = A;
        Use->extraTargets = {B, C};
    }

    // Reads Result() without stepping a frame, so it suits commands that finish at once; a
    // command's failure comes out here as an exception. With withUse false the "Skill" key is
    // still present but holds a null Object, which gives a null result, whereas an environment
    // without the key makes the command fail.
    Object Run(const std::string& command, Platform::Core::ObjectListPtr args, bool withUse = true)
    {
        auto env = Platform::Core::MakeEnv({{"Skill", withUse ? Object(Use) : Object()}});
        return ExpressionExecutor::Execute(command, "", std::move(args), env).Result();
    }

    BattleCharacterPtr A, B, C, Self;
    std::shared_ptr<BattleSkillAction> Use;
};

TEST_F(BattleEffectCommandsTest, WeaponAttacksHitTheTargetThenTheExtraTargets)
{
    struct Case
    {
        int most;
        std::vector<BattleCharacterPtr> expected;
    };
    // The argument limits the number of targets: 2 takes A and the first extra B, and 9 stops at
    // the three there are. With 0 or -1 the effect is still built, only with an empty target list,
    // so callers can't take a non-null effect as proof of a hit.
    const Case cases[] = {{2, {A, B}}, {0, {}}, {-1, {}}, {9, {A, B, C}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.most);
        const auto effect = Run("ConsoleBowATK", MakeList(c.most)).As<BattleMultipleAttackEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(std::vector<BattleCharacterPtr>(effect->targets.begin(), effect->targets.end()), c.expected);
        EXPECT_EQ(effect->damageType, DamageType::Bow);
        EXPECT_EQ(effect->self, Self);
        // Damage is drawn at random, so only its range is checked: 10 is allowed, 20 is not. It
        // holds even for the cases with no targets.
        EXPECT_GE(effect->damage, 10);
        EXPECT_LT(effect->damage, 20);
    }
    // Without a target nothing is built and the argument is not read.
    Use->target = nullptr;
    EXPECT_TRUE(Run("ConsoleSwordATK", nullptr).IsNull());
    EXPECT_TRUE(Run("ConsoleNormalATK", nullptr).IsNull());
    EXPECT_TRUE(Run("ConsoleSpearATK", MakeList(1), false).IsNull());
    // No "Skill" key at all fails.
    EXPECT_THROW(ExpressionExecutor::Execute("ConsoleNormalATK", "", nullptr, nullptr).Result(), std::exception);
}

TEST_F(BattleEffectCommandsTest, AnAttackIsPureExactlyWhereItFindsNoFighterToHit)
{
    using HotfixGamePlay::Expression::ExpressionCommandResolver;
    // Copies the use, so that clearing the target here leaves the fixture's Use with target A for
    // the two impure cases below.
    auto noTarget = std::make_shared<BattleSkillAction>(*Use);
    noTarget->target = nullptr;
    auto notAFighter = std::make_shared<BattleSkillAction>(*Use);
    // The target may be an object other than a fighter. This one is set but is no BattleCharacter,
    // so a plain null check on the target would wrongly call the attack impure.
    notAFighter->target = noTarget;
    struct Case
    {
        const char* Name;
        Platform::Core::EnvPtr Env;
        bool Pure;
    };
    const Case cases[] = {
        {"ConsoleNormalATK", Platform::Core::MakeEnv({{"Skill", Object(Use)}}), false},
        {"ConsoleSwordATK", Platform::Core::MakeEnv({{"Skill", Object(Use)}}), false},
        {"ConsoleNormalATK", Platform::Core::MakeEnv({{"Skill", Object(noTarget)}}), true},
        {"ConsoleBloodATK", Platform::Core::MakeEnv({{"Skill", Object(noTarget)}}), true},
        {"ConsoleSpearATK", Platform::Core::MakeEnv({{"Skill", Object(notAFighter)}}), true},
        {"ConsoleAxATK", Platform::Core::MakeEnv({{"Skill", Object()}}), true},
        {"ConsoleNormalATK", Platform::Core::MakeEnv({{"Skill", Object(std::string("use"))}}), true},
        {"ConsoleKnifeATK", Platform::Core::MakeEnv(), false}, // the call fails
    };
    constexpr uint64_t kSeed = 77;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " case " + std::to_string(&c - cases));
        const auto command = ExpressionCommandResolver::Find(c.Name);
        ASSERT_NE(command, nullptr);
        ASSERT_EQ(command->IsPureIn(*c.Env), c.Pure);
        // Pure means a null result, nothing drawn and nothing failed, at every call.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(kSeed));
        auto task = ExpressionExecutor::Execute(c.Name, "", MakeList(2), c.Env);
        // IsSucceeded comes first because Result() throws for a failed task, as in the last case,
        // where the key is absent.
        const bool gaveNull = task.IsSucceeded() && task.Result().IsNull();
        // Detects a random draw by its effect on the sequence. The default generator was just
        // seeded with 77, so if the command drew nothing, its next number equals the first number
        // of a fresh generator with that seed. The wide range makes a chance match very unlikely.
        const int32_t next = Platform::Core::Random::Default().Range(0, 1 << 30);
        const bool drewNothing = next == Platform::Core::Random(kSeed).Range(0, 1 << 30);
        EXPECT_EQ(gaveNull && drewNothing, c.Pure);
    }
}

TEST_F(BattleEffectCommandsTest, BonusAndSkillEffectsReadTheirNamesExactly)
{
    auto bonus = Run("AttackBonus", MakeList("Sword", 10)).As<BattleAttackBonusEffect>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetDamageType(), DamageType::Sword);
    EXPECT_FLOAT_EQ(bonus->GetBonus(), 10.0f);
    EXPECT_EQ(bonus->EffectDescription(), "剑系伤害增加10%");
    // Names are case-sensitive; an unknown one gives null, not an exception.
    EXPECT_TRUE(Run("AttackBonus", MakeList("sword", 10)).IsNull());
    // A damage type may also be given as a number, with spaces around it ignored: " 3 " reads as
    // Bow. The bonus needs no use, and then has no owner.
    bonus = Run("AttackBonus", MakeList(" 3 ", 5), false).As<BattleAttackBonusEffect>();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->GetDamageType(), DamageType::Bow);
    EXPECT_EQ(bonus->self, nullptr);

    const auto skill = Run("SkillEffect", MakeList("BaseAtk", 12)).As<BattleSkillEffect>();
    ASSERT_NE(skill, nullptr);
    const auto atk = std::dynamic_pointer_cast<HotfixGamePlay::Items::BaseAtkEffect>(skill->SkillEquipEffect());
    ASSERT_NE(atk, nullptr);
    EXPECT_EQ(atk->damage, 12);
    EXPECT_TRUE(Run("SkillEffect", MakeList("ArmorIgnore", 5)).IsNull());
    EXPECT_THROW(Run("SkillEffect", MakeList("BaseAtk")), std::exception); // missing amount
}

TEST_F(BattleEffectCommandsTest, TheCloserCollectsTheBuiltEffectsInOperandOrder)
{
    auto env = Platform::Core::MakeEnv({{"Skill", Object(Use)}});
    const Object value =
        HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpressionAsync(
            "(AttackBonus@[\"Bow\", 4]&SkillEffect@[\"Nothing\", 1]&ConsoleNormalATK@&BattleEffect@)", env)
            .Result();
    const auto result = value.As<BattleEffectResult>();
    ASSERT_NE(result, nullptr);
    // Three operands come before the closer but two effects arrive: "Nothing" names no effect,
    // yields null and is left out without leaving a gap. The bonus is therefore at index 0 and the
    // normal attack at index 1.
    ASSERT_EQ(result->effects.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<BattleAttackBonusEffect>(result->effects[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BattleNormalAttackEffect>(result->effects[1]), nullptr);
    // Only effects are gathered: the use and other objects of the map are passed over.
    auto mixed = Platform::Core::MakeEnv({{"Who", Object(Self)}, {"Skill", Object(Use)}});
    const auto typed = HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpressionAsync(
                           "(ConsoleSwordATK@[1]&BattleEffect@)", mixed)
                           .Result()
                           .As<BattleEffectResult>();
    ASSERT_NE(typed, nullptr);
    ASSERT_EQ(typed->effects.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<BattleMultipleAttackEffect>(typed->effects[0]), nullptr);
    // Alone it yields an empty result, never null.
    const auto alone = ExpressionExecutor::Execute("BattleEffect", "", nullptr, nullptr).Result();
    ASSERT_NE(alone.As<BattleEffectResult>(), nullptr);
    EXPECT_TRUE(alone.As<BattleEffectResult>()->effects.empty());
}

TEST_F(BattleEffectCommandsTest, TheWorldSceneNormalAttackFindsNobody)
{
    EXPECT_TRUE(ExpressionExecutor::Execute("RPGBattle.NormalAttack", " -12 ", nullptr, nullptr).Result().IsNull());
    // Spaces and a sign were accepted above, but the text must be one whole number: empty text,
    // letters, trailing characters and a value beyond 32 bits each fail.
    for (const char* bad : {"", "abc", "12x", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ExpressionExecutor::Execute("RPGBattle.NormalAttack", bad, nullptr, nullptr).Result(),
                     std::exception);
    }
}

} // namespace
} // namespace BattleTests
