// The declarations of the property kinds, held as one table indexed by kind.
#include "HotfixGamePlay/Life/SubPropertyType.h"

#include <array>
#include <cctype>

namespace HotfixGamePlay::Life {

namespace {

// Indexed by the enum's number, so the order here must follow the enum: kNames[4] is "Strength"
// because Strength is 4. A name left out would still compile, shift the later ones down and leave
// an empty view at the end. Parsing matches these spellings too, so a changed string no longer
// reads text that holds the old one.
constexpr std::array<std::string_view, kSubPropertyTypeCount> kNames = {
    "BasePoint",     "HitPoint",   "Energy",     "Loyalty",   "Strength",   "Defense",       "Dodge",    "Agile",
    "Comprehension", "SwordSkill", "KnifeSkill", "FistSkill", "StickSkill", "MedicineSkill", "BowSkill", "Literary",
    "Kindness",      "Sleek",      "Fortune",    "Wealth",    "Prestige",   "UnLimited",
};

// Mutable: SetFrozen writes the one frozen flag of a kind for the rest of the process.
std::array<SubPropertyOf, kSubPropertyTypeCount>& declarations()
{
    // Built on the first call and never resized, so pointers into it stay valid for the rest of
    // the process. Rows follow the enum's order as kNames does; only the first four kinds are
    // capped.
    static std::array<SubPropertyOf, kSubPropertyTypeCount> table = {{
        {PropertyType::Basic, "基础生命值", false, true}, {PropertyType::Basic, "生命值", false, true},
        {PropertyType::Basic, "精力", false, true},       {PropertyType::Basic, "心情", false, true},
        {PropertyType::Attack, "体魄", false, false},     {PropertyType::Attack, "防御", false, false},
        {PropertyType::Attack, "闪避", false, false},     {PropertyType::Attack, "身法", false, false},
        {PropertyType::Attack, "悟性", false, false},     {PropertyType::Skill, "剑法", false, false},
        {PropertyType::Skill, "刀法", false, false},      {PropertyType::Skill, "斧法", false, false},
        {PropertyType::Skill, "枪法", false, false},      {PropertyType::Skill, "医术", false, false},
        {PropertyType::Skill, "射术", false, false},      {PropertyType::Basic, "学识", false, false},
        {PropertyType::Basic, "仁德", false, false},      {PropertyType::Basic, "处世", false, false},
        {PropertyType::Basic, "运气", false, false},      {PropertyType::Basic, "财富", false, false},
        {PropertyType::Basic, "威望", false, false},      {PropertyType::Basic, "潜能", false, false},
    }};
    return table;
}

bool equalIgnoreCase(std::string_view a, std::string_view b)
{
    // Equal lengths are what make b[i] valid in the loop.
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for a negative char, which a byte above
        // 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

// The view points at a string literal, so it never dangles. Number 21 gives "UnLimited"; 22 or -1
// gives an empty view.
std::string_view SubPropertyTypeName(SubPropertyType type)
{
    const auto i = static_cast<int32_t>(type);
    return IsSubPropertyType(i) ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

// The position of the match is the kind's number: "strength" gives 4 with case ignored and nullopt
// without. Parts of names do not match.
std::optional<SubPropertyType> ParseSubPropertyType(std::string_view name, bool ignoreCase)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (ignoreCase ? equalIgnoreCase(kNames[i], name) : kNames[i] == name) {
            return static_cast<SubPropertyType>(i);
        }
    }
    return std::nullopt;
}

// Points into the shared table, so a write through it is seen by every later caller; the caller
// must not delete it.
SubPropertyOf* FindSubPropertyOf(SubPropertyType type)
{
    const auto i = static_cast<int32_t>(type);
    return IsSubPropertyType(i) ? &declarations()[static_cast<size_t>(i)] : nullptr;
}

} // namespace HotfixGamePlay::Life
