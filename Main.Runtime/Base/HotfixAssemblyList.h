// The list of loaded hot-update assemblies that the launcher hands to the game side; both sides
// share the one list object.
#pragma once

#include "Platform/Core/RefObject.h"
#include "Platform/Core/TypeRegistry.h"

#include <vector>

namespace Main::Runtime {

class HotfixAssemblyList : public Platform::Core::RefObject
{
public:
    std::vector<const Platform::Core::Assembly*> Assemblies;
};

} // namespace Main::Runtime
