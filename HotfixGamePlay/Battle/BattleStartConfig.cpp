// One battle's set-up: what its end does to the fighters.
#include "HotfixGamePlay/Battle/BattleStartConfig.h"

#include "HotfixGamePlay/Life/SubPropertyType.h"

#include <algorithm>

namespace HotfixGamePlay::Battle {

using Life::SubPropertyType;

// Writes the after-battle values into each fighter's own Property, passing over null fighters and
// properties that are not there.
void BattleStartConfig::RestoreFighters() const
{
    for (const auto& role : Roles) {
        if (!role || !role->Property) {
            continue;
        }
        if (auto hp = role->Property->GetProperty(SubPropertyType::HitPoint)) {
            // Without autoRecovery a fighter at 0 ends with 1, while one at 30 keeps 30.
            hp->SetValue(autoRecovery ? hp->max() : std::max(hp->value(), 1));
        }
        // Energy has no floor: without autoRecovery it stays as it is, even at 0.
        if (auto energy = role->Property->GetProperty(SubPropertyType::Energy); energy && autoRecovery) {
            energy->SetValue(energy->max());
        }
    }
}

} // namespace HotfixGamePlay::Battle
