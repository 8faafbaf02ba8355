// The hand-written parts of GamePlace: the characters present at the place.
#include "HotfixCommon/Config/GamePlace.h"

#include <algorithm>

namespace cfg {

// Keeps the place's characters in a list made on first use, which adding fills without repeats and
// removing only looks up.
std::vector<std::shared_ptr<GameCharacter>>& GamePlace::GetCurCharacters()
{
    if (!curCharacters) {
        curCharacters.emplace();
    }
    return *curCharacters;
}

void GamePlace::AddCharacter(const std::shared_ptr<GameCharacter>& character)
{
    auto& list = GetCurCharacters();
    // Compares pointers, so two objects for the same character would both be kept.
    if (std::find(list.begin(), list.end(), character) == list.end()) {
        list.push_back(character);
    }
}

bool GamePlace::RemoveCharacter(const std::shared_ptr<GameCharacter>& character)
{
    // No list yet means nobody to remove, and none is made.
    if (!curCharacters) {
        return false;
    }
    const auto it = std::find(curCharacters->begin(), curCharacters->end(), character);
    if (it == curCharacters->end()) {
        return false;
    }
    curCharacters->erase(it);
    return true;
}

} // namespace cfg
