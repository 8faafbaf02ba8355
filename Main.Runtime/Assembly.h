// The registration list of the Main.Runtime module: its classes in declaration order.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace Main::Runtime {

// The module's assembly, built on first use from Assembly.cpp.
const Platform::Core::Assembly& GetAssembly();

} // namespace Main::Runtime
