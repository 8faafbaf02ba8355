// The registration list of the HotfixFramework.Runtime module: its classes in declaration order.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixFramework::Runtime {

// The module's assembly, built on first use from Assembly.cpp.
const Platform::Core::Assembly& GetAssembly();

} // namespace HotfixFramework::Runtime
