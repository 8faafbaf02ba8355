// The one way a registration file lists a command or an expression field: the class under its full
// name, with its bases and the mark that carries its registered name.
//   AddCommand<DelayCommand>(assembly, "HotfixGamePlay.Commands.DelayCommand", "DelaySeconds");
//   AddCommand<ReceiveItemCommand, ItemCommandResolver>(assembly, "...ReceiveItemCommand", "ReceiveItem");
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Expression/ICommandResolver.h"
#include "HotfixGamePlay/Expression/IFieldResolver.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Expression {

// `Bases` are the class's own bases between it and CommandResolver, nearest first.
template <typename T, typename... Bases>
void AddCommand(Platform::Core::Assembly& assembly, const char* fullName, const char* commandName)
{
    assembly.Add<T, Bases..., CommandResolver, ICommandResolver>(fullName).Mark(CommandResolverHandler::MarkName,
                                                                                commandName);
}

// `Bases` are the class's own bases between it and FieldResolver, nearest first.
template <typename T, typename... Bases>
void AddField(Platform::Core::Assembly& assembly, const char* fullName, const char* fieldName)
{
    assembly.Add<T, Bases..., FieldResolver, IFieldResolver>(fullName).Mark(FieldResolverHandler::MarkName, fieldName);
}

} // namespace HotfixGamePlay::Expression
