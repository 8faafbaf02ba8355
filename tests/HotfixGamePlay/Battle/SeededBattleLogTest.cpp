// Seeded battles against their committed log: every kind of active skill and passive bonus, worn
// weapons of every damage type with their own effects, teams of one to six. The log holds each
// fighter's start and hit points, each action's text and effects, the fallen, the result and the
// hit points at the end, so any change in what a battle draws, scores or deals shows here. A
// changed log is written beside the test binary (seeded-battles.actual.log) for comparison.
#include "BattleTestSupport.h"
#include "HotfixGamePlay/Battle/BattleManager.h"

#include <fstream>
#include <sstream>

namespace BattleTests {
namespace {

using namespace HotfixGamePlay::Battle;
using P = SubPropertyType;

enum LogIds : int
{
    kAxe = 3702,    // main-hand Ax weapon, base attack 6
    kBow = 3703,    // main-hand Bow weapon, hit chance 7
    kKnife = 3704,  // main-hand Knife weapon, critical chance 9
    kSpear = 3705,  // main-hand Spear weapon, armour ignore 400
    kPlate = 3201,  // armour 35, miss chance 4
    kFang = 3202,   // armour with poison 3 and life-steal 2 on hit
    kFist = 11,     // active, normal attack
    kSword1 = 12,   // active, Sword, one target
    kSword2 = 13,   // active, Sword, two targets
    kAx2 = 14,      // active, Ax, two targets
    kBow3 = 15,     // active, Bow, three targets
    kKnife1 = 16,   // active, Knife, one target
    kSpear9 = 17,   // active, Spear, every target
    kPoison = 21,   // passive: poison on hit
    kBlood = 22,    // passive: life-steal on hit
    kCritical = 23, // passive: critical chance and bonus
    kAim = 24,      // passive: hit chance
    kDodge = 25,    // passive: miss chance
    kGuard = 26,    // passive: armour
    kMight = 27,    // passive: base attack and a Normal bonus
    kSwordArt = 28, // passive: Sword bonus and a Knife bonus
    kAxArt = 29,    // passive: Ax and Bow bonuses
    kOdd = 30,      // passive: an effect name no one knows, and a bonus of a numbered type
    kMixed = 31,    // passive: poison, blood and a Spear bonus in one text
};

class SeededBattleLogTest : public BattleTest
{
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        auto rows = ItemsTests::ItemRows();
        auto weapon = [&](int id, const char* name, int damageType, const std::string& effect) {
            auto row = ItemsTests::ItemRow(id, 2, 7, name, 1, effect);
            row["DamageType"] = damageType;
            rows.push_back(row);
        };
        weapon(kBlade, "青锋剑", 1, "");
        weapon(kAxe, "开山斧", 2, "(EquipBaseAtk@[6]&EquipEffect@)");
        weapon(kBow, "穿云弓", 3, "(EquipHitChance@[7]&EquipEffect@)");
        weapon(kKnife, "柳叶刀", 4, "(EquipCriticalChance@[9]&EquipEffect@)");
        weapon(kSpear, "破阵枪", 5, "(EquipArmorIgnore@[400]&EquipEffect@)");
        rows.push_back(
            ItemsTests::ItemRow(kPlate, 2, 2, "铁甲", 1, "(EquipBaseArmor@[35]&EquipMissChance@[4]&EquipEffect@)"));
        rows.push_back(ItemsTests::ItemRow(kFang, 2, 2, "狼牙甲", 1,
                                           "(EquipBaseArmor@[10]&EquipCriticalBonus@[20]&EquipEffect@)"));
        Tables->TbItem = ItemsTests::MakeTable<cfg::TbItem>(rows);
    }

