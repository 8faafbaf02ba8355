// The NPC commands' work on the world scene's characters.
#include "HotfixGamePlay/World/Character/WorldSceneActions.h"

#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Character/NPCMovementController.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/TaskState.h"

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

// Answers none at once when either the character or its movement component is absent. Otherwise
// the move is started during this call, before the returned task is awaited.
Platform::Tasks::Task<std::optional<bool>> WorldSceneActions::NPCMove(int64_t characterID, float dx, float dy,
                                                                      float speed)
{
    auto character = NPCController::GetCharacterController(characterID);
    auto movement = character ? character->Movement() : nullptr;
    if (!movement) {
        return Platform::Tasks::Task<std::optional<bool>>::FromResult(std::nullopt);
    }
    // The offset counts from the position at the moment of the call, even halfway through an
    // earlier move: from (2, 3), an offset of (1, -1) gives the target (3, 2, 0).
    const Vector3 from = character->transform()->position();
    return awaitMove(movement->MoveTo({from.x + dx, from.y + dy, 0.0f}, {speed, speed, speed}, -1));
}

// Takes the task by value, so the coroutine frame holds its own task object while suspended. The
// move's own bool is dropped: what counts is whether the await threw a cancellation. Any other
// exception leaves this body uncaught.
Platform::Tasks::Task<std::optional<bool>> WorldSceneActions::awaitMove(Platform::Tasks::Task<bool> move)
{
    try {
        co_await move;
    } catch (const Platform::Tasks::OperationCanceledException&) {
        co_return true;
    }
    co_return false;
}

bool WorldSceneActions::HideNPC(int64_t characterID)
{
    auto character = NPCController::GetCharacterController(characterID);
    if (!character) {
        return false;
    }
    character->gameObject()->SetActive(false);
    return true;
}

bool WorldSceneActions::UnloadNPC(int64_t characterID)
{
    auto character = NPCController::GetCharacterController(characterID);
    if (!character) {
        return false;
    }
    Platform::Engine::GameObject::Destroy(character->gameObject());
    return true;
}

Platform::Tasks::Task<std::shared_ptr<NPCController>> WorldSceneActions::ShowNPCNearPlayer(int64_t characterID)
{
    auto character = co_await NPCController::LoadCharacterAsync(characterID);
    // A non-null pointer is not enough after the await: the engine object behind it may already be
    // destroyed, hence the second test.
    if (!character || !Platform::Engine::IsAlive(character)) {
        co_return nullptr;
    }
    character->gameObject()->SetActive(true);
    for (const auto& other : NPCController::RegisteredCharacters()) {
        // The character itself is skipped, so showing the player's own character does not shift it
        // by one unit. The first other player found decides the place: at (5, 2, 0) it gives (6,
        // 2, 0).
        if (other != character && other->isPlayer()) {
            character->transform()->SetPosition(other->transform()->position() + Vector3{1.0f, 0.0f, 0.0f});
            break;
        }
    }
    co_return character;
}

} // namespace HotfixGamePlay::World
