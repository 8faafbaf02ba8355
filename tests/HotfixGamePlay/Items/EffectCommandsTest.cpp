// The vocabulary of item effect expressions: the single-number and property equipment builders,
// the equipment closer, the property-pair usage builders, the skill-book builder and the inert
// life-asset names, run through the expression engine as the item tables run them.
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Battle/BattleSkillAction.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/TaskObject.h"
#include "HotfixGamePlay/Items/EquipPropChangeEffect.h"
#include "HotfixGamePlay/Items/ItemEquip.h"
#include "HotfixGamePlay/Items/ItemUsageEffect.h"
#include "HotfixGamePlay/Life/PropertyHelper.h"
#include "ItemsTestSupport.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <typeinfo>

namespace ItemsTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixGamePlay::Expression::ExpressionCommandResolver;
using HotfixGamePlay::Expression::ExpressionHelper;
using HotfixGamePlay::Life::SubPropertyType;
using Platform::Core::MakeList;
using Platform::Core::Object;
using Platform::Tasks::Task;

// A battle effect closer stand-in: gathers nothing, but yields a result that remembers the skill.
class FakeBattleEffect : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string, Platform::Core::ObjectListPtr, Platform::Core::EnvPtr env) override
    {
        // Keeps the skill of the latest call. It becomes null when there is no environment, so a
        // test can tell whether the command under test passed the skill on under the name "Skill".
        SeenSkill = env ? env->Get("Skill").As<HotfixGamePlay::Battle::BattleSkillAction>() : nullptr;
        return Task<Object>::FromResult(Object(std::make_shared<HotfixGamePlay::Battle::BattleEffectResult>()));
    }
    std::shared_ptr<HotfixGamePlay::Battle::BattleSkillAction> SeenSkill;
};

class EffectCommandsTest : public ItemsTest
{
protected:
    // Supplies the skill table for these tests. The two rows differ in what their effect
    // expression yields: row 1 ends in the fake closer and gives a battle effect result, row 2
    // only runs an equipment builder and gives none.
    nlohmann::json SkillRows() override
    {
        auto skill = [](int id, int damageType, const std::string& effect) {
            return nlohmann::json{{"Id", id},
                                  {"SkillType", 1},
                                  {"Name", "剑法" + std::to_string(id)},
                                  {"Cost", ""},
                                  {"DamageType", damageType},
                                  {"QualityLevel", 0},
                                  {"EffectDescription", "造成{$DamageRange}点伤害"},
                                  {"Effect", effect},
                                  {"MinAttack", 5},
                                  {"MaxAttack", 10},
                                  {"Level", 1},
                                  {"NextLevelId", 0}};
        };
        return nlohmann::json::array({skill(1, 1, "(FakeBattleEffect@)"), skill(2, 0, "(EquipBaseAtk@[1])")});
    }

    // Runs a command as an expression leaf and hands back its finished result.
    static Object Run(const std::string& command, Platform::Core::ObjectListPtr args,
                      Platform::Core::EnvPtr env = nullptr)
    {
        auto task = ExpressionCommandResolver::Resolve(command, "", std::move(args), std::move(env));
        // No frames are run here, so a command has to be finished as soon as Resolve returns.
        EXPECT_TRUE(task.IsCompleted()) << command;
        if (task.IsFaulted()) {
            // A fault comes back as a text, so a test that expects null doesn't pass by mistake
            // when the command has failed.
            return Object("faulted");
        }
        Object result = task.Result();
        return result;
    }
    // True when the returned task carries a fault. A command that finishes with null has not
    // failed by this measure, and the tests keep the two outcomes apart.
    static bool Fails(const std::string& command, Platform::Core::ObjectListPtr args)
    {
        return ExpressionCommandResolver::Resolve(command, "", std::move(args), nullptr).IsFaulted();
    }
};

