// The damage formula: weapon-type mismatch, armour and armour ignore, chances with missing
// properties, the order of the three draws, critical and on-hit extras from passive skills and
// from the attacking skill itself.
#include "HotfixGamePlay/Battle/DamageHelper.h"
#include "BattleTestSupport.h"
#include "HotfixGamePlay/Expression/ImmediateCommandResolver.h"

namespace BattleTests {
namespace {

using HotfixGamePlay::Battle::BattleAttackDamage;
using HotfixGamePlay::Battle::DamageHelper;
using HotfixGamePlay::Battle::DamageType;
using Platform::Core::ScriptedRandom;
using P = SubPropertyType;

class DamageHelperTest : public BattleTest
{
protected:
    BattleAttackDamage Hit(const BattleCharacterPtr& a, const BattleCharacterPtr& t, int base, float r1, float r2,
                           int type = DamageType::Sword)
    {
        ScriptedRandom random;
        random.QueueInt(base).QueueFloat(r1).QueueFloat(r2);
        auto hit = DamageHelper::GetFinalDamage(a, t, Skill(kSkillFist), type, random);
        EXPECT_EQ(random.PendingInts(), 0u);
        EXPECT_EQ(random.PendingFloats(), 0u);
        return hit;
    }

    // A passive skill of its own with that Effect text.
    static std::shared_ptr<cfg::GameSkill> Passive(int id, const char* effect)
    {
        auto skill = std::make_shared<cfg::GameSkill>();
        skill->Id = id;
        skill->SkillType = 3;
        skill->Effect = effect;
        return skill;
    }
};

TEST_F(DamageHelperTest, ATypeMismatchHalvesTheDamageAndMissesSixtyPercent)
{
    // Agile 10 gives 8 attack and hit rate 1, which a mismatch ignores.
    const auto bare = Fighter("甲", {{P::HitPoint, 100}, {P::Agile, 10}});
    const auto target = Fighter("乙", {{P::HitPoint, 100}});
    const auto armed = Fighter("丙", {{P::HitPoint, 100}, {P::Agile, 10}});
    Wear(armed, kBlade);
    EXPECT_EQ(DamageHelper::GetMainHandType(bare), 0);
    EXPECT_EQ(DamageHelper::GetMainHandType(armed), 1);

    struct Case
    {
        BattleCharacterPtr attacker;
        int type;
        float r2;
        bool miss;
        int value;
    };
    const Case cases[] = {
        {bare, DamageType::Sword, 0.59f, true, 9}, // 0.5 x (8 + 10)
        {bare, DamageType::Sword, 0.61f, false, 9},
        {armed, DamageType::Bow, 0.59f, true, 9},     // a weapon of another type
        {armed, DamageType::Sword, 0.59f, false, 18}, // match: miss chance (0 + 10 - 1) %
        {armed, DamageType::Sword, 0.08f, true, 18},
        {bare, DamageType::Normal, 0.08f, true, 18}, // no weapon matches Normal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " r2=" << c.r2);
        const auto hit = Hit(c.attacker, target, 10, 1.0f, c.r2, c.type);
        EXPECT_EQ(hit.isMiss, c.miss);
        EXPECT_EQ(hit.value, c.value); // computed on a miss too
        EXPECT_EQ(hit.GetFinalValue(), c.miss ? 0 : c.value);
        EXPECT_EQ(hit.type, c.type);
        EXPECT_TRUE(hit.extraDamage.empty());
    }
}

TEST_F(DamageHelperTest, ArmourReducesAtMostEightyPercentAndIgnoreRemovesIt)
{
    const auto target = Fighter("乙", {{P::HitPoint, 100}, {P::Defense, 500}}); // armour 1000
    EXPECT_FLOAT_EQ(DamageHelper::GetArmor(target), 1000.0f);
    const auto plain = Fighter("甲", {{P::HitPoint, 100}});
    const auto piercer = Fighter("丙", {{P::HitPoint, 100}});
    Wear(piercer, kPiercer);
    const auto halfPiercer = Fighter("丁", {{P::HitPoint, 100}});
    Wear(halfPiercer, kSpikedCap);
    EXPECT_FLOAT_EQ(DamageHelper::GetArmorIgnore(piercer), 2000.0f);

    // 80 % off 55, not 120 % (which would give nothing); with 2000 ignore nothing off.
    EXPECT_EQ(Hit(plain, target, 55, 1.0f, 1.0f, DamageType::Normal).value, 10);
    EXPECT_EQ(Hit(piercer, target, 55, 1.0f, 1.0f, DamageType::Normal).value, 55);
    // 1000 ignore keeps half the armour: 0.6 reduction.
    EXPECT_EQ(Hit(halfPiercer, target, 50, 1.0f, 1.0f, DamageType::Normal).value, 20);
}

TEST_F(DamageHelperTest, MissingPropertiesCountAsZero)
{
    // Only hit points: critical 10 %, miss 10 % for a matching hit, attack 0.
    const auto a = Fighter("甲", {{P::HitPoint, 100}});
    const auto t = Fighter("乙", {{P::HitPoint, 100}});
    EXPECT_FLOAT_EQ(DamageHelper::GetCriticalRate(a), 10.0f);
    EXPECT_FLOAT_EQ(DamageHelper::GetMissRate(t) + 10.0f - DamageHelper::GetHitRate(a), 10.0f);
    EXPECT_FLOAT_EQ(DamageHelper::GetAttackBonus(a, DamageType::Poison), 0.0f);
    EXPECT_FLOAT_EQ(DamageHelper::GetEquipAtk(a), 0.0f);

    // The first float is the critical roll, the second the miss roll.
    auto hit = Hit(a, t, 12, 0.099f, 0.101f, DamageType::Normal);
    EXPECT_TRUE(hit.isCritical);
    EXPECT_FALSE(hit.isMiss);
    EXPECT_EQ(hit.value, 12);
    EXPECT_EQ(hit.GetFinalValue(), 18); // x 1.5 without critical bonus
    hit = Hit(a, t, 12, 0.101f, 0.099f, DamageType::Normal);
    EXPECT_FALSE(hit.isCritical);
    EXPECT_TRUE(hit.isMiss);
    EXPECT_EQ(hit.GetFinalValue(), 0);
}

TEST_F(DamageHelperTest, PassiveSkillsGiveBonusesCriticalDamageAndExtras)
{
    const auto t = Fighter("乙", {{P::HitPoint, 100}});
    const auto a = Fighter("甲", {{P::HitPoint, 100}, {P::SwordSkill, 10}, {P::MedicineSkill, 5}},
                           {kSkillSword, kSkillPoison, kSkillCrit, kSkillBonus, kSkillBlood});
    Wear(a, kBlade);
    EXPECT_FLOAT_EQ(DamageHelper::GetAttackBonus(a, DamageType::Sword), 30.0f); // 2 x 10 + 10
    EXPECT_FLOAT_EQ(DamageHelper::GetAttackBonus(a, DamageType::Poison), 20.0f);
    EXPECT_FLOAT_EQ(DamageHelper::GetCriticalBonus(a), 50.0f);

    const auto hit = Hit(a, t, 10, 0.0f, 1.0f);
    EXPECT_TRUE(hit.isCritical);
    EXPECT_FLOAT_EQ(hit.criticalBonus, 0.5f);
    EXPECT_EQ(hit.value, 13); // 1.3 x 10
    EXPECT_EQ(hit.GetFinalValue(), 26);
    ASSERT_EQ(hit.extraDamage.size(), 2u);
    EXPECT_EQ(hit.extraDamage[0].type, DamageType::Poison);
    EXPECT_EQ(hit.extraDamage[0].value, 12); // 10 x 1.2
    EXPECT_EQ(hit.extraDamage[1].type, DamageType::Blood);
    EXPECT_EQ(hit.extraDamage[1].value, 12);

    // A poisoner without MedicineSkill: the plain 10, no failure.
    const auto b = Fighter("丙", {{P::HitPoint, 100}}, {kSkillPoison});
    const auto extra = DamageHelper::GetExtDamage<HotfixGamePlay::Items::HitPoisonEffect>(b, DamageType::Poison);
    EXPECT_EQ(extra.value, 10);
    // A miss computes no extras.
    EXPECT_TRUE(Hit(a, t, 10, 1.0f, 0.0f).extraDamage.empty());
}

// Counts its calls and yields nothing; says it is pure when told to.
class CountingCommand : public HotfixGamePlay::Expression::ImmediateCommandResolver
{
public:
    explicit CountingCommand(bool pure) : m_Pure(pure) {}
    bool IsPure() const override { return m_Pure; }
    int Calls = 0;

protected:
    Platform::Core::Object Immediate(std::string_view, const Platform::Core::ObjectListPtr&,
                                     const Platform::Core::EnvPtr&) override
    {
        ++Calls;
        return {};
    }

private:
    bool m_Pure;
};

TEST_F(DamageHelperTest, APurePassiveTextIsReadOnceAndAnyOtherAtEveryQuery)
{
    using HotfixGamePlay::Expression::ExpressionCommandResolver;
    const auto pure = std::make_shared<CountingCommand>(true);
    const auto impure = std::make_shared<CountingCommand>(false);
    ExpressionCommandResolver::Register("CountPure", pure);
    ExpressionCommandResolver::Register("CountImpure", impure);
    const auto aim = Passive(901, "(CountPure@&SkillEffect@[\"HitChance\", 5]&BattleEffect@)");
    const auto dodge = Passive(902, "(CountImpure@&SkillEffect@[\"MissChance\", 3]&BattleEffect@)");
    const auto a = Fighter("甲", {{P::HitPoint, 100}, {P::Agile, 10}});
    const auto b = Fighter("乙", {{P::HitPoint, 100}, {P::Agile, 20}});
    for (const auto& f : {a, b}) {
        f->character->Skills->push_back(aim);
        f->character->Skills->push_back(dodge);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(DamageHelper::GetHitRate(a), 6.0f);  // 5 + 0.1 x 10
        EXPECT_FLOAT_EQ(DamageHelper::GetMissRate(a), 3.5f); // 3 + 0.05 x 10
        EXPECT_FLOAT_EQ(DamageHelper::GetHitRate(b), 7.0f);
    }
    EXPECT_EQ(pure->Calls, 1);   // one text, read once for both fighters
    EXPECT_EQ(impure->Calls, 9); // every query walks every passive skill
    // Registrations changed: what was concluded from them is read again.
    ExpressionCommandResolver::Register("CountPure", pure);
    EXPECT_FLOAT_EQ(DamageHelper::GetHitRate(a), 6.0f);
    EXPECT_FLOAT_EQ(DamageHelper::GetHitRate(b), 7.0f);
    EXPECT_EQ(pure->Calls, 2);
    // A command that is no longer pure makes the text one that is evaluated at every query.
    ExpressionCommandResolver::Register("CountPure", impure);
    EXPECT_FLOAT_EQ(DamageHelper::GetHitRate(a), 6.0f);
    EXPECT_EQ(impure->Calls, 13);
}

TEST_F(DamageHelperTest, AHitIsTheSameWhetherItsPassiveTextsAreKeptOrEvaluatedAtEveryQuery)
{
    // Kept texts are summed in one walk of each fighter; one text that is not kept makes the hit ask
    // every value on its own, as the public queries do. Every kind the formula reads has its own
    // amount here, so a sum landing in the wrong place shows.
    using HotfixGamePlay::Expression::ExpressionCommandResolver;
    const auto impure = std::make_shared<CountingCommand>(false);
    ExpressionCommandResolver::Register("CountImpure", impure);
    const std::shared_ptr<cfg::GameSkill> attackerPassives[] = {
        Passive(911, "(SkillEffect@[\"BaseAtk\", 7]&AttackBonus@[\"Sword\", 15]&BattleEffect@)"),
        Passive(912, "(SkillEffect@[\"HitChance\", 4]&SkillEffect@[\"CriticalChance\", 30]&BattleEffect@)"),
        Passive(913, "(SkillEffect@[\"CriticalBonus\", 40]&SkillEffect@[\"ExtHitPoison\", 9]&"
                     "AttackBonus@[\"Poison\", 25]&BattleEffect@)"),
        Passive(914, "(SkillEffect@[\"ExtHitBlood\", 5]&AttackBonus@[\"Blood\", 35]&SkillEffect@[\"BaseAtk\", 2]&"
                     "BattleEffect@)"),
    };
    const auto targetPassive =
        Passive(915, "(SkillEffect@[\"BaseArmor\", 50]&SkillEffect@[\"MissChance\", 6]&BattleEffect@)");
    const auto counted = Passive(916, "(CountImpure@&BattleEffect@)");
    auto pair = [&](bool kept) {
        const auto a = Fighter("甲", {{P::HitPoint, 100}, {P::Agile, 13}, {P::Strength, 21}, {P::SwordSkill, 3}});
        const auto t = Fighter("乙", {{P::HitPoint, 100}, {P::Agile, 9}, {P::Defense, 17}, {P::Dodge, 4}});
        Wear(a, kBlade);
        for (const auto& skill : attackerPassives) {
            a->character->Skills->push_back(skill);
        }
        t->character->Skills->push_back(targetPassive);
        if (!kept) {
            a->character->Skills->push_back(counted);
            t->character->Skills->push_back(counted);
        }
        return std::make_pair(a, t);
    };
    const auto [keptA, keptT] = pair(true);
    const auto [askedA, askedT] = pair(false);

    struct Case
    {
        int type;
        int base;
        float r1;
        float r2;
        int queries; // values the hit asks, each walking the counted text once per fighter holding it
    };
    const Case cases[] = {
        {DamageType::Sword, 12, 0.0f, 1.0f, 12}, // critical, no miss: every value, both extras
        {DamageType::Sword, 19, 1.0f, 1.0f, 11}, // no critical bonus asked
        {DamageType::Sword, 15, 0.0f, 0.0f, 8},  // a miss asks no extras
        {DamageType::Bow, 11, 0.0f, 1.0f, 9},    // a mismatch asks no bonus, miss or hit rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " base=" << c.base << " r1=" << c.r1 << " r2=" << c.r2);
        BattleAttackDamage hits[2];
        for (const bool kept : {true, false}) {
            ScriptedRandom random;
            random.QueueInt(c.base).QueueFloat(c.r1).QueueFloat(c.r2);
            const int before = impure->Calls;
            hits[kept ? 0 : 1] = kept
                                     ? DamageHelper::GetFinalDamage(keptA, keptT, Skill(kSkillSword), c.type, random)
                                     : DamageHelper::GetFinalDamage(askedA, askedT, Skill(kSkillSword), c.type, random);
            EXPECT_EQ(impure->Calls - before, kept ? 0 : c.queries);
            EXPECT_EQ(random.PendingInts(), 0u);
            EXPECT_EQ(random.PendingFloats(), 0u);
        }
        EXPECT_GT(hits[0].value, 0);
        EXPECT_EQ(hits[0].value, hits[1].value);
        EXPECT_EQ(hits[0].isMiss, hits[1].isMiss);
        EXPECT_EQ(hits[0].isCritical, hits[1].isCritical);
        EXPECT_EQ(hits[0].criticalBonus, hits[1].criticalBonus);
        ASSERT_EQ(hits[0].extraDamage.size(), hits[1].extraDamage.size());
        EXPECT_EQ(hits[0].extraDamage.size(), hits[0].isMiss ? 0u : 2u);
        for (size_t i = 0; i < hits[0].extraDamage.size(); ++i) {
            EXPECT_EQ(hits[0].extraDamage[i].type, hits[1].extraDamage[i].type);
            EXPECT_EQ(hits[0].extraDamage[i].value, hits[1].extraDamage[i].value);
        }
    }
}

TEST_F(DamageHelperTest, AnAttackSkillsOwnOnHitEffectsComeWithItsHitsAlone)
{
    // The poison palm and the blood art carry their extras themselves; a hit of another skill has
    // only the fighter's (here the life-steal passive's 12), never another skill's own.
    struct Case
    {
        const char* name;
        int skill;
        int type;
        int weapon;
        int poison; // the poison extra's value, 0 for none
        int blood;  // the life-steal extra's value, 0 for none
    };
    const Case cases[] = {
        {"poison palm: its own 8, raised 20 % by MedicineSkill 5", kSkillVenomPalm, DamageType::Poison, kVenomDagger, 9,
         12},
        {"blood art: its own 6 and the passive's 12", kSkillBloodArt, DamageType::Blood, kBloodThorn, 0, 18},
        {"sword: the passive's 12 alone", kSkillSword, DamageType::Sword, kBlade, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = Fighter("乙", {{P::HitPoint, 100}});
        const auto a = Fighter("甲", {{P::HitPoint, 100}, {P::MedicineSkill, 5}},
                               {kSkillVenomPalm, kSkillBloodArt, kSkillSword, kSkillBlood});
        Wear(a, c.weapon);
        ScriptedRandom random;
        random.QueueInt(15).QueueFloat(1.0f).QueueFloat(1.0f); // base, no critical, no miss
        const auto hit = DamageHelper::GetFinalDamage(a, t, Skill(c.skill), c.type, random);
        ASSERT_FALSE(hit.isMiss);
        EXPECT_EQ(hit.type, c.type);
        int poison = 0;
        int blood = 0;
        for (const auto& extra : hit.extraDamage) {
            (extra.type == DamageType::Poison ? poison : blood) += extra.value;
        }
        EXPECT_EQ(poison, c.poison);
        EXPECT_EQ(blood, c.blood);
    }
}

TEST_F(DamageHelperTest, FinalValueTextsAndNames)
{
    BattleAttackDamage critical;
    critical.value = 100;
    critical.isCritical = true;
    critical.criticalBonus = 0.5f;
    EXPECT_EQ(critical.GetFinalValue(), 200);
    EXPECT_EQ(critical.ToString(), "<color=#ff5757><size=120%>200</size></color>");
    BattleAttackDamage plain;
    plain.value = 7;
    EXPECT_EQ(plain.ToString(), "<color=#ce4e41><size=110%>7</size></color>");
    plain.isMiss = true;
    EXPECT_EQ(plain.ToString(), "<color=#545454>0</color>");

    EXPECT_EQ(DamageHelper::GetDamageTypeName(0), "普通");
    EXPECT_EQ(DamageHelper::GetDamageTypeName(8), "普通");
    EXPECT_EQ(DamageHelper::GetDamageTypeName(3), "远程");
    EXPECT_EQ(BattleAttackDamage::GetDamageTypeStr(6), "中毒");
    EXPECT_EQ(BattleAttackDamage::GetDamageTypeStr(0), "");
}

} // namespace
} // namespace BattleTests
