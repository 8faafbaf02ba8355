// What a skill's Effect expression builds: the battle effects that the closer "BattleEffect"
// gathers. Run by the battle, summed for passive skills by the damage formula, shown as text by
// skill books and the character sheet.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Core/SmallBlocks.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Battle {

class IBattleEffect
{
public:
    virtual ~IBattleEffect() = default;
    virtual Platform::Tasks::Task<void> DoEffect() = 0;
    virtual std::string EffectDescription() const = 0;
    virtual int32_t GetScore() const = 0;
};

class BattleEffectResult : public Platform::Core::RefObject
{
public:
    // The battle AI builds one result per skill and enemy and keeps one: lists come and go.
    Platform::Core::RecycledVector<std::shared_ptr<IBattleEffect>> effects;

    // Awaits each effect's DoEffect in list order, one after the other.
    static Platform::Tasks::Task<void> DoEffect(std::shared_ptr<BattleEffectResult> self);
    // The sum of the effects' scores.
    int32_t GetScore() const;
    // The effects' descriptions joined with "\n".
    std::string ToString() const override;
};

} // namespace HotfixGamePlay::Battle
