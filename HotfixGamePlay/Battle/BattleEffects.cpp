// What the effect kinds do when a chosen result runs, and their log texts.
#include "HotfixGamePlay/Battle/BattleEffects.h"

#include "HotfixGamePlay/Battle/DamageHelper.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <algorithm>

namespace HotfixGamePlay::Battle {

// The subtraction is done in 64 bits so that it cannot overflow before the clamp: 5 hit points
// minus 8 gives -3, stored as 0. The write goes to the life's own property. Hp() throws for a life
// without hit points.
void LowerHitPoint(const BattleCharacter& character, int32_t amount)
{
    const auto hp = character.Hp();
    const int64_t next = static_cast<int64_t>(hp->value()) - amount;
    hp->SetValue(static_cast<int32_t>(std::max<int64_t>(0, next)));
}

// Applies the damage rolled at building time as it is, without the damage formula.
Platform::Tasks::Task<void> BattleNormalAttackEffect::DoEffect()
{
    if (target) {
        LowerHitPoint(*target, damage);
    }
    co_await Platform::Tasks::Yield();
}

std::string BattleNormalAttackEffect::EffectDescription() const
{
    return fmt::format("对【{0}】造成 {1}点 伤害。", target ? target->Name() : std::string(), damage);
}

Platform::Tasks::Task<void> BattleMultipleAttackEffect::DoEffect()
{
    // Emptied first so that a second run does not append to old hits: damages[i] must belong to
    // targets[i], which EffectDescription relies on.
    damages.clear();
    damages.reserve(targets.size());
    // A copy: the lists must not move under the hits.
    const auto hitTargets = targets;
    for (const auto& target : hitTargets) {
        // Computed one target at a time, after the earlier hits have been applied, so a heal from
        // the first hit is already in place for the second.
        auto hit = DamageHelper::GetFinalDamage(self, target, skill, damageType);
        LowerHitPoint(*target, hit.GetFinalValue());
        for (const auto& extra : hit.extraDamage) {
            const int32_t amount = extra.GetFinalValue();
            LowerHitPoint(*target, amount);
            // The attacker gains the extra's full amount, even if the target had fewer hit points
            // left. The sum is capped at INT32_MAX.
            if (extra.type == DamageType::Blood && self) {
                const auto hp = self->Hp();
                hp->SetValue(
                    static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(hp->value()) + amount)));
            }
        }
        damages.push_back(std::move(hit));
    }
    co_await Platform::Tasks::Yield();
}

std::string BattleMultipleAttackEffect::EffectDescription() const
{
    std::string text;
    // Stops at the shorter list, so before DoEffect has run the text is empty.
    for (size_t i = 0; i < targets.size() && i < damages.size(); ++i) {
        const auto& hit = damages[i];
        const std::string name = targets[i] ? targets[i]->Name() : std::string();
        std::string extras;
        if (!hit.extraDamage.empty()) {
            extras = "附加";
            for (size_t k = 0; k < hit.extraDamage.size(); ++k) {
                if (k > 0) {
                    extras += ",";
                }
                extras += fmt::format("{0} {1}伤害", hit.extraDamage[k].ToString(),
                                      BattleAttackDamage::GetDamageTypeStr(hit.extraDamage[k].type));
            }
        }
        if (i > 0) {
            text += '\n';
        }
        // Tested first: a miss is shown without its extras and never as a critical hit.
        if (hit.isMiss) {
            text += fmt::format("对<color={0}>{1}</color>造成 {2} 伤害 (未命中)", "#3E3633", name, hit.ToString());
        } else if (hit.isCritical) {
            text += fmt::format("对<color={0}>{1}</color>造成 {2} 伤害 (暴击) {3}", "#3E3633", name, hit.ToString(),
                                extras);
        } else {
            text += fmt::format("对<color={0}>{1}</color>造成 {2} 伤害 {3}", "#3E3633", name, hit.ToString(), extras);
        }
    }
    return text;
}

std::string BattleAttackBonusEffect::EffectDescription() const
{
    return fmt::format("{0}伤害增加{1}%", DamageHelper::GetDamageTypeName(damageType), bonus);
}

} // namespace HotfixGamePlay::Battle
