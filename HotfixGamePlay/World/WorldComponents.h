// The world scene's components as the module's registration list and object templates name them
// ("HotfixGamePlay.World.WorldMapController", ...), with the template properties each reads.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::World {

// Lists the components in `assembly` and registers their template readers.
void RegisterWorldComponents(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::World
