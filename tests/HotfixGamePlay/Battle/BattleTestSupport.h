// Test helpers for battles: the item model's fixture with sword-type weapons and passive skills,
// and fighters bound to fresh lives with chosen properties.
#pragma once

#include "../Items/ItemsTestSupport.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Items/EquipmentInventory.h"
#include "HotfixGamePlay/Life/LifeData.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace BattleTests {

using HotfixGamePlay::Battle::BattleCharacter;
using HotfixGamePlay::Battle::BattleCharacterPtr;
using HotfixGamePlay::Life::SubPropertyType;

enum BattleIds : int
{
    kBlade = 3701,       // main-hand Sword weapon, no effects
    kPiercer = 3101,     // helmet with armour ignore 2000
    kSpikedCap = 3102,   // helmet with armour ignore 1000
    kSkillSword = 1,     // active, Sword, damage [10, 20)
    kSkillPoison = 2,    // passive: poison 10 on hit
    kSkillCrit = 3,      // passive: critical bonus 50 %
    kSkillBonus = 4,     // passive: Sword attack bonus 10 %
    kSkillBlood = 5,     // passive: life-steal 12 on hit
    kSkillFist = 6,      // active, normal attack, damage [0, 100)
    kSkillVenomPalm = 7, // active, Poison, damage [10, 20), poison 8 on its own hits
    kSkillBloodArt = 8,  // active, Blood, damage [10, 20), life-steal 6 on its own hits
    kVenomDagger = 3702, // main-hand Poison weapon, no effects
    kBloodThorn = 3703,  // main-hand Blood weapon, no effects
};

inline nlohmann::json SkillRow(int id, int type, const std::string& name, const std::string& effect, int minAttack,
                               int maxAttack, int damageType = 0, const std::string& cost = "")
{
    return {{"Id", id},
            {"SkillType", type},
            {"Name", name},
            {"Cost", cost},
            {"DamageType", damageType},
            {"QualityLevel", 1},
            {"EffectDescription", ""},
            {"Effect", effect},
            {"MinAttack", minAttack},
            {"MaxAttack", maxAttack},
            {"Level", 1},
            {"NextLevelId", 0}};
}

class BattleTest : public ItemsTests::ItemsTest
{
protected:
    void SetUp() override
    {
        ItemsTests::ItemsTest::SetUp();
        auto rows = ItemsTests::ItemRows();
        auto blade = ItemsTests::ItemRow(kBlade, 2, 7, "青锋剑", 1, "");
        blade["DamageType"] = 1;
        rows.push_back(blade);
        for (const auto& [id, name, type] :
             {std::tuple{kVenomDagger, "淬毒匕首", 6}, std::tuple{kBloodThorn, "噬血刺", 7}}) {
            auto weapon = ItemsTests::ItemRow(id, 2, 7, name, 1, "");
            weapon["DamageType"] = type;
            rows.push_back(weapon);
        }
        rows.push_back(ItemsTests::ItemRow(kPiercer, 2, 1, "破甲盔", 1, "(EquipArmorIgnore@[2000]&EquipEffect@)"));
        rows.push_back(ItemsTests::ItemRow(kSpikedCap, 2, 1, "尖盔", 1, "(EquipArmorIgnore@[1000]&EquipEffect@)"));
        Tables->TbItem = ItemsTests::MakeTable<cfg::TbItem>(rows);
    }

    nlohmann::json SkillRows() override
    {
        return nlohmann::json::array({
            SkillRow(kSkillSword, 1, "基础剑法", "(ConsoleSwordATK@[1]&BattleEffect@)", 10, 20, 1),
            SkillRow(kSkillPoison, 3, "毒掌", "(SkillEffect@[\"ExtHitPoison\", 10]&BattleEffect@)", 0, 0),
            SkillRow(kSkillCrit, 3, "会心", "(SkillEffect@[\"CriticalBonus\", 50]&BattleEffect@)", 0, 0),
            SkillRow(kSkillBonus, 3, "剑心", "(AttackBonus@[\"Sword\", 10]&BattleEffect@)", 0, 0),
            SkillRow(kSkillFist, 1, "长拳", "(ConsoleNormalATK@&BattleEffect@)", 0, 100),
            SkillRow(kSkillBlood, 3, "吸血功", "(SkillEffect@[\"ExtHitBlood\", 12]&BattleEffect@)", 0, 0),
            SkillRow(kSkillVenomPalm, 1, "五毒掌",
                     "(ConsolePoisonATK@[1]&SkillEffect@[\"ExtHitPoison\", 8]&BattleEffect@)", 10, 20, 6),
            SkillRow(kSkillBloodArt, 1, "化血功",
                     "(ConsoleBloodATK@[1]&SkillEffect@[\"ExtHitBlood\", 6]&BattleEffect@)", 10, 20, 7),
        });
    }

    std::shared_ptr<cfg::GameSkill> Skill(int id) const { return Tables->TbGameSkill->Get(id); }

    // A fighter with the given properties (HitPoint capped at its value), skills and team.
    BattleCharacterPtr Fighter(const std::string& name, std::initializer_list<std::pair<SubPropertyType, int>> props,
                               std::vector<int> skills = {}, int team = 0, bool isAI = true)
    {
        auto character = std::make_shared<cfg::GameCharacter>();
        character->Name = name;
        character->Skills.emplace();
        for (int id : skills) {
            character->Skills->push_back(Skill(id));
        }
        auto life = std::make_shared<HotfixGamePlay::Life::LifeData>();
        life->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
        for (const auto& [type, value] : props) {
            life->property->AddProperty(type, value);
        }
        life->equipInventory = std::make_shared<HotfixGamePlay::Items::EquipmentInventory>();
        Lives.push_back(life);
        return std::make_shared<BattleCharacter>(character, life, team, isAI);
    }

    void Wear(const BattleCharacterPtr& fighter, int itemId)
    {
        ItemsTests::GameItemPtr previous;
        ASSERT_TRUE(fighter->Equipment->EquipItem(Item(itemId), previous)) << itemId;
    }

    std::vector<std::shared_ptr<HotfixGamePlay::Life::LifeData>> Lives;
};

} // namespace BattleTests
