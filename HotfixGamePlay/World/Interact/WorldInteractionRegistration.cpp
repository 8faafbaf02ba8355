// The interaction commands (by command name) and the key shortcuts (by key code).
#include "HotfixGamePlay/World/Interact/WorldInteractionRegistration.h"

#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/World/Interact/InteractCommands.h"
#include "HotfixGamePlay/World/Interact/ShortcutResolvers.h"

#include <string>

namespace HotfixGamePlay::World {

void RegisterWorldInteraction(Platform::Core::Assembly& assembly)
{
    using Expression::CommandResolver;
    using Expression::CommandResolverHandler;
    using Expression::ICommandResolver;
    using Expression::IInputCommandResolver;
    using Expression::InputCommandResolverHandler;
    assembly.Add<MapGateHandler, CommandResolver, ICommandResolver>("HotfixGamePlay.World.MapGateHandler")
        .Mark(CommandResolverHandler::MarkName, "InteractToGate");
    assembly.Add<NPCInteractHandler, CommandResolver, ICommandResolver>("HotfixGamePlay.World.NPCInteractHandler")
        .Mark(CommandResolverHandler::MarkName, "InteractToNPC");
    assembly
        .Add<StopNPCInteractHandler, CommandResolver, ICommandResolver>("HotfixGamePlay.World.StopNPCInteractHandler")
        .Mark(CommandResolverHandler::MarkName, "StopInteractToNPC");
    assembly.Add<MainMenuResolver, IInputCommandResolver>("HotfixGamePlay.World.MainMenuResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(MainMenuResolver::kKeyCode));
    assembly.Add<OpenKnapsackResolver, IInputCommandResolver>("HotfixGamePlay.World.OpenKnapsackResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(OpenKnapsackResolver::kKeyCode));
    assembly.Add<QuestMenuResolver, IInputCommandResolver>("HotfixGamePlay.World.QuestMenuResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(QuestMenuResolver::kKeyCode));
}

} // namespace HotfixGamePlay::World
