// Registration file of the HotfixFramework.Runtime module. Every class that is found by name or
// by base type (procedures, commands, fields, forms, components) is listed here, in declaration
// order. The components are also made known to object templates under the same names, since the
// "Customs" template carries them.
#include "HotfixFramework.Runtime/Assembly.h"

#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/RemoteLoadBundleComponent.h"
#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/Camera/GameGraphicComponent.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"
#include "HotfixFramework.Runtime/Download/FileDownloadComponent.h"
#include "HotfixFramework.Runtime/Download/FileDownloadManager.h"
#include "HotfixFramework.Runtime/Sdk/GameAuthComponent.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixFramework.Runtime/Timer/TimerComponent.h"
#include "HotfixFramework.Runtime/UI/ClickEffect.h"
#include "HotfixFramework.Runtime/UI/UIAnimator.h"
#include "HotfixFramework.Runtime/UI/UIButtonSuperExt.h"
#include "HotfixFramework.Runtime/UI/UIClickEffect.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixFramework.Runtime/UI/UIFormsDemo.h"
#include "HotfixFramework.Runtime/UI/Widgets/DropdownOptionSpriteSwap.h"
#include "HotfixFramework.Runtime/UI/Widgets/LinkOpener.h"
#include "HotfixFramework.Runtime/UI/Widgets/RadarMap.h"
#include "HotfixFramework.Runtime/UI/Widgets/SkewedImage.h"
#include "HotfixFramework.Runtime/UI/Widgets/UICircle.h"
#include "HotfixFramework.Runtime/UI/Widgets/UIFixSubViewBase.h"
#include "HotfixFramework.Runtime/UI/Widgets/WaitingText.h"
#include "Main.Runtime/Procedure/StaticOperations.h"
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
    // The publisher services; their settings are the template's properties.
    assembly.Add<LumoLumoService, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.LumoLumoService");
    Platform::Framework::ComponentFactory::Instance().Register<LumoLumoService>(
        "HotfixFramework.Runtime.LumoLumoService", &LumoLumoService::ReadProperties);
    assembly.Add<LumoAdService, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.LumoAdService");
    Platform::Framework::ComponentFactory::Instance().Register<LumoAdService>("HotfixFramework.Runtime.LumoAdService",
                                                                              &LumoAdService::ReadProperties);
    addComponent<GameAuthComponent>(assembly, "HotfixFramework.Runtime.GameAuthComponent");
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
    // File downloads: the component and the behaviour that does its work, on one object.
    assembly.Add<FileDownloadManager, Platform::Engine::Component>("HotfixFramework.Runtime.FileDownloadManager");
    Platform::Framework::ComponentFactory::Instance().Register<FileDownloadManager>(
        "HotfixFramework.Runtime.FileDownloadManager");
    assembly.Add<FileDownloadComponent, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.FileDownloadComponent");
    Platform::Framework::ComponentFactory::Instance().Register<FileDownloadComponent>(
        "HotfixFramework.Runtime.FileDownloadComponent", [](FileDownloadComponent& c, const nlohmann::json& p) {
            using namespace Platform::Framework::TemplateProperties;
            c.SetRetryCount(ReadInt(p, "retryCount", c.RetryCount()));
        });
    assembly.Add<RemoteLoadBundleComponent, Platform::Framework::FrameworkComponent, Platform::Engine::Component>(
        "HotfixFramework.Runtime.RemoteLoadBundleComponent");
    Platform::Framework::ComponentFactory::Instance().Register<RemoteLoadBundleComponent>(
        "HotfixFramework.Runtime.RemoteLoadBundleComponent", [](RemoteLoadBundleComponent& c, const nlohmann::json& p) {
            using namespace Platform::Framework::TemplateProperties;
            c.SetInstanceAutoReleaseInterval(
                ReadFloat(p, "instanceAutoReleaseInterval", c.InstanceAutoReleaseInterval()));
            c.SetInstanceCapacity(ReadInt(p, "instanceCapacity", c.InstanceCapacity()));
            c.SetInstanceExpireTime(ReadFloat(p, "instanceExpireTime", c.InstanceExpireTime()));
            c.SetInstancePriority(ReadInt(p, "instancePriority", c.InstancePriority()));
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
    // The forms' animation controller and the custom-drawn widgets that templates carry.
    assembly.Add<UIAnimator, Platform::Engine::Component>("HotfixFramework.Runtime.UIAnimator");
    Platform::Framework::ComponentFactory::Instance().Register<UIAnimator>("HotfixFramework.Runtime.UIAnimator",
                                                                           &UIAnimator::ReadProperties);
    assembly.Add<UICircle, Platform::UI::Graphic, Platform::Engine::Component>("HotfixFramework.Runtime.UICircle");
    Platform::Framework::ComponentFactory::Instance().Register<UICircle>(
        "HotfixFramework.Runtime.UICircle", [](UICircle& c, const nlohmann::json& p) {
            namespace P = Platform::Framework::TemplateProperties;
            if (p.is_object() && p.contains("color")) {
                if (auto colour = Platform::Engine::Color::Parse(P::ReadString(p, "color", ""))) {
                    c.SetColor(*colour);
                } else {
                    throw Platform::Framework::TemplateError("property 'color' is not a colour");
                }
            }
            c.fillAmount = P::ReadFloat(p, "fillAmount", c.fillAmount);
            c.fill = P::ReadBool(p, "fill", c.fill);
            c.thickness = P::ReadInt(p, "thickness", c.thickness);
            c.segments = P::ReadInt(p, "segments", c.segments);
            c.SetRaycastTarget(P::ReadBool(p, "raycastTarget", false));
        });
    auto readFloats = [](const nlohmann::json& p, const char* key, std::vector<float>& out) {
        if (!p.is_object() || !p.contains(key)) {
            return;
        }
        if (!p[key].is_array()) {
            throw Platform::Framework::TemplateError(std::string("property '") + key + "' must be a list of numbers");
        }
        out.clear();
        for (const auto& v : p[key]) {
            if (!v.is_number()) {
                throw Platform::Framework::TemplateError(std::string("property '") + key +
                                                         "' must be a list of numbers");
            }
            out.push_back(v.get<float>());
        }
    };
    auto readColour = [](Platform::UI::Graphic& g, const nlohmann::json& p) {
        namespace P = Platform::Framework::TemplateProperties;
        if (p.is_object() && p.contains("color")) {
            auto colour = Platform::Engine::Color::Parse(P::ReadString(p, "color", ""));
            if (!colour) {
                throw Platform::Framework::TemplateError("property 'color' is not a colour");
            }
            g.SetColor(*colour);
        }
    };
    assembly.Add<SkewedImage, Platform::UI::Image, Platform::UI::Graphic, Platform::Engine::Component>(
        "HotfixFramework.Runtime.SkewedImage");
    Platform::Framework::ComponentFactory::Instance().Register<SkewedImage>(
        "HotfixFramework.Runtime.SkewedImage", [readFloats, readColour](SkewedImage& s, const nlohmann::json& p) {
            readColour(s, p);
            std::vector<float> v;
            readFloats(p, "skew", v);
            if (v.size() == 8) {
                s.SetSkew({{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}, {v[6], v[7]}});
            } else if (!v.empty()) {
                throw Platform::Framework::TemplateError("property 'skew' needs eight numbers (four corner offsets)");
            }
        });
    assembly.Add<RadarMap, Platform::UI::Image, Platform::UI::Graphic, Platform::Engine::Component>(
        "HotfixFramework.Runtime.RadarMap");
    Platform::Framework::ComponentFactory::Instance().Register<RadarMap>(
        "HotfixFramework.Runtime.RadarMap", [readFloats, readColour](RadarMap& r, const nlohmann::json& p) {
            namespace P = Platform::Framework::TemplateProperties;
            readColour(r, p);
            r.SideCount = P::ReadInt(p, "SideCount", r.SideCount);
            r.MinDistance = P::ReadFloat(p, "MinDistance", r.MinDistance);
            r.InitialRadian = P::ReadFloat(p, "InitialRadian", r.InitialRadian);
            readFloats(p, "EachPercent", r.EachPercent);
        });
    assembly.Add<WaitingText, Platform::Engine::Component>("HotfixFramework.Runtime.WaitingText");
    Platform::Framework::ComponentFactory::Instance().Register<WaitingText>("HotfixFramework.Runtime.WaitingText");
    assembly.Add<LinkOpener, Platform::Engine::Component>("HotfixFramework.Runtime.LinkOpener");
    Platform::Framework::ComponentFactory::Instance().Register<LinkOpener>("HotfixFramework.Runtime.LinkOpener");
    assembly.Add<DropdownOptionSpriteSwap, Platform::Engine::Component>(
        "HotfixFramework.Runtime.DropdownOptionSpriteSwap");
    Platform::Framework::ComponentFactory::Instance().Register<DropdownOptionSpriteSwap>(
        "HotfixFramework.Runtime.DropdownOptionSpriteSwap");
    assembly.Add<UIFixSubViewBase, Platform::Engine::Component>("HotfixFramework.Runtime.UIFixSubViewBase");
    Platform::Framework::ComponentFactory::Instance().Register<UIFixSubViewBase>(
        "HotfixFramework.Runtime.UIFixSubViewBase");
    assembly.Add<UIScrollViewItemBase, Platform::Engine::Component>("HotfixFramework.Runtime.UIScrollViewItemBase");
    Platform::Framework::ComponentFactory::Instance().Register<UIScrollViewItemBase>(
        "HotfixFramework.Runtime.UIScrollViewItemBase");
    // The touch-following effect and its form.
    assembly.Add<ClickEffect, Platform::Engine::Component>("HotfixFramework.Runtime.ClickEffect");
    Platform::Framework::ComponentFactory::Instance().Register<ClickEffect>("HotfixFramework.Runtime.ClickEffect");
    assembly.Add<UIClickEffect, UIFixBaseForm, Main::Runtime::UIBaseForm, Platform::Framework::UIFormLogic,
                 Platform::Engine::Component>("HotfixFramework.Runtime.UIClickEffect");
    Platform::Framework::ComponentFactory::Instance().Register<UIClickEffect>("HotfixFramework.Runtime.UIClickEffect");
    // The forms demonstration template's behaviour.
    assembly.Add<UIFormsDemo, Platform::Engine::Component>("HotfixFramework.Runtime.UIFormsDemo");
    Platform::Framework::ComponentFactory::Instance().Register<UIFormsDemo>("HotfixFramework.Runtime.UIFormsDemo");
    // The static entry the launcher's assembly loading finds by name and invokes.
    assembly.Add<AppMain>("HotfixFramework.Runtime.AppMain");
    Main::Runtime::Procedure::StaticOperations::Register("HotfixFramework.Runtime.AppMain", "Entrance",
                                                         &AppMain::Entrance);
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
