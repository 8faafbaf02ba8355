// WorldSceneActions: what the NPC commands do to the characters of the world scene, as plain
// operations on the look-up of characters by id. Each says whether it found the character, so a
// command can answer null for an id without one.
#pragma once

#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace HotfixGamePlay::World {

class NPCController;

class WorldSceneActions
{
public:
    // Moves the character by (dx, dy) world units from where it stands, at the speed vector
    // (speed, speed, speed), i.e. speed * sqrt(3) units per second, without an expected time.
    // Gives none for an id without a character; true when a later move cancelled this one; false
    // when it ended (also at once when it was too short or too slow to move at all).
    static Platform::Tasks::Task<std::optional<bool>> NPCMove(int64_t characterID, float dx, float dy, float speed);
    // Makes the character's object inactive; false for an id without a character.
    static bool HideNPC(int64_t characterID);
    // Destroys the character's object (at the end of the frame); false for an id without one.
    static bool UnloadNPC(int64_t characterID);
    // The character, loaded by its id, made active and put one unit to the right of the player's
    // character (where it stands when there is no player); null for an id without a character.
    static Platform::Tasks::Task<std::shared_ptr<NPCController>> ShowNPCNearPlayer(int64_t characterID);

private:
    static Platform::Tasks::Task<std::optional<bool>> awaitMove(Platform::Tasks::Task<bool> move);
};

} // namespace HotfixGamePlay::World
