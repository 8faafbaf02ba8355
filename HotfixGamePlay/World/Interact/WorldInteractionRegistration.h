// The world scene's interaction commands and key shortcuts in the module's registration list.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::World {

void RegisterWorldInteraction(Platform::Core::Assembly& assembly);

} // namespace HotfixGamePlay::World
