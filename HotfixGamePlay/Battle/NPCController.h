// The world scene's character look-up, as far as the battle commands use it. No scene fills it,
// so every look-up yields none; the world scene replaces this when it lands.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace HotfixGamePlay::Battle {

class NPCController
{
public:
    // The scene character of a configuration character id; always none.
    static Platform::Tasks::Task<std::shared_ptr<cfg::GameCharacter>> LoadCharacterAsync(int32_t characterId);
};

} // namespace HotfixGamePlay::Battle
