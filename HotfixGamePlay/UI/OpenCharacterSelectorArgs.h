// What the character choosers are opened with: the candidates in display order, the choice to
// start from, the candidates shown but not choosable, how many may be chosen, and what receives
// the choice on confirm. Characters are the configuration records, compared by identity.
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
    // The most characters the choice may hold (at least 1).
    int32_t count = 1;
    // Receives the choice on confirm (possibly empty).
    std::function<void(const CharacterList&)> onSelect;
};

} // namespace HotfixGamePlay::UI
