// The closed list of a character's property kinds and the declaration each kind carries
// (category, display name, frozen flag, capped flag). Stored as signed 32-bit integers in saves.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace HotfixGamePlay::Life {

enum class SubPropertyType : int32_t
{
    BasePoint = 0,
    HitPoint = 1,
    Energy = 2,
    Loyalty = 3,
    Strength = 4,
    Defense = 5,
    Dodge = 6,
    Agile = 7,
    Comprehension = 8,
    SwordSkill = 9,
    KnifeSkill = 10,
    FistSkill = 11,
    StickSkill = 12,
    MedicineSkill = 13,
    BowSkill = 14,
    Literary = 15,
    Kindness = 16,
    Sleek = 17,
    Fortune = 18,
    Wealth = 19,
    Prestige = 20,
    UnLimited = 21,
};

// Number of members; members are 0 .. kSubPropertyTypeCount - 1, in declaration order.
inline constexpr int32_t kSubPropertyTypeCount = 22;

// The category of a kind. Declared on every kind; nothing reads it.
enum class PropertyType : int32_t
{
    Basic = 0,
    Attack = 1,
    Skill = 2,
};

// The declaration attached to one kind. One instance per kind for the whole process, so the frozen
// flag is shared by every life (see PropertyHelper::SetFrozen).
struct SubPropertyOf
{
    Life::PropertyType PropertyType;
    std::string_view PropertyName;
    bool Frozen;
    bool LimitMax;
};

// True for 0 .. 21.
constexpr bool IsSubPropertyType(int32_t value)
{
    return value >= 0 && value < kSubPropertyTypeCount;
}

// The member name ("Strength"); empty for a number that is no member.
std::string_view SubPropertyTypeName(SubPropertyType type);

// Reads a member name; command arguments read it with letter case ignored, saves exactly.
std::optional<SubPropertyType> ParseSubPropertyType(std::string_view name, bool ignoreCase);

// The shared declaration of a member; null for a number that is no member.
SubPropertyOf* FindSubPropertyOf(SubPropertyType type);

} // namespace HotfixGamePlay::Life
