// The interaction commands: what a character does with what is in its reach, read from the
// environment's "activeDetectors" (the live set of the character's interaction component). A
// command run without that entry acts on an empty reach.
//   "InteractToGate"    enters the first map gate in reach; the finished null result.
//   "InteractToNPC"     gathers the talkable and shoppable characters in reach; null.
//   "StopInteractToNPC" the finished null result at once.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/World/Interact/ActiveDetectors.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class NPCController;

inline constexpr const char* kActiveDetectorsKey = "activeDetectors";

// The environment's set, or null when the entry is missing or holds something else.
std::shared_ptr<ActiveDetectors> ActiveDetectorsOf(const Platform::Core::EnvPtr& env);

class MapGateHandler : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
    // The walk itself: true when a gate was entered.
    static bool EnterFirstGate(const ActiveDetectors* reach);
};

class NPCInteractHandler : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
    // The characters of the talkable and shoppable pairs, in the set's order, once each; empty
    // unless more than one object was gathered (one NPC in reach needs no choice).
    static std::vector<std::shared_ptr<NPCController>> GatherCharacters(const ActiveDetectors* reach);
};

class StopNPCInteractHandler : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::World
