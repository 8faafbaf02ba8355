// The game commands' calls, answered by the characters of the loaded scene.
#include "HotfixGamePlay/World/Character/WorldSceneBridge.h"

#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Character/WorldSceneActions.h"

namespace HotfixGamePlay::World {

using Platform::Tasks::Task;

bool WorldSceneBridge::HasNPC(int64_t characterId) const
{
    return NPCController::GetCharacterController(characterId) != nullptr;
}

// Turns the three-way answer of WorldSceneActions::NPCMove into an outcome: none becomes NotFound,
// true Cancelled and false Arrived.
Task<NPCMoveOutcome> WorldSceneBridge::MoveNPCBy(int64_t characterId, float dx, float dy, float speed)
{
    auto move = WorldSceneActions::NPCMove(characterId, dx, dy, speed);
    const std::optional<bool> cancelled = co_await move;
    // Tests for presence, not for the value: an optional holding false is a move that ended, and
    // must not be taken for an unknown id. The dereference below relies on this early return.
    if (!cancelled.has_value()) {
        co_return NPCMoveOutcome::NotFound;
    }
    co_return *cancelled ? NPCMoveOutcome::Cancelled : NPCMoveOutcome::Arrived;
}

// The loaded character is reduced to whether there is one, so the caller gets no pointer to keep.
// The answer comes only after loading and placing are done.
Task<bool> WorldSceneBridge::ShowNPCNearPlayer(int64_t characterId)
{
    auto show = WorldSceneActions::ShowNPCNearPlayer(characterId);
    const auto character = co_await show;
    co_return character != nullptr;
}

bool WorldSceneBridge::HideNPC(int64_t characterId)
{
    return WorldSceneActions::HideNPC(characterId);
}

bool WorldSceneBridge::UnloadNPC(int64_t characterId)
{
    return WorldSceneActions::UnloadNPC(characterId);
}

Task<bool> WorldSceneBridge::MoveNPCToNearGate()
{
    return Task<bool>::FromResult(false);
}

Task<void> WorldSceneBridge::MapJump(Platform::Core::ObjectListPtr)
{
    return Platform::Tasks::CompletedTask();
}

} // namespace HotfixGamePlay::World
