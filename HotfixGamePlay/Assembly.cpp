// Registration file of the HotfixGamePlay module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixGamePlay/Assembly.h"

#include "HotfixGamePlay/Commands/DelayCommand.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolAutoRelease.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixGamePlay {

namespace {

using Expression::CommandResolver;
using Expression::CommandResolverHandler;
using Expression::ICommandResolver;

void registerTypes(Platform::Core::Assembly& assembly)
{
    // Commands: each with its registered command name as the CommandResolverHandler mark.
    assembly.Add<Commands::DelayCommand, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.DelayCommand")
        .Mark(CommandResolverHandler::MarkName, "DelaySeconds");
    // Components.
    assembly.Add<Utils::SimplePoolAutoRelease, Platform::Engine::Component>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
    // Object templates name their components by the same full names.
    Platform::Framework::ComponentFactory::Instance().Register<Utils::SimplePoolAutoRelease>(
        "HotfixGamePlay.Utils.SimplePoolAutoRelease");
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixGamePlay");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixGamePlay
