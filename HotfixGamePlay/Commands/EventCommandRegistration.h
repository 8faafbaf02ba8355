// Registers the event, choice, property, place, talk, world-scene and quest commands with the
// module's assembly.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Commands {

void RegisterEventCommands(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::Commands