TEST_F(EffectCommandsTest, EachSingleNumberBuilderMakesItsKind)
{
    struct Case
    {
        const char* Command;
        // Held by reference because std::type_info can't be copied; typeid objects live as long as
        // the program.
        const std::type_info& Kind;
        const char* Description;
    };
    const Case cases[] = {
        {"EquipBaseAtk", typeid(BaseAtkEffect), "武器基础伤害 12"},
        {"EquipBaseArmor", typeid(BaseArmorEffect), "护甲值 12"},
        {"EquipArmorIgnore", typeid(ArmorIgnoreEffect), "护甲穿透 12"},
        {"EquipCriticalBonus", typeid(CriticalBonusEffect), "暴击伤害提高 12%"},
        {"EquipCriticalChance", typeid(CriticalChanceEffect), "暴击几率提高 12%"},
        {"EquipHitChance", typeid(HitChanceEffect), "命中几率提高 12%"},
        {"EquipMissChance", typeid(MissChanceEffect), "闪躲几率提高 12%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        // 12.5 goes to the even neighbour; arguments after the first are ignored.
        const auto effect = Run(c.Command, MakeList(12.5, "ignored")).As<ItemEquipEffect>();
        ASSERT_NE(effect, nullptr);
        // The effect is reached through its base class, and typeid on the dereferenced pointer
        // gives the dynamic type. This asks for the exact class, where a cast would also accept a
        // derived one.
        EXPECT_EQ(typeid(*effect), c.Kind);
        // The stored value is rounded, not just the text: 12.5 becomes 12.
        EXPECT_EQ(effect->GetValue(), 12.0f);
        EXPECT_EQ(effect->EquipDescription(), c.Description);
        // A number written as text is accepted as well. Missing arguments, a null list and text
        // that is no number make the command fault.
        EXPECT_EQ(Run(c.Command, MakeList("13")).As<ItemEquipEffect>()->GetValue(), 13.0f);
        EXPECT_TRUE(Fails(c.Command, MakeList()));
        EXPECT_TRUE(Fails(c.Command, nullptr));
        EXPECT_TRUE(Fails(c.Command, MakeList("much")));
    }
}

TEST_F(EffectCommandsTest, EquipPropReadsPropertyNamesInAnyCase)
{
    for (const char* name : {"Strength", "strength", "STRENGTH"}) {
        const auto effect = Run("EquipProp", MakeList(name, 2.0)).As<EquipPropChangeEffect>();
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->PropertyType, SubPropertyType::Strength);
        EXPECT_EQ(effect->Change, 2);
    }
    // An unknown name with a readable amount gives null and no fault, so one bad entry doesn't
    // spoil a whole equipment expression.
    EXPECT_TRUE(Run("EquipProp", MakeList("Charm", 2.0)).IsNull());
    // A number in place of the name counts as unknown; it is not taken as the numeric value of a
    // property type.
    EXPECT_TRUE(Run("EquipProp", MakeList(4.0, 2.0)).IsNull());
    EXPECT_TRUE(Fails("EquipProp", MakeList("Charm"))); // the amount is read first
    EXPECT_TRUE(Fails("EquipProp", MakeList("Strength", "lots")));
}

TEST_F(EffectCommandsTest, TheEquipmentCloserGathersTheEffectsBeforeIt)
{
    // The builders joined by & each leave their result in the environment, and the closer at the
    // end collects the equipment effects from there. It has to come last, because it sees only
    // what ran before it.
    const auto equip =
        ExpressionHelper::ExecuteExpression(
            "(EquipBaseAtk@[27]&EquipProp@[\"Charm\", 3]&EquipProp@[\"Dodge\", 3]&EquipEffect@)", nullptr)
            .As<ItemEquip>();
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->effects.size(), 2u); // the unknown property is skipped
    // Effects keep the order in which the expression names them, so the base attack comes first.
    EXPECT_EQ(equip->effects[0]->GetValue(), 27.0f);
    EXPECT_EQ(std::dynamic_pointer_cast<EquipPropChangeEffect>(equip->effects[1])->PropertyType,
              SubPropertyType::Dodge);
    EXPECT_TRUE(equip->isEquip());

    // Without builders the closer still returns an object. It has no effects, and isEquip() is
    // then false.
    const auto alone = Run("EquipEffect", nullptr).As<ItemEquip>();
    ASSERT_NE(alone, nullptr);
    EXPECT_TRUE(alone->effects.empty());
    EXPECT_FALSE(alone->isEquip());
    // Texts, numbers and nulls in the environment are skipped.
    const auto mixed = Run("EquipEffect", nullptr,
                           Platform::Core::MakeEnv({{"$0", Object("text")}, {"$1", Object(3)}, {"$2", Object()}}))
                           .As<ItemEquip>();
    EXPECT_TRUE(mixed->effects.empty());
}

