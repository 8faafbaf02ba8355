// The battle's damage formula: one hit of a skill from an attacker on a target, from base damage,
// weapon type, attack bonuses, armour, chances and on-hit extras (the fighter's, and those the
// attacking skill carries itself). Every value is a 32-bit float
// computed in a fixed order and truncated toward zero, so a seeded battle gives the same numbers
// everywhere. Also used outside battles (the character sheet shows the intermediate values).
#pragma once

#include "HotfixGamePlay/Battle/BattleAttackDamage.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Items/ItemEquipEffect.h"
#include "Platform/Core/Random.h"

#include <string>
#include <typeinfo>

namespace HotfixGamePlay::Battle {

class DamageHelper
{
public:
    // Draws, in this order: base damage in [MinAttack, MaxAttack), the critical roll, the miss roll.
    static BattleAttackDamage GetFinalDamage(const BattleCharacterPtr& self, const BattleCharacterPtr& target,
                                             const std::shared_ptr<cfg::GameSkill>& skill, int32_t damageType,
                                             Platform::Core::IRandom& random = Platform::Core::Random::Default());

    static int32_t GetMainHandType(const BattleCharacterPtr& self);
    static float GetEquipAtk(const BattleCharacterPtr& self);
    // Percent: the passive skills' bonuses of the type plus the property bonus.
    static float GetAttackBonus(const BattleCharacterPtr& self, int32_t damageType);
    static float GetAttackBonusByProp(const BattleCharacterPtr& self, int32_t damageType);
    static float GetArmor(const BattleCharacterPtr& self);
    static float GetArmorIgnore(const BattleCharacterPtr& self);
    static float GetMissRate(const BattleCharacterPtr& self);
    static float GetHitRate(const BattleCharacterPtr& self);
    static float GetCriticalRate(const BattleCharacterPtr& self);
    static float GetCriticalBonus(const BattleCharacterPtr& self);

    // The sum of GetValue of every effect of kind T on the fighter: worn equipment first, then the
    // effects of its passive skills. A passive text that provably yields the same every time is
    // read once; any other is evaluated anew on every call.
    template <typename T> static float GetEffectValue(const BattleCharacterPtr& self)
    {
        return effectValue(self, typeid(T));
    }
    // One extra hit of an on-hit effect kind (poison, life-steal); value 0 and type Normal when
    // the fighter has none.
    template <typename T> static BattleAttackDamage GetExtDamage(const BattleCharacterPtr& self, int32_t damageType)
    {
        const float x = GetEffectValue<T>(self);
        return extDamage(x, damageType, x != 0.0f ? GetAttackBonus(self, damageType) : 0.0f);
    }

    static std::string GetDamageTypeName(int32_t damageType);

private:
    static float effectValue(const BattleCharacterPtr& self, const std::type_info& kind);
    // The on-hit value of a kind for a hit of `skill`: the fighter's (equipment and passive
    // skills) and, for an attack skill, the skill's own.
    static float onHitValue(const BattleCharacterPtr& self, const std::shared_ptr<cfg::GameSkill>& skill,
                            const std::type_info& kind);
    // An extra hit of value `x` raised by `attackBonus` percent (GetAttackBonus, asked only when x is
    // not 0).
    static BattleAttackDamage extDamage(float x, int32_t damageType, float attackBonus);
    // The parts of the queries above that are not effect sums, given the sum.
    static float equipAtk(const BattleCharacterPtr& self, float effects);
    static float armor(const BattleCharacterPtr& self, float effects);
    static float missRate(const BattleCharacterPtr& self, float effects);
    static float hitRate(const BattleCharacterPtr& self, float effects);
    static float criticalRate(const BattleCharacterPtr& self, float effects);
    // GetFinalDamage's formula over its values asked one by one, or summed in one walk a fighter.
    struct QueriedValues;
    struct SummedValues;
    template <typename Values>
    static BattleAttackDamage finalDamage(const Values& values, const std::shared_ptr<cfg::GameSkill>& skill,
                                          int32_t damageType, Platform::Core::IRandom& random);
    static float property(const BattleCharacterPtr& self, Life::SubPropertyType type);
};

} // namespace HotfixGamePlay::Battle
