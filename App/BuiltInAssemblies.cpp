// The built-in assembly list.
#include "App/BuiltInAssemblies.h"

#include "HotfixBusiness/Assembly.h"
#include "HotfixCommon/Assembly.h"
#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixGamePlay/Assembly.h"
#include "Main.Runtime/Assembly.h"

namespace Main::Runtime {

// Lists the modules' assemblies by address and passes each to the type registry in that same
// order. The vector holds plain pointers to what each GetAssembly returns by reference, so whoever
// takes the list owns nothing in it.
std::vector<const Platform::Core::Assembly*> BuiltInAssemblies()
{
    return {
        &Main::Runtime::GetAssembly(),
        &HotfixFramework::Runtime::GetAssembly(),
        &HotfixCommon::GetAssembly(),
        &HotfixBusiness::GetAssembly(),
        &HotfixGamePlay::GetAssembly(),
    };
}

void LoadBuiltInAssemblies()
{
    auto& registry = Platform::Core::TypeRegistry::Instance();
    for (const auto* assembly : BuiltInAssemblies()) {
        registry.Load(*assembly);
    }
}

} // namespace Main::Runtime
