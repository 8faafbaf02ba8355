// The character selector's argument: the records to choose from, those chosen at the start, those
// not offered, the number of slots and what the confirm button does with the chosen records.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::UI {

class OpenCharacterSelectorArgs : public Platform::Core::RefObject
{
public:
    using CharacterList = std::vector<std::shared_ptr<cfg::GameCharacter>>;

    CharacterList list;
    CharacterList selected;
    CharacterList disabled;
    int32_t count = 0;
    // Called with the chosen records when the player confirms; may be empty.
    std::function<void(const CharacterList&)> onSelect;
};

} // namespace HotfixGamePlay::UI
