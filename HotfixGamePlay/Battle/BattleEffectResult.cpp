// Running, scoring and describing a skill's gathered effects.
#include "HotfixGamePlay/Battle/BattleEffectResult.h"

namespace HotfixGamePlay::Battle {

Platform::Tasks::Task<void> BattleEffectResult::DoEffect(std::shared_ptr<BattleEffectResult> self)
{
    // A copy: an effect may change the list while it runs.
    const Platform::Core::RecycledVector<std::shared_ptr<IBattleEffect>> effects = self->effects;
    for (const auto& effect : effects) {
        co_await effect->DoEffect();
    }
}

int32_t BattleEffectResult::GetScore() const
{
    int32_t score = 0;
    for (const auto& effect : effects) {
        score += effect->GetScore();
    }
    return score;
}

std::string BattleEffectResult::ToString() const
{
    std::string text;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += effects[i]->EffectDescription();
    }
    return text;
}

} // namespace HotfixGamePlay::Battle
