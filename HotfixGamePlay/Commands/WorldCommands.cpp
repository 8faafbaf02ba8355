// World-scene commands over IWorldSceneActions.
#include "HotfixGamePlay/Commands/WorldCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/World/IWorldSceneActions.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

namespace {

// Carries out world commands by fetching the scene's action interface through one shared lookup,
// which logs the command's name when no scene is there. The commands that name a character read
// its id before that lookup, so a bad id argument fails with or without a scene. Commands that
// wait on the scene keep its pointer in their coroutine until the action ends.
std::shared_ptr<World::IWorldSceneActions> scene(const char* command)
{
    auto actions = World::GetWorldSceneActions();
    if (!actions) {
        Platform::Core::Log::Info(std::string(command) + ": no world scene is loaded; nothing to act on");
    }
    return actions;
}

int64_t characterId(const ObjectListPtr& args, const char* command)
{
    return Platform::Core::Convert::ToInt64(CommandHelper::Argument(args, 0, command));
}

} // namespace

Task<Object> NPCMoveCommand::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    const int64_t id = characterId(args, "NPCMove");
    const auto actions = scene("NPCMove");
    Object result;
    // Testing for the character first means that a call for an absent one returns null without
    // needing the three movement arguments.
    if (actions && actions->HasNPC(id)) {
        const float dx = Platform::Core::Convert::ToSingle(CommandHelper::Argument(args, 1, "NPCMove"));
        const float dy = Platform::Core::Convert::ToSingle(CommandHelper::Argument(args, 2, "NPCMove"));
        const float speed = Platform::Core::Convert::ToSingle(CommandHelper::Argument(args, 3, "NPCMove"));
        auto move = actions->MoveNPCBy(id, dx, dy, speed);
        const auto outcome = co_await move;
        // The character can still be reported missing by the move itself, despite the test above;
        // the result then stays null, so callers have three answers to tell apart.
        if (outcome != World::NPCMoveOutcome::NotFound) {
            result = Object(outcome == World::NPCMoveOutcome::Cancelled);
        }
    }
    co_return result;
}

Task<Object> ShowNPCNearPlayer::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    const int64_t id = characterId(args, "ShowNPCNearPlayer");
    if (const auto actions = scene("ShowNPCNearPlayer")) {
        auto shown = actions->ShowNPCNearPlayer(id);
        // The pointer from the if lives across this wait, so the interface is not released while
        // the character is still being placed.
        co_await shown;
    }
    co_await CommandHelper::Done(this);
    co_return Object();
}

Task<Object> HideNPC::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    const int64_t id = characterId(args, "HideNPC");
    if (const auto actions = scene("HideNPC")) {
        actions->HideNPC(id);
    }
    co_await CommandHelper::Done(this);
    co_return Object();
}

Task<Object> UnloadNPC::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    const int64_t id = characterId(args, "UnloadNPC");
    if (const auto actions = scene("UnloadNPC")) {
        actions->UnloadNPC(id);
    }
    co_await CommandHelper::Done(this);
    co_return Object();
}

Task<Object> NPCMoveToNearGate::Resolve(std::string, ObjectListPtr, EnvPtr)
{
    // Starts as boxed false, not null, so a caller can read a boolean even when there was no scene
    // to act on.
    Object result(false);
    if (const auto actions = scene("NPCMoveToNearGate")) {
        auto move = actions->MoveNPCToNearGate();
        const bool arrived = co_await move;
        result = Object(arrived);
    }
    co_return result;
}

Task<Object> MapJumpCommand::Resolve(std::string, ObjectListPtr args, EnvPtr)
{
    if (const auto actions = scene("MapJump")) {
        // The argument list goes on unread, so checking its length and contents is left to the
        // scene.
        auto jump = actions->MapJump(args);
        co_await jump;
    }
    co_await CommandHelper::Done(this);
    co_return Object();
}

} // namespace HotfixGamePlay::Commands
