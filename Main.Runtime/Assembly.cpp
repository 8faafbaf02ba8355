// Registration file of the Main.Runtime module. Every class that is found by name or by base type
// (procedures, commands, fields, forms, components) is listed here, in declaration order.
#include "Main.Runtime/Assembly.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Log/ZarnLocalizationHelper.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/Procedure/ProcedureCheckVersion.h"
#include "Main.Runtime/Procedure/ProcedureLauncher.h"
#include "Main.Runtime/Procedure/ProcedureLoadAssembly.h"
#include "Main.Runtime/Procedure/ProcedureUpdateResources.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/UI/AutoBindTest.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/MultiImageTargetGraphics.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Main.Runtime/UI/UIDialogForm.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Main.Runtime/UI/UILoadingForm.h"
#include "Main.Runtime/UI/ZarnUIFormHelper.h"
#include "Main.Runtime/UI/ZarnUIGroupHelper.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Controls/Toggle.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

#include <stdexcept>

namespace Main::Runtime {

namespace {

using nlohmann::json;
namespace P = Platform::Framework::TemplateProperties;

// The component kinds a form template's bind list may name.
void registerBindKinds()
{
    using Tool = ComponentAutoBindTool;
    Tool::RegisterKind<Platform::Engine::RectTransform>("Platform.Engine.RectTransform");
    Tool::RegisterKind<Platform::UI::Canvas>("Platform.UI.Canvas");
    Tool::RegisterKind<Platform::UI::CanvasGroup>("Platform.UI.CanvasGroup");
    Tool::RegisterKind<Platform::UI::Image>("Platform.UI.Image");
    Tool::RegisterKind<Platform::UI::RawImage>("Platform.UI.RawImage");
    Tool::RegisterKind<Platform::UI::Text>("Platform.UI.Text");
    Tool::RegisterKind<Platform::UI::Button>("Platform.UI.Button");
    Tool::RegisterKind<Platform::UI::Toggle>("Platform.UI.Toggle");
    Tool::RegisterKind<Platform::UI::Slider>("Platform.UI.Slider");
    Tool::RegisterKind<Platform::UI::InputField>("Platform.UI.InputField");
    Tool::RegisterKind<Platform::UI::Dropdown>("Platform.UI.Dropdown");
    Tool::RegisterKind<Platform::UI::ScrollRect>("Platform.UI.ScrollRect");
    Tool::RegisterKind<Platform::UI::LoopListView>("Platform.UI.LoopListView");
    Tool::RegisterKind<UIButtonSuper>("Main.Runtime.UIButtonSuper");
    Tool::RegisterKind<UIBaseForm>("Main.Runtime.UIBaseForm");
}

template <typename T>
void addBehaviour(Platform::Core::Assembly& assembly, const char* fullName,
                  std::function<void(T&, const json&)> reader = nullptr)
{
    assembly.Add<T, Platform::Engine::Component>(fullName);
    Platform::Framework::ComponentFactory::Instance().Register<T>(fullName, std::move(reader));
}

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
    assembly.Add<AssembliesComponent, FrameworkComponent, Component>("Main.Runtime.AssembliesComponent");
    assembly.Add<Procedure::ResourceUpdateComponent, FrameworkComponent, Component>(
        "Main.Runtime.Procedure.ResourceUpdateComponent");
    assembly.Add<GameEntryMain, Component>("Main.Runtime.GameEntryMain");
    // The launcher's procedures, in the order of their road.
    using LauncherProcedure = Procedure::ProcedureBase;
    using FrameworkProcedure = Platform::Framework::ProcedureBase;
    assembly.Add<Procedure::ProcedureLauncher, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureLauncher");
    assembly.Add<Procedure::ProcedureSplash, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureSplash");
    assembly.Add<Procedure::ProcedureInitResources, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureInitResources");
    assembly.Add<Procedure::ProcedureCheckVersion, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureCheckVersion");
    assembly.Add<Procedure::ProcedureUpdateResources, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureUpdateResources");
    assembly.Add<Procedure::ProcedureLoadAssembly, LauncherProcedure, FrameworkProcedure>(
        "Main.Runtime.Procedure.ProcedureLoadAssembly");
    // The UI form helper the hand-over installs by name.
    assembly.Add<ZarnUIFormHelper, Platform::Framework::UIFormHelperBase, Platform::Framework::HelperBase>(
        ZarnUIFormHelper::kTypeName);
    // The group helper the launcher's AddUIGroup makes by name.
    assembly.Add<ZarnUIGroupHelper, Platform::Framework::UIGroupHelperBase, Platform::Framework::HelperBase>(
        ZarnUIGroupHelper::kTypeName);
    // Behaviours that form templates carry.
    addBehaviour<ComponentAutoBindTool>(assembly, "Main.Runtime.ComponentAutoBindTool",
                                        &ComponentAutoBindTool::ReadProperties);
    addBehaviour<UIButtonSuper>(assembly, "Main.Runtime.UIButtonSuper", &UIButtonSuper::ReadProperties);
    addBehaviour<MultiImageTargetGraphics>(
        assembly, "Main.Runtime.MultiImageTargetGraphics", [](MultiImageTargetGraphics& m, const json& p) {
            if (!p.is_object() || !p.contains("targetGraphics")) {
                return;
            }
            if (!p["targetGraphics"].is_array()) {
                throw Platform::Framework::TemplateError("property 'targetGraphics' must be a list of object paths");
            }
            std::vector<std::string> paths;
            for (const auto& e : p["targetGraphics"]) {
                if (!e.is_string()) {
                    throw Platform::Framework::TemplateError(
                        "property 'targetGraphics' must be a list of object paths");
                }
                paths.push_back(e.get<std::string>());
            }
            m.SetTargetGraphicPaths(std::move(paths));
        });
    addBehaviour<AutoBindTest>(assembly, "Main.Runtime.AutoBindTest");
    // The launcher's root form and its two views (shown by activation, not by the form manager).
    assembly.Add<UIInitRootForm, UIBaseForm, Platform::Framework::UIFormLogic, Component>(
        "Main.Runtime.UIInitRootForm");
    Platform::Framework::ComponentFactory::Instance().Register<UIInitRootForm>("Main.Runtime.UIInitRootForm");
    assembly.Add<UILoadingForm, UIBaseForm, Platform::Framework::UIFormLogic, Component>("Main.Runtime.UILoadingForm");
    Platform::Framework::ComponentFactory::Instance().Register<UILoadingForm>("Main.Runtime.UILoadingForm");
    assembly.Add<UI::UIDialogForm, UIBaseForm, Platform::Framework::UIFormLogic, Component>(
        "Main.Runtime.UI.UIDialogForm");
    Platform::Framework::ComponentFactory::Instance().Register<UI::UIDialogForm>("Main.Runtime.UI.UIDialogForm");
    addBehaviour<DontDestoryGameObject>(assembly, "Main.Runtime.DontDestoryGameObject");
    registerBindKinds();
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
