// The registration list of the HotfixGamePlay module: its classes in declaration order.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay {

// The module's assembly, built on first use from Assembly.cpp.
const Platform::Core::Assembly& GetAssembly();

} // namespace HotfixGamePlay