TEST_F(EffectCommandsTest, PropertyPairsSumPerPropertyAndSkipUnknownNames)
{
    for (const char* command : {"ChangePropertyEffect", "RecoveryPropertyEffect", "RevokePropertyEffect"}) {
        SCOPED_TRACE(command);
        // The hit point amounts add up, because names are matched in any case: 50 + 25 = 75.
        // "Charm" is unknown and is dropped together with its 9, so the pairs after it stay
        // aligned.
        const Object value = Run(command, MakeList("Charm", 9.0, "HitPoint", 50.0, "Energy", 20.0, "hitpoint", 25.0));
        // Points into the effect object that value holds. The casts below end with their own if
        // blocks, so value must stay in scope while this pointer is used.
        const PropertyChanges* changes = nullptr;
        if (auto e = value.As<ItemChangePropertyEffect>()) {
            changes = &e->changes;
        } else if (auto r = value.As<ItemRecoveryPropertyEffect>()) {
            changes = &r->changes;
        } else if (auto v = value.As<ItemRevokePropertyEffect>()) {
            changes = &v->changes;
        }
        ASSERT_NE(changes, nullptr);
        ASSERT_EQ(changes->Size(), 2u);
        // Entries are ordered by first appearance: hit points stay ahead of energy although their
        // second amount comes after it.
        EXPECT_EQ(changes->Entries()[0], (PropertyChanges::Entry{SubPropertyType::HitPoint, 75}));
        EXPECT_EQ(changes->Entries()[1], (PropertyChanges::Entry{SubPropertyType::Energy, 20}));
        // A name without an amount faults, and so does an amount that is no number. A null list
        // does not: it simply holds no pairs.
        EXPECT_TRUE(Fails(command, MakeList("HitPoint", 5.0, "Energy")));
        EXPECT_TRUE(Fails(command, MakeList("HitPoint", "five")));
        EXPECT_FALSE(Fails(command, nullptr));
    }
    const auto change =
        Run("ChangePropertyEffect", MakeList("HitPoint", 10.0, "Strength", -3.0)).As<ItemChangePropertyEffect>();
    const std::string hp = HotfixGamePlay::Life::PropertyHelper::GetPropertyName(SubPropertyType::HitPoint);
    const std::string str = HotfixGamePlay::Life::PropertyHelper::GetPropertyName(SubPropertyType::Strength);
    // Gains carry an explicit plus sign, and a line break stands only between the entries.
    EXPECT_EQ(change->UsageDescription(), hp + " +10\n" + str + " -3");
    const auto recovery = Run("RecoveryPropertyEffect", MakeList("Loyalty", 50.0)).As<ItemRecoveryPropertyEffect>();
    EXPECT_EQ(recovery->UsageDescription(),
              "恢复5点" + HotfixGamePlay::Life::PropertyHelper::GetPropertyName(SubPropertyType::Loyalty) + " ");
}

TEST_F(EffectCommandsTest, ASkillBookBuildsTheSkillsBattleEffectsOnce)
{
    auto fake = std::make_shared<FakeBattleEffect>();
    // Must be registered before the skill book runs, because the effect expression of skill 1
    // names this command.
    ExpressionCommandResolver::Register("FakeBattleEffect", fake);
    const auto learn = Run("LearnSkillEffect", MakeList(1.0)).As<LearnSkillEffect>();
    ASSERT_NE(learn, nullptr);
    // Compares pointers: the effect refers to the table's own record.
    EXPECT_EQ(learn->skill, Tables->TbGameSkill->Get(1));
    EXPECT_NE(learn->skillEffect, nullptr);
    ASSERT_NE(fake->SeenSkill, nullptr);
    EXPECT_EQ(fake->SeenSkill->skill, Tables->TbGameSkill->Get(1));
    // The action passed in the environment names the skill but is not ready to be carried out; the
    // book only needs the effects.
    EXPECT_FALSE(fake->SeenSkill->isExecutable());
    // {$DamageRange} in the row's description is filled from its MinAttack 5 and MaxAttack 10.
    EXPECT_EQ(learn->UsageDescription(), "使用后将主动攻击技能替换为【剑法1】\n造成5~10点伤害");

    EXPECT_TRUE(Run("LearnSkillEffect", MakeList(2.0)).IsNull());  // no battle effect result
    EXPECT_TRUE(Run("LearnSkillEffect", MakeList(99.0)).IsNull()); // no such skill
    // A missing id faults, whereas an id that isn't in the table gives null.
    EXPECT_TRUE(Fails("LearnSkillEffect", MakeList()));
}

TEST_F(EffectCommandsTest, LifeAssetNamesDoNothing)
{
    for (const char* command : {"ObtainLifeAsset", "LostLifeAsset"}) {
        // These names still have to resolve: Run reports a fault as a text, so IsNull() also shows
        // that the command did not fail.
        EXPECT_TRUE(Run(command, MakeList(1.0, "x")).IsNull()) << command;
        EXPECT_TRUE(Run(command, nullptr).IsNull()) << command;
    }
}

} // namespace
} // namespace ItemsTests
