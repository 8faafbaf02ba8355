// Reads and writes a property kind's declaration, and draws the random Chinese names of new
// characters.
#pragma once

#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "Platform/Core/Random.h"

#include <string>
#include <string_view>
#include <vector>

namespace HotfixGamePlay::Life {

class PropertyHelper
{
public:
    // The display name ("斧法" for FistSkill); for a number that is no member, its decimal text.
    static std::string GetPropertyName(SubPropertyType type);
    // Capped and frozen flags; false for a number that is no member.
    static bool IsLimitMax(SubPropertyType type);
    static bool IsFrozen(SubPropertyType type);
    // Sets the kind's one frozen flag for the rest of the process (every life, every later game).
    static void SetFrozen(SubPropertyType type, bool value);

    // Surname + two given-name characters, each drawn uniformly from its table (so a character that
    // occurs several times in the given-name text is proportionally more likely).
    static std::string GetChineseName(Platform::Core::IRandom& random);
    static std::string GetChineseName();

    // The surname table (159 entries, 周 and 倪 twice) and the given-name characters (527).
    static const std::vector<std::string>& FirstNames();
    static const std::vector<std::string>& LastNameCharacters();
};

} // namespace HotfixGamePlay::Life
