// Finding the concrete classes of a base type in the loaded modules (the procedure list is built
// this way), over the type registry.
#pragma once

#include "Platform/Core/TypeRegistry.h"

#include <string>
#include <typeindex>
#include <vector>

namespace HotfixFramework::Runtime {

class TypeUtils
{
public:
    // The concrete classes assignable to `typeBase` in the loaded module "Main.Runtime", then in
    // each of `assemblys` in order, each module in declaration order. A module in both places is
    // listed twice.
    static std::vector<std::string> GetRuntimeTypeNames(std::type_index typeBase,
                                                        const std::vector<const Platform::Core::Assembly*>& assemblys);
    // The same for modules given by name; a name that is not loaded is skipped.
    static std::vector<std::string> GetTypeNames(std::type_index typeBase,
                                                 const std::vector<std::string>& assemblyNames);
    static std::vector<std::string> GetTypeNames(std::type_index typeBase,
                                                 const std::vector<const Platform::Core::Assembly*>& assemblys);
};

} // namespace HotfixFramework::Runtime