    nlohmann::json SkillRows() override
    {
        return nlohmann::json::array({
            SkillRow(kFist, 1, "长拳", "(ConsoleNormalATK@&BattleEffect@)", 6, 30),
            SkillRow(kSword1, 1, "快剑", "(ConsoleSwordATK@[1]&BattleEffect@)", 12, 26, 1),
            SkillRow(kSword2, 1, "连环剑", "(ConsoleSwordATK@[2]&BattleEffect@)", 8, 20, 1),
            SkillRow(kAx2, 1, "旋风斧", "(ConsoleAxATK@[2]&BattleEffect@)", 10, 24, 2),
            SkillRow(kBow3, 1, "连珠箭", "(ConsoleBowATK@[3]&BattleEffect@)", 6, 16, 3),
            SkillRow(kKnife1, 1, "断水刀", "(ConsoleKnifeATK@[1]&BattleEffect@)", 14, 30, 4),
            SkillRow(kSpear9, 1, "横扫千军", "(ConsoleSpearATK@[9]&BattleEffect@)", 5, 12, 5),
            SkillRow(kPoison, 3, "毒掌", "(SkillEffect@[\"ExtHitPoison\", 6]&BattleEffect@)", 0, 0),
            SkillRow(kBlood, 3, "吸血功", "(SkillEffect@[\"ExtHitBlood\", 5]&BattleEffect@)", 0, 0),
            SkillRow(kCritical, 3, "会心",
                     "(SkillEffect@[\"CriticalChance\", 15]&SkillEffect@[\"CriticalBonus\", 40]&BattleEffect@)", 0, 0),
            SkillRow(kAim, 3, "鹰眼", "(SkillEffect@[\"HitChance\", 12]&BattleEffect@)", 0, 0),
            SkillRow(kDodge, 3, "身法", "(SkillEffect@[\"MissChance\", 9]&BattleEffect@)", 0, 0),
            SkillRow(kGuard, 3, "铁布衫", "(SkillEffect@[\"BaseArmor\", 40]&BattleEffect@)", 0, 0),
            SkillRow(kMight, 3, "蛮力", "(SkillEffect@[\"BaseAtk\", 7]&AttackBonus@[\"Normal\", 25]&BattleEffect@)", 0,
                     0),
            SkillRow(kSwordArt, 3, "剑心", "(AttackBonus@[\"Sword\", 20]&AttackBonus@[\"Knife\", 10]&BattleEffect@)", 0,
                     0),
            SkillRow(kAxArt, 3, "斧意", "(AttackBonus@[\" Ax \", 15]&AttackBonus@[\"Bow\", 12.5]&BattleEffect@)", 0, 0),
            SkillRow(kOdd, 3, "怪招", "(SkillEffect@[\"ArmorIgnore\", 300]&AttackBonus@[\"5\", 30]&BattleEffect@)", 0,
                     0),
            SkillRow(kMixed, 3, "百毒",
                     "(SkillEffect@[\"ExtHitPoison\", 4]&SkillEffect@[\"ExtHitBlood\", 3]&AttackBonus@[\"Spear\", "
                     "18]&BattleEffect@)",
                     0, 0),
        });
    }

    struct FighterTraits
    {
        const char* name;
        int team;
        std::vector<int> skills;
        std::vector<int> wear;
        int hp, agile, strength, defense, dodge, sword, fist, bow, knife, stick;
    };

    BattleCharacterPtr Make(const FighterTraits& s)
    {
        auto f = Fighter(s.name,
                         {{P::HitPoint, s.hp},
                          {P::Energy, 100},
                          {P::Agile, s.agile},
                          {P::Strength, s.strength},
                          {P::Defense, s.defense},
                          {P::Dodge, s.dodge},
                          {P::SwordSkill, s.sword},
                          {P::FistSkill, s.fist},
                          {P::BowSkill, s.bow},
                          {P::KnifeSkill, s.knife},
                          {P::StickSkill, s.stick}},
                         s.skills, s.team);
        for (int item : s.wear) {
            Wear(f, item);
        }
        return f;
    }

    void Fight(const std::string& title, uint64_t seed, const std::vector<FighterTraits>& fighters)
    {
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(seed));
        Log << "== " << title << " (seed " << seed << ")\n";
        auto config = std::make_shared<BattleStartConfig>();
        for (const auto& s : fighters) {
            config->Roles.push_back(Make(s));
        }
        config->loopInterval = 1;
        config->aiActionInterval = 1;
        auto task = BattleManager::DoBattle(
            std::make_shared<BattleManager>(), config,
            [this](std::shared_ptr<BattleSkillAction> action, std::shared_ptr<BattleEffectResult> result) {
                Log << action->ToString() << "\n" << (result ? result->ToString() : std::string("-")) << "\n";
            },
            [this](BattleCharacterPtr c) { Log << "start " << c->Name() << " hp " << c->Hp()->value() << "\n"; },
            [this](std::vector<BattleCharacterPtr> fallen) {
                for (const auto& c : fallen) {
                    Log << "fell " << c->Name() << "\n";
                }
            });
        for (int frame = 0; frame < 50000 && !task.IsCompleted(); ++frame) {
            Platform::Engine::Engine::StepFrame();
        }
        ASSERT_TRUE(task.IsCompleted()) << title;
        Log << "result " << static_cast<int>(task.Result()) << "\n";
        for (const auto& role : config->Roles) {
            Log << role->Name() << " hp " << role->Hp()->value() << "\n";
        }
    }

    std::ostringstream Log;
};

