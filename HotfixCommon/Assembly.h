// The registration list of the HotfixCommon module: its classes in declaration order.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixCommon {

// The module's assembly, built on first use from Assembly.cpp.
const Platform::Core::Assembly& GetAssembly();

} // namespace HotfixCommon
