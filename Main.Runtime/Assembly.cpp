// Registration file of the Main.Runtime module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "Main.Runtime/Assembly.h"

#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Log/ZarnLocalizationHelper.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/ZarnUIFormHelper.h"

namespace Main::Runtime {

namespace {

void registerTypes(Platform::Core::Assembly& assembly)
{
    using Platform::Engine::Component;
    using Platform::Framework::FrameworkComponent;
    // The framework picks its helpers by class name.
    assembly.Add<ZarnLogHelper>("Main.Runtime.ZarnLogHelper");
    assembly.Add<ZarnLocalizationHelper, Platform::Framework::ILocalizationHelper>(
        "Main.Runtime.ZarnLocalizationHelper");
    // Framework components of the launcher.
    assembly.Add<MessengerComponent, FrameworkComponent, Component>("Main.Runtime.MessengerComponent");
    assembly.Add<CrossPlatformComponent, FrameworkComponent, Component>("Main.Runtime.CrossPlatformComponent");
    assembly.Add<LubanConfigComponent, FrameworkComponent, Component>("Main.Runtime.LubanConfigComponent");
    assembly.Add<GameEntryMain, Component>("Main.Runtime.GameEntryMain");
    // The UI form helper the hand-over installs by name.
    assembly.Add<ZarnUIFormHelper, Platform::Framework::UIFormHelperBase, Platform::Framework::HelperBase>(
        ZarnUIFormHelper::kTypeName);
}

} // namespace

const Platform::Core::Assembly& GetAssembly()
{
    static Platform::Core::Assembly assembly("Main.Runtime");
    static const bool registered = (registerTypes(assembly), true);
    (void)registered;
    return assembly;
}

} // namespace Main::Runtime