TEST_F(SeededBattleLogTest, SeededBattlesReproduceTheCommittedLog)
{
    // name, team, skills, worn, hp, agile, strength, defense, dodge, sword, fist, bow, knife, stick
    const std::vector<FighterTraits> duel = {
        {"甲", 0, {kSword1, kFist, kSwordArt, kCritical}, {kBlade}, 120, 20, 15, 5, 2, 8, 0, 0, 0, 0},
        {"乙", 1, {kKnife1, kPoison, kDodge}, {kKnife, kPlate}, 110, 24, 12, 8, 6, 0, 0, 0, 5, 0},
    };
    const std::vector<FighterTraits> skirmish = {
        {"赵", 0, {kSword2, kSword1, kBlood, kAim}, {kBlade, kFang}, 90, 18, 14, 6, 3, 6, 0, 0, 0, 0},
        {"钱", 0, {kAx2, kAxArt, kMight}, {kAxe}, 100, 12, 20, 10, 1, 0, 7, 0, 0, 0},
        {"孙", 0, {kBow3, kFist, kAxArt, kAim}, {kBow}, 80, 26, 9, 3, 8, 0, 0, 9, 0, 0},
        {"李", 1, {kSpear9, kMixed, kGuard}, {kSpear, kPlate}, 95, 15, 16, 12, 2, 0, 0, 0, 0, 6},
        {"周", 1, {kKnife1, kFist, kSwordArt, kOdd}, {kKnife}, 85, 22, 13, 4, 5, 0, 0, 0, 8, 0},
        {"吴", 1, {kFist, kMight, kCritical, kPoison}, {}, 105, 17, 18, 7, 4, 0, 0, 0, 0, 0},
    };
    const std::vector<FighterTraits> melee = {
        {"郑", 0, {kSword1, kSword2, kSwordArt}, {kBlade}, 70, 19, 11, 4, 2, 9, 0, 0, 0, 0},
        {"王", 0, {kFist, kMight, kGuard}, {kFang}, 75, 14, 17, 9, 1, 0, 0, 0, 0, 0},
        {"冯", 0, {kBow3, kAim, kDodge}, {kBow}, 60, 28, 8, 2, 9, 0, 0, 7, 0, 0},
        {"陈", 0, {kAx2, kBlood}, {kAxe, kPlate}, 85, 11, 21, 8, 0, 0, 8, 0, 0, 0},
        {"褚", 0, {kKnife1, kCritical, kPoison}, {kKnife}, 65, 23, 12, 3, 4, 0, 0, 0, 6, 0},
        {"卫", 0, {kSpear9, kMixed}, {kSpear}, 80, 16, 15, 6, 2, 0, 0, 0, 0, 7},
        {"蒋", 1, {kSword2, kOdd, kBlood}, {kBlade, kFang}, 72, 20, 13, 5, 3, 5, 0, 0, 0, 0},
        {"沈", 1, {kFist, kSword1, kCritical}, {kKnife}, 68, 21, 14, 4, 3, 4, 0, 0, 3, 0},
        {"韩", 1, {kAx2, kAxArt, kGuard}, {kAxe}, 90, 10, 22, 11, 1, 0, 9, 0, 0, 0},
        {"杨", 1, {kBow3, kAxArt, kPoison}, {kBow, kPlate}, 62, 27, 9, 6, 8, 0, 0, 8, 0, 0},
        {"朱", 1, {kSpear9, kMight, kDodge}, {kSpear}, 78, 15, 16, 7, 5, 0, 0, 0, 0, 5},
        {"秦", 1, {kKnife1, kSwordArt, kMixed, kAim}, {kKnife, kFang}, 66, 24, 12, 3, 6, 0, 0, 0, 9, 0},
    };
    const std::vector<FighterTraits> unarmed = {
        {"尤", 0, {kFist, kSword1, kPoison, kBlood, kCritical}, {}, 50, 10, 10, 0, 0, 0, 0, 0, 0, 0},
        {"许", 1, {kFist, kMight, kGuard, kDodge, kAim}, {}, 55, 9, 12, 2, 2, 0, 0, 0, 0, 0},
        {"何", 1, {kBow3, kOdd}, {kBlade}, 45, 13, 8, 1, 1, 0, 0, 0, 0, 0},
    };
    Fight("duel", 3, duel);
    Fight("skirmish", 5, skirmish);
    Fight("skirmish", 11, skirmish);
    Fight("melee", 7, melee);
    Fight("melee", 12, melee);
    Fight("unarmed", 20261231, unarmed);

    const std::string golden = std::string(QUORVALE_SOURCE_DIR) + "/tests/fixtures/battles/seeded-battles.log";
    std::ifstream in(golden, std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(in.is_open()) << "cannot read " << golden;
    if (Log.str() != expected) {
        std::ofstream("seeded-battles.actual.log", std::ios::binary) << Log.str();
        FAIL() << "the seeded battles' log differs from " << golden
               << "; this run's log is seeded-battles.actual.log in the test's working folder";
    }
}

} // namespace
} // namespace BattleTests
