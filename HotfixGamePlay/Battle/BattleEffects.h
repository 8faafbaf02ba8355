// The four effect kinds a skill's Effect expression builds: two attacks, whose damage is rolled
// when they are built and which act when the chosen result runs, and two passive bonuses that do
// nothing when run (the damage formula finds them by evaluating the passive skills).
#pragma once

#include "HotfixGamePlay/Battle/BattleAttackDamage.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "HotfixGamePlay/Battle/BattleEffectResult.h"
#include "HotfixGamePlay/Items/ItemEquipEffect.h"

namespace HotfixGamePlay::Battle {

class BattleNormalAttackEffect : public IBattleEffect, public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GameSkill> skill;
    BattleCharacterPtr self;
    BattleCharacterPtr target;
    int32_t damage = 0;

    // Lowers the target's hit points by `damage`, not below 0, then yields to the end of the frame.
    Platform::Tasks::Task<void> DoEffect() override;
    std::string EffectDescription() const override;
    int32_t GetScore() const override { return damage; }
};

class BattleMultipleAttackEffect : public IBattleEffect, public Platform::Core::RefObject
{
public:
    std::shared_ptr<cfg::GameSkill> skill;
    BattleCharacterPtr self;
    Platform::Core::RecycledVector<BattleCharacterPtr> targets;
    DamageType damageType = DamageType::Normal;
    // One hit per target, filled by DoEffect.
    Platform::Core::RecycledVector<BattleAttackDamage> damages;
    int32_t damage = 0;

    // One hit per target through the damage formula; a life-steal extra heals the attacker.
    Platform::Tasks::Task<void> DoEffect() override;
    // One line per target; meaningful only after DoEffect.
    std::string EffectDescription() const override;
    int32_t GetScore() const override { return damage * static_cast<int32_t>(targets.size()); }
};

class BattleAttackBonusEffect : public IBattleEffect, public Platform::Core::RefObject
{
public:
    BattleCharacterPtr self;
    DamageType damageType = DamageType::Normal;
    // Percent.
    float bonus = 0.0f;

    Platform::Tasks::Task<void> DoEffect() override { return Platform::Tasks::CompletedTask(); }
    std::string EffectDescription() const override;
    int32_t GetScore() const override { return 0; }
    float GetBonus() const { return bonus; }
    DamageType GetDamageType() const { return damageType; }
};

class BattleSkillEffect : public IBattleEffect, public Platform::Core::RefObject
{
public:
    BattleCharacterPtr self;
    Items::ItemEquipEffectPtr effect;

    Platform::Tasks::Task<void> DoEffect() override { return Platform::Tasks::CompletedTask(); }
    std::string EffectDescription() const override { return effect ? effect->EquipDescription() : std::string(); }
    int32_t GetScore() const override { return 0; }
    const Items::ItemEquipEffectPtr& SkillEquipEffect() const { return effect; }
};

// Lowers a fighter's hit points by `amount`, not below 0.
void LowerHitPoint(const BattleCharacter& character, int32_t amount);

} // namespace HotfixGamePlay::Battle
