// Building the running program's framework root.
#include "App/LauncherRoot.h"

#include "App/BuiltInAssemblies.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Log/ZarnLogHelper.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/Procedure/ResourceUpdateComponent.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/GameFrameworkLog.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/UI/Debugger/DebuggerOverlay.h"
#include "Platform/UI/UIComponentTypes.h"
#include "Platform/UI/WorldComponentTypes.h"

namespace Main::Runtime {

namespace {

template <typename T> void ensure(Platform::Engine::GameObject& root)
{
    if (!root.GetComponent<T>()) {
        root.AddComponent<T>();
    }
}

} // namespace

std::shared_ptr<Platform::Engine::GameObject> LauncherRoot::Create()
{
    // Installed before the components wake up, so their own lines already go through it.
    if (!std::dynamic_pointer_cast<ZarnLogHelper>(Platform::Framework::GameFrameworkLog::LogHelper())) {
        Platform::Framework::GameFrameworkLog::SetLogHelper(std::make_shared<ZarnLogHelper>());
    }
    // A form name that is no form id is a game message of the launcher's logger.
    HotfixCommon::ConstantUI::SetErrorLog([](const std::string& message) { Logger::Error(message, false); });
    auto root = Platform::Framework::FrameworkRoot::Create();
    // The launcher uses these before the hand-over: its procedures read and update the
    // configuration, module and resource version lists through the last three.
    ensure<MessengerComponent>(*root);
    ensure<CrossPlatformComponent>(*root);
    ensure<LubanConfigComponent>(*root);
    ensure<AssembliesComponent>(*root);
    ensure<Procedure::ResourceUpdateComponent>(*root);
    // The launcher's root form waits, inactive, in the form instance root for the first procedure.
    if (auto ui = Platform::Framework::FrameworkComponents::Get<Platform::Framework::UIComponent>()) {
        try {
            UIInitRootForm::Install(ui->InstanceRoot());
        } catch (const std::exception& e) {
            Logger::Error(std::string("The launcher's root form is not available: ") + e.what(), true);
        }
    }
#if QUORVALE_DEBUG_TOOLS
    HotfixFramework::Runtime::GameEntry::InitCustomDebuggers();
    if (!root->transform()->Find(Platform::UI::DebuggerOverlay::kCanvasName)) {
        Platform::UI::DebuggerOverlay::Create(root);
    }
#endif
    return root;
}

std::shared_ptr<Platform::Engine::GameObject> LauncherRoot::StartEngine()
{
    LoadBuiltInAssemblies();
    Platform::Engine::Engine::Start();
    Platform::Framework::FrameworkRoot::RegisterComponentTypes();
    Platform::UI::UIComponentTypes::Register();
    Platform::UI::WorldComponentTypes::Register();
    return Create();
}

std::vector<std::string> LauncherRoot::ComponentNames(const Platform::Engine::GameObject& root)
{
    std::vector<std::string> names;
    for (const auto& component : root.GetComponents<Platform::Engine::Component>()) {
        const auto& c = *component;
        names.push_back(Platform::Core::DemangledName(typeid(c).name()));
    }
    return names;
}

} // namespace Main::Runtime
