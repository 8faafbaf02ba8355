// The hit record's final value and its coloured log text.
#include "HotfixGamePlay/Battle/BattleAttackDamage.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Battle {

// A miss wins over a critical. With value 41 and criticalBonus 0.25 a critical gives 1.75 x 41 =
// 71.75, returned as 71.
int32_t BattleAttackDamage::GetFinalValue() const
{
    if (isMiss) {
        return 0;
    }
    if (isCritical) {
        return static_cast<int32_t>((criticalBonus + 1.5f) * static_cast<float>(value));
    }
    return value;
}

std::string BattleAttackDamage::GetDamageTypeStr(int32_t damageType)
{
    switch (damageType) {
    case Sword:
        return "剑";
    case Ax:
        return "斧";
    case Bow:
        return "弓";
    case Knife:
        return "刀";
    case Spear:
        return "枪";
    case Poison:
        return "中毒";
    case Blood:
        return "吸血";
    default:
        return "";
    }
}

// Applies the same precedence as GetFinalValue: miss, then critical. The last branch can print
// `value` directly because an ordinary hit has no multiplier. Hits in extraDamage are not included
// in the text.
std::string BattleAttackDamage::ToString() const
{
    if (isMiss) {
        return "<color=#545454>0</color>";
    }
    if (isCritical) {
        return fmt::format("<color=#ff5757><size=120%>{0}</size></color>", GetFinalValue());
    }
    return fmt::format("<color=#ce4e41><size=110%>{0}</size></color>", value);
}

} // namespace HotfixGamePlay::Battle
