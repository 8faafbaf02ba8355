// Registers the recruit, shop and industry commands and the team, city, accounting and settings
// menus with the module's assembly.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Commands {

void RegisterMenuCommands(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::Commands
