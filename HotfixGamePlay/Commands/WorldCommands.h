// The commands that act on the characters and maps of the world scene. They reach the scene only
// through IWorldSceneActions; while no scene is loaded each logs that and gives what finding no
// character gives: null, and false for "NPCMoveToNearGate".
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"

namespace HotfixGamePlay::Commands {

// "NPCMove": [0] character id (long), then dx, dy and speed (floats, read only once the character
// was found). Null when no such character is live; else boxed true when the move was cut short,
// false when it arrived.
class NPCMoveCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "ShowNPCNearPlayer": [0] character id (long); waits for the scene to bring the character near
// the player. Null.
class ShowNPCNearPlayer : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "HideNPC": [0] character id (long); deactivates the live character. Null.
class HideNPC : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "UnloadNPC": [0] character id (long); destroys the live character. Null.
class UnloadNPC : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "NPCMoveToNearGate": the scene's interacting character to its nearest gate; boxed true once it
// arrived, false otherwise (and without a scene).
class NPCMoveToNearGate : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// "MapJump": hands its arguments to the scene's map jump and waits for it. Null.
class MapJumpCommand : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
