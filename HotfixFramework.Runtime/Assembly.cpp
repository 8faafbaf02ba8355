// Registration file of the HotfixFramework.Runtime module. Every class that is found by name or
// by base type (procedures, commands, fields, forms, components) is listed here, in declaration
// order. The components are also made known to object templates under the same names, since the
// "Customs" template carries them.
#include "HotfixFramework.Runtime/Assembly.h"

#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/Camera/GameGraphicComponent.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"
#include "HotfixFramework.Runtime/Timer/TimerComponent.h"
#include "HotfixFramework.Runtime/UI/UIButtonSuperExt.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixFramework.Runtime/UI/UIFormsDemo.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixFramework::Runtime {

namespace {

template <typename T> void addComponent(Platform::Core::Assembly& assembly, const char* fullName)
{
    assembly.Add<T, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(fullName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName);
}

void registerTypes(Platform::Core::Assembly& assembly)
{
    addComponent<TimerComponent>(assembly, "HotfixFramework.Runtime.TimerComponent");
    addComponent<MainThreadDispatcherComponent>(assembly, "HotfixFramework.Runtime.MainThreadDispatcherComponent");
    addComponent<ConfigComponent>(assembly, "HotfixFramework.Runtime.ConfigComponent");
    addComponent<CameraComponent>(assembly, "HotfixFramework.Runtime.CameraComponent");
    addComponent<GameGraphicComponent>(assembly, "HotfixFramework.Runtime.GameGraphicComponent");
    addComponent<DeviceInfoComponent>(assembly, "HotfixFramework.Runtime.DeviceInfoComponent");
    // The asset services: the hosting template may set their pool and cache settings.
    assembly.Add<AssetObjectComponent, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.AssetObjectComponent");
    Platform::Framework::ComponentFactory::Instance().Register<AssetObjectComponent>(
        "HotfixFramework.Runtime.AssetObjectComponent", [](AssetObjectComponent& c, const nlohmann::json& p) {
            using namespace Platform::Framework::TemplateProperties;
            c.SetInstanceAutoReleaseInterval(
                ReadFloat(p, "instanceAutoReleaseInterval", c.InstanceAutoReleaseInterval()));
            c.SetInstanceCapacity(ReadInt(p, "instanceCapacity", c.InstanceCapacity()));
            c.SetInstanceExpireTime(ReadFloat(p, "instanceExpireTime", c.InstanceExpireTime()));
            c.SetInstancePriority(ReadInt(p, "instancePriority", c.InstancePriority()));
        });
    assembly.Add<TextureSetComponent, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.TextureSetComponent");
    Platform::Framework::ComponentFactory::Instance().Register<TextureSetComponent>(
        "HotfixFramework.Runtime.TextureSetComponent", [](TextureSetComponent& c, const nlohmann::json& p) {
            using namespace Platform::Framework::TemplateProperties;
            c.SetCheckCanReleaseInterval(ReadFloat(p, "checkCanReleaseInterval", c.CheckCanReleaseInterval()));
            c.SetAutoReleaseInterval(ReadFloat(p, "autoReleaseInterval", c.AutoReleaseInterval()));
            c.SetFileSystemMaxFileLength(ReadInt(p, "fileSystemMaxFileLength", c.FileSystemMaxFileLength()));
            c.SetInitBufferLength(ReadInt(p, "initBufferLength", c.InitBufferLength()));
            c.SetMaxImageBytes(ReadInt(p, "maxImageBytes", static_cast<int>(c.MaxImageBytes())));
        });
    assembly.Add<SpriteCollectionComponent, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.SpriteCollectionComponent");
    Platform::Framework::ComponentFactory::Instance().Register<SpriteCollectionComponent>(
        "HotfixFramework.Runtime.SpriteCollectionComponent", [](SpriteCollectionComponent& c, const nlohmann::json& p) {
            using namespace Platform::Framework::TemplateProperties;
            c.SetCheckCanReleaseInterval(ReadFloat(p, "checkCanReleaseInterval", c.CheckCanReleaseInterval()));
            c.SetAutoReleaseInterval(ReadFloat(p, "autoReleaseInterval", c.AutoReleaseInterval()));
        });
    // Form logic and widgets that form templates carry. The plain fixed form is the logic of the
    // layouts whose form classes are still to come.
    assembly
        .Add<UIFixBaseForm, Main::Runtime::UIBaseForm, Platform::Framework::UIFormLogic, Platform::Engine::Component>(
            "HotfixFramework.Runtime.UIFixBaseForm");
    Platform::Framework::ComponentFactory::Instance().Register<UIFixBaseForm>("HotfixFramework.Runtime.UIFixBaseForm");
    assembly.Add<UIButtonSuperExt, Main::Runtime::UIButtonSuper, Platform::Engine::Component>(
        "HotfixFramework.Runtime.UIButtonSuperExt");
    Platform::Framework::ComponentFactory::Instance().Register<UIButtonSuperExt>(
        "HotfixFramework.Runtime.UIButtonSuperExt",
        [](UIButtonSuperExt& b, const nlohmann::json& p) { Main::Runtime::UIButtonSuper::ReadProperties(b, p); });
    Main::Runtime::ComponentAutoBindTool::RegisterKind<UIButtonSuperExt>("HotfixFramework.Runtime.UIButtonSuperExt");
    Main::Runtime::ComponentAutoBindTool::RegisterKind<UIFixBaseForm>("HotfixFramework.Runtime.UIFixBaseForm");
    // The forms demonstration template's behaviour.
    assembly.Add<UIFormsDemo, Platform::Engine::Component>("HotfixFramework.Runtime.UIFormsDemo");
    Platform::Framework::ComponentFactory::Instance().Register<UIFormsDemo>("HotfixFramework.Runtime.UIFormsDemo");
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
