// The components of what lives on the world map (characters, animals, projectiles, loot, effects,
// the message registry) as the module's registration list and object templates name them, with
// the template properties each reads.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::World {

void RegisterWorldActorComponents(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::World
