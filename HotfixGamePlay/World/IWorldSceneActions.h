// What the game commands ask of the tile-map world scene: move, show, hide and unload its
// characters, send the focused character to the nearest gate, and jump to another map. The scene
// installs its implementation while it is loaded and removes it when it goes; the commands look
// it up on every call and, with none installed (no world scene loaded), log and give the result
// of finding no character. Main thread only, as the scene is.
//
// Character ids are the 64-bit ids of the characters table; positions and offsets are world
// units of the scene; speeds are world units per second of scaled time.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>

namespace HotfixGamePlay::World {

// How a move of a character ended.
enum class NPCMoveOutcome
{
    // No live character has the id; nothing moved.
    NotFound,
    // The character reached the target.
    Arrived,
    // A later move of the same character (or its removal) cut this one short.
    Cancelled,
};

class IWorldSceneActions
{
public:
    virtual ~IWorldSceneActions() = default;

    // Whether a live character with the id stands in the scene now.
    virtual bool HasNPC(int64_t characterId) const = 0;

    // Moves the live character by (dx, dy) from where it stands (its depth kept) at `speed` on
    // each axis, without a time cap, and completes when the move ends. An error of the move
    // itself (not its cancellation) fails the task.
    virtual Platform::Tasks::Task<NPCMoveOutcome> MoveNPCBy(int64_t characterId, float dx, float dy, float speed) = 0;

    // Loads the character near the player when it is not live yet and completes once it is
    // there: true, or false when it could not be loaded.
    virtual Platform::Tasks::Task<bool> ShowNPCNearPlayer(int64_t characterId) = 0;

    // Deactivates the live character's scene object (it stays loaded); false when none is live.
    virtual bool HideNPC(int64_t characterId) = 0;

    // Destroys the live character's scene object; false when none is live.
    virtual bool UnloadNPC(int64_t characterId) = 0;

    // Sends the character the player is interacting with to the nearest gate of the map and
    // completes when it has arrived (true), or with false when there is no such character or gate,
    // or the move was cut short.
    virtual Platform::Tasks::Task<bool> MoveNPCToNearGate() = 0;

    // Jumps to another map. `args` are the command's arguments as the table row gives them (may
    // be null); the scene reads its destination from them. Completes when the new map stands.
    virtual Platform::Tasks::Task<void> MapJump(Platform::Core::ObjectListPtr args) = 0;
};

namespace detail {
inline std::weak_ptr<IWorldSceneActions>& worldSceneActionsSlot()
{
    static std::weak_ptr<IWorldSceneActions> slot;
    return slot;
}
} // namespace detail

// Installs the loaded scene's actions (null removes them). Held weakly: a scene destroyed without
// removing itself is never called.
inline void SetWorldSceneActions(const std::shared_ptr<IWorldSceneActions>& actions)
{
    detail::worldSceneActionsSlot() = actions;
}

// The installed actions, or null while no world scene is loaded.
inline std::shared_ptr<IWorldSceneActions> GetWorldSceneActions()
{
    return detail::worldSceneActionsSlot().lock();
}

} // namespace HotfixGamePlay::World
