// The framework's own helper classes, found by their full names when a component makes its
// helpers (the loaded assemblies are searched first, so a module can name its own).
#include "Platform/Framework/Entity/EntityHelperBase.h"
#include "Platform/Framework/UI/DefaultUIFormHelper.h"
#include "Platform/Framework/UI/FrameworkHelper.h"
#include "Platform/Framework/UI/UIGroupHelperBase.h"

namespace Platform::Framework {

namespace {

void registerTypes(Platform::Core::Assembly& assembly)
{
    assembly.Add<DefaultUIFormHelper, UIFormHelperBase, HelperBase>(DefaultUIFormHelper::kTypeName);
    assembly.Add<DefaultUIGroupHelper, UIGroupHelperBase, HelperBase>(DefaultUIGroupHelper::kTypeName);
    assembly.Add<DefaultEntityHelper, EntityHelperBase, HelperBase>(DefaultEntityHelper::kTypeName);
    assembly.Add<DefaultEntityGroupHelper, EntityGroupHelperBase, HelperBase>(DefaultEntityGroupHelper::kTypeName);
}

} // namespace

const Platform::Core::Assembly& FrameworkHelperAssembly()
{
    static Platform::Core::Assembly assembly("Platform.Framework");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace Platform::Framework
