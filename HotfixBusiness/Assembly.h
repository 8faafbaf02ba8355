// The registration list of the HotfixBusiness module: its classes in declaration order.
#pragma once

#include "Platform/Core/TypeRegistry.h"

namespace HotfixBusiness {

// The module's assembly, built on first use from Assembly.cpp.
const Platform::Core::Assembly& GetAssembly();

} // namespace HotfixBusiness
