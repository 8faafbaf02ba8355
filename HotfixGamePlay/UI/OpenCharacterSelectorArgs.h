// What the character selectors (forms 22 and 23) are opened with: the candidates, the choice to
// start from, the candidates shown but not choosable, how many may be chosen and who takes the
// choice. Characters are told apart by object identity.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "Platform/Core/RefObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::UI {

using CharacterList = std::vector<std::shared_ptr<cfg::GameCharacter>>;

class OpenCharacterSelectorArgs : public Platform::Core::RefObject
{
public:
    // In display order.
    CharacterList list;
    // Form 22 only (form 23 starts empty); may be absent.
    std::shared_ptr<CharacterList> selected;
    // Form 23 needs a list here (possibly empty); form 22 accepts none.
    std::shared_ptr<CharacterList> disabled;
    // The most characters the choice may hold; at least 1.
    int32_t count = 1;
    // Receives the choice on confirmation; may be empty.
    std::function<void(const CharacterList&)> onSelect;
};

} // namespace HotfixGamePlay::UI
