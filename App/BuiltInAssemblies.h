// The modules built into the executable, in load order: the launcher's own, then the hot-update
// side's. Loading them into the type registry is what "loading the game's assemblies" means here.
#pragma once

#include "Platform/Core/TypeRegistry.h"

#include <vector>

namespace Main::Runtime {

// Main.Runtime first, then HotfixFramework.Runtime, HotfixCommon, HotfixBusiness, HotfixGamePlay.
std::vector<const Platform::Core::Assembly*> BuiltInAssemblies();

// Loads every built-in assembly into the process-wide type registry (once each).
void LoadBuiltInAssemblies();

} // namespace Main::Runtime
