// Registration file of the HotfixCommon module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixCommon/Assembly.h"

namespace HotfixCommon {

namespace {

void registerTypes(Platform::Core::Assembly& assembly)
{
    (void)assembly;
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixCommon");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixCommon
