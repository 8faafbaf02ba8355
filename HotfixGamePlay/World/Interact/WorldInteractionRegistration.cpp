// The interaction commands (by command name) and the key shortcuts (by key code).
#include "HotfixGamePlay/World/Interact/WorldInteractionRegistration.h"

#include "HotfixGamePlay/Expression/CommandRegistration.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/World/Interact/InteractCommands.h"
#include "HotfixGamePlay/World/Interact/ShortcutResolvers.h"

#include <string>

namespace HotfixGamePlay::World {

// Adds the world scene's interaction commands and key shortcuts to the assembly it is given, each
// under its full type name plus the command name or key code it answers to.
void RegisterWorldInteraction(Platform::Core::Assembly& assembly)
{
    using Expression::AddCommand;
    using Expression::IInputCommandResolver;
    using Expression::InputCommandResolverHandler;
    AddCommand<MapGateHandler>(assembly, "HotfixGamePlay.World.MapGateHandler", "InteractToGate");
    AddCommand<NPCInteractHandler>(assembly, "HotfixGamePlay.World.NPCInteractHandler", "InteractToNPC");
    AddCommand<StopNPCInteractHandler>(assembly, "HotfixGamePlay.World.StopNPCInteractHandler", "StopInteractToNPC");
    // The key code is stored as decimal text, so 27 becomes "27". It is read from the resolver's
    // own constant, so a changed kKeyCode changes the binding here too, and two resolvers with the
    // same constant would carry the same mark.
    assembly.Add<MainMenuResolver, IInputCommandResolver>("HotfixGamePlay.World.MainMenuResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(MainMenuResolver::kKeyCode));
    assembly.Add<OpenKnapsackResolver, IInputCommandResolver>("HotfixGamePlay.World.OpenKnapsackResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(OpenKnapsackResolver::kKeyCode));
    assembly.Add<QuestMenuResolver, IInputCommandResolver>("HotfixGamePlay.World.QuestMenuResolver")
        .Mark(InputCommandResolverHandler::MarkName, std::to_string(QuestMenuResolver::kKeyCode));
}

} // namespace HotfixGamePlay::World
