// What the character sheet (form 35) is opened with: the character's record, its live life and
// whether the player may change its equipment from the sheet.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Core/RefObject.h"

#include <memory>

namespace HotfixGamePlay::UI {

class OpenCharacterDetailArg : public Platform::Core::RefObject
{
public:
    // Name, skills and talents.
    std::shared_ptr<cfg::GameCharacter> Character;
    // Properties, knapsack and worn equipment.
    std::shared_ptr<Life::LifeData> LifeData;
    // True: the empty equipment slots are shown and can be filled, and worn pieces open with
    // changes allowed. False: the worn pieces only, read only. Spending potential points does not
    // depend on it.
    bool Mutation = false;
};

} // namespace HotfixGamePlay::UI
