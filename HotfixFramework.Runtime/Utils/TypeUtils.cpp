// Type look-ups over the registry.
#include "HotfixFramework.Runtime/Utils/TypeUtils.h"

namespace HotfixFramework::Runtime {

std::vector<std::string> TypeUtils::GetRuntimeTypeNames(std::type_index typeBase,
                                                        const std::vector<const Platform::Core::Assembly*>& assemblys)
{
    std::vector<std::string> names = GetTypeNames(typeBase, std::vector<std::string>{"Main.Runtime"});
    for (auto& name : GetTypeNames(typeBase, assemblys)) {
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> TypeUtils::GetTypeNames(std::type_index typeBase,
                                                 const std::vector<std::string>& assemblyNames)
{
    std::vector<const Platform::Core::Assembly*> assemblies;
    for (const auto& name : assemblyNames) {
        if (const auto* assembly = Platform::Core::TypeRegistry::Instance().FindAssembly(name)) {
            assemblies.push_back(assembly);
        }
    }
    return GetTypeNames(typeBase, assemblies);
}

std::vector<std::string> TypeUtils::GetTypeNames(std::type_index typeBase,
                                                 const std::vector<const Platform::Core::Assembly*>& assemblys)
{
    std::vector<std::string> names;
    for (const auto* assembly : assemblys) {
        if (assembly == nullptr) {
            continue;
        }
        for (const auto& type : assembly->Types()) {
            if (!type->IsAbstract() && type->IsAssignableTo(typeBase)) {
                names.push_back(type->FullName());
            }
        }
    }
    return names;
}

} // namespace HotfixFramework::Runtime
