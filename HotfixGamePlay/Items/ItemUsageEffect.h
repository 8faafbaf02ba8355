// What using an item does to a recruit, as built by the usage-effect commands: property changes,
// recoveries, random returns of points, and learning a skill. Every effect acts only on a target
// with properties (a recruit) and does nothing for anything else.
#pragma once

#include "HotfixCommon/Config/GameSkill.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Battle {
class BattleEffectResult;
}

namespace HotfixGamePlay::Items {

// Property kinds with an amount each, in the order they were first named; naming a kind again
// adds to its amount.
class PropertyChanges
{
public:
    using Entry = std::pair<Life::SubPropertyType, int32_t>;

    // Adds to the kind's amount (saturating at the 32-bit limits).
    void Add(Life::SubPropertyType type, int32_t amount);
    // The amount of a kind; 0 when it is not named.
    int32_t Get(Life::SubPropertyType type) const;
    const std::vector<Entry>& Entries() const { return m_Entries; }
    size_t Size() const { return m_Entries.size(); }

private:
    std::vector<Entry> m_Entries;
};

class ItemUsageEffect : public Platform::Core::RefObject
{
public:
    // Applies the effect to `player`; throws (std::runtime_error) to refuse the whole use.
    virtual void TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player) = 0;
    virtual std::string UsageDescription() const = 0;
    std::string ToString() const override { return UsageDescription(); }
};

using ItemUsageEffectPtr = std::shared_ptr<ItemUsageEffect>;

// A lasting change of properties (value and, for capped kinds, cap).
class ItemChangePropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    void TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    // Per entry "{name} {+|-}{magnitude}", lines joined with "\n".
    std::string UsageDescription() const override;
};

// A recovery up to each property's cap.
class ItemRecoveryPropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    void TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    // Per entry "恢复{0}点{1} "; Loyalty shows a tenth of its amount.
    std::string UsageDescription() const override;
};

// Points taken at random from the listed properties and given to each entry's property.
class ItemRevokePropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    static const std::vector<Life::SubPropertyType>& PropertiesToRevoke();
    // Each entry takes up to its amount in single points from random listed properties that hold
    // at least 1 (5 tries per point) and gives the entry's property exactly what was taken.
    void TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    // Per entry "随机返还{0}点属性至{1}".
    std::string UsageDescription() const override;
};

// Teaching a skill; `skillEffect` is what the skill's effect expression built when the usage was.
class LearnSkillEffect : public ItemUsageEffect
{
public:
    std::shared_ptr<cfg::GameSkill> skill;
    std::shared_ptr<Battle::BattleEffectResult> skillEffect;
    // Refuses ("Skill Duplicated", after the toast "已拥有该技能") a skill the recruit knows; an
    // attack skill replaces every skill with a damage type; a sixth passive skill replaces one of
    // the five at random.
    void TackEffect(const std::shared_ptr<Platform::Core::RefObject>& player) override;
    // "习得【name】" and the skill's own description; the damage-range and damage-type
    // placeholders are filled by the battle's damage helpers when they are present.
    std::string UsageDescription() const override;
};

} // namespace HotfixGamePlay::Items
