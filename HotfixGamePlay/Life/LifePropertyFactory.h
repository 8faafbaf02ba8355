// Random properties of a new character: attack attributes and weapon skills from two budgets,
// life points, defence and potential, with the cap upkeep attached.
#pragma once

#include "HotfixGamePlay/Life/LifeProperty.h"
#include "Platform/Core/Random.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Life {

class LifePropertyFactory
{
public:
    // A range is a start and a length; its end is start + length.
    struct Range
    {
        int32_t start;
        int32_t length;
        int32_t end() const { return start + length; }
    };
    struct RandomPropertyConfig
    {
        SubPropertyType propertyType;
        Range propertyRange;
    };

    static constexpr Range DefaultRange{4, 20};
    static constexpr Range SkillRange{4, 15};
    static constexpr Range EnergyRange{10, 20};
    // Strength, Dodge, Agile; the character form offers these and the skills below, in this order,
    // as targets of a potential point.
    static const std::vector<RandomPropertyConfig>& DefaultRandomConfig();
    // SwordSkill, KnifeSkill, StickSkill, BowSkill, FistSkill.
    static const std::vector<RandomPropertyConfig>& SkillRandomConfig();

    // `total` is the attack budget (0 or more); the skill budget is drawn from total .. 2 x total - 1.
    static std::shared_ptr<LifeProperty> Random(int32_t total, Platform::Core::IRandom& random);
    static std::shared_ptr<LifeProperty> Random(int32_t total);
};

} // namespace HotfixGamePlay::Life
