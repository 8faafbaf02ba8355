// What using an item does to a recruit, as built by the usage-effect commands: property changes,
// recoveries, random returns of points, and learning a skill. The effects act on recruits, which
// bring the use itself with them; here are the built objects and their descriptions.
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
    virtual std::string UsageDescription() const = 0;
    std::string ToString() const override { return UsageDescription(); }
};

using ItemUsageEffectPtr = std::shared_ptr<ItemUsageEffect>;

// A lasting change of properties (value and, for capped kinds, cap).
class ItemChangePropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    // Per entry "{name} {+|-}{magnitude}", lines joined with "\n".
    std::string UsageDescription() const override;
};

// A recovery up to each property's cap.
class ItemRecoveryPropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    // Per entry "恢复{0}点{1} "; Loyalty shows a tenth of its amount.
    std::string UsageDescription() const override;
};

// Points taken at random from the listed properties and given to each entry's property.
class ItemRevokePropertyEffect : public ItemUsageEffect
{
public:
    PropertyChanges changes;
    static const std::vector<Life::SubPropertyType>& PropertiesToRevoke();
    // Per entry "随机返还{0}点属性至{1}".
    std::string UsageDescription() const override;
};

// Teaching a skill; `skillEffect` is what the skill's effect expression built when the usage was.
class LearnSkillEffect : public ItemUsageEffect
{
public:
    std::shared_ptr<cfg::GameSkill> skill;
    std::shared_ptr<Battle::BattleEffectResult> skillEffect;
    // "习得【name】" and the skill's own description; the damage-range and damage-type
    // placeholders are filled by the battle's damage helpers when they are present.
    std::string UsageDescription() const override;
};

} // namespace HotfixGamePlay::Items
