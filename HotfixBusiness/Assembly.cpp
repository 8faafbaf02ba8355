// Registration file of the HotfixBusiness module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "HotfixBusiness/Assembly.h"

namespace HotfixBusiness {

namespace {

void registerTypes(Platform::Core::Assembly& assembly)
{
    (void)assembly;
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("HotfixBusiness");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace HotfixBusiness
