// One hit of an attack: its damage type, the rolled value and whether it was critical or missed,
// with the extra poison and life-steal hits that came with it.
#pragma once

#include "HotfixGamePlay/Battle/DamageType.h"
#include "Platform/Core/SmallBlocks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace HotfixGamePlay::Battle {

struct BattleAttackDamage
{
    DamageType type = DamageType::Normal;
    // The extra critical multiplier as a fraction (0.25 for 25 %).
    float criticalBonus = 0.0f;
    bool isCritical = false;
    bool isMiss = false;
    // The damage before miss and critical.
    int32_t value = 0;
    Platform::Core::RecycledVector<BattleAttackDamage> extraDamage;

    // 0 on a miss; (criticalBonus + 1.5) x value truncated toward zero on a critical hit.
    int32_t GetFinalValue() const;
    // The one-word name of a damage type in the battle log; empty for Normal and unknown values.
    static std::string GetDamageTypeStr(int32_t damageType);
    std::string ToString() const;
};

} // namespace HotfixGamePlay::Battle
