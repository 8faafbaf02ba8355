// Registration file of the HotfixFramework.Runtime module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixFramework.Runtime/Assembly.h"

namespace HotfixFramework::Runtime {

namespace {

void registerTypes(Platform::Core::Assembly& assembly)
{
    (void)assembly;
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixFramework.Runtime");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixFramework::Runtime
