// The hand-over from the launcher and the game side's cached accessors.
#include "HotfixFramework.Runtime/Base/GameEntry.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/RemoteLoadBundleComponent.h"
#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"
#include "HotfixFramework.Runtime/Asset/TextureSetComponent.h"
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"
#include "HotfixFramework.Runtime/Debugger/ZarnDebuggerWindows.h"
#include "HotfixFramework.Runtime/Dispatcher/MainThreadDispatcherComponent.h"
#include "HotfixFramework.Runtime/Download/FileDownloadComponent.h"
#include "HotfixFramework.Runtime/Sdk/LumoAdService.h"
#include "HotfixFramework.Runtime/Sdk/LumoLumoService.h"
#include "HotfixFramework.Runtime/Timer/TimerComponent.h"
#include "HotfixFramework.Runtime/Utils/TypeUtils.h"
#include "Main.Runtime/Base/ComponentCache.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/DataNodeComponent.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/LocalizationComponent.h"
#include "Platform/Framework/Component/ObjectPoolComponent.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/FileSystem/FileSystemComponent.h"
#include "Platform/Framework/Fsm/FsmComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

#include <algorithm>

namespace HotfixFramework::Runtime {

using Main::Runtime::ComponentCache;
using Main::Runtime::Procedure::ProcedureBase;

std::shared_ptr<Main::Runtime::HotfixAssemblyList> GameEntry::m_HotfixAssemblys =
    std::make_shared<Main::Runtime::HotfixAssemblyList>();
std::shared_ptr<Platform::Framework::UIFormHelperBase> GameEntry::m_CustomUIFormHelper;

void GameEntry::Entrance(const Platform::Core::ObjectList& objects)
{
    // An empty array is treated as no list rather than read past its end.
    m_HotfixAssemblys = objects.empty() ? nullptr : objects.front().As<Main::Runtime::HotfixAssemblyList>();
    LoadCustomComponent();
}

std::shared_ptr<Main::Runtime::HotfixAssemblyList> GameEntry::GetHotfixAssemblys()
{
    if (!m_HotfixAssemblys || m_HotfixAssemblys->Assemblies.empty()) {
        return nullptr;
    }
    return m_HotfixAssemblys;
}

void GameEntry::AddHotfixAssemblys(const Platform::Core::Assembly* hotFixAssembly)
{
    if (!m_HotfixAssemblys) {
        m_HotfixAssemblys = std::make_shared<Main::Runtime::HotfixAssemblyList>();
    }
    auto& list = m_HotfixAssemblys->Assemblies;
    if (std::find(list.begin(), list.end(), hotFixAssembly) == list.end()) {
        list.push_back(hotFixAssembly);
    }
}

std::optional<std::vector<std::shared_ptr<ProcedureBase>>> GameEntry::GetProcedures()
{
    auto assemblies = GetHotfixAssemblys();
    if (!assemblies) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<ProcedureBase>> procedures;
    for (const auto& name : TypeUtils::GetRuntimeTypeNames(typeid(ProcedureBase), assemblies->Assemblies)) {
        const auto* type = Platform::Core::TypeRegistry::Instance().FindType(name);
        if (auto procedure = type ? type->CreateAs<ProcedureBase>() : nullptr) {
            procedures.push_back(std::move(procedure));
        }
    }
    return procedures;
}

std::shared_ptr<ProcedureBase> GameEntry::GetProcedureByName(const std::string& procedureName)
{
    auto assemblies = GetHotfixAssemblys();
    if (procedureName.empty() || !assemblies) {
        return nullptr;
    }
    for (const auto& name : TypeUtils::GetRuntimeTypeNames(typeid(ProcedureBase), assemblies->Assemblies)) {
        if (name == procedureName) {
            const auto* type = Platform::Core::TypeRegistry::Instance().FindType(name);
            return type ? type->CreateAs<ProcedureBase>() : nullptr;
        }
    }
    return nullptr;
}

bool GameEntry::ResetProcedure(const std::string& procedureName)
{
    auto procedureComponent = Procedure();
    if (!procedureComponent) {
        Main::Runtime::Logger::Error("ResetProcedure(" + procedureName + "): no procedure component", true);
        return false;
    }
    auto procedures = GetProcedures();
    auto entry = GetProcedureByName(procedureName);
    if (!procedures || !entry) {
        // Checked before anything is destroyed: the running machine stays as it is.
        Main::Runtime::Logger::Error("ResetProcedure: no procedure class named '" + procedureName +
                                         "' in the loaded assemblies; the procedure machine is kept",
                                     true);
        return false;
    }
    // The old machine goes first (its procedures leave), then the new one is built.
    if (auto fsm = Fsm()) {
        fsm->DestroyProcedureFsm();
    }
    auto& manager = procedureComponent->Manager();
    std::vector<std::shared_ptr<Platform::Framework::ProcedureBase>> list(procedures->begin(), procedures->end());
    manager.Initialize(std::move(list));
    manager.StartProcedure(std::type_index(typeid(*entry)));
    return true;
}

void GameEntry::LoadCustomComponent()
{
    auto resources = Main::Runtime::GameEntryMain::Resource();
    if (!resources) {
        throw GameFrameworkException("GameEntry: no resource component to load " + std::string(kCustomsAssetName));
    }
    Platform::Framework::LoadAssetCallbacks callbacks;
    callbacks.Success = [](const std::string& name, const std::shared_ptr<Platform::Framework::Asset>& asset, float,
                           const Platform::Core::Object&) { loadAssetSuccessCallback(name, asset); };
    callbacks.Failure = [](const std::string& name, Platform::Framework::LoadResourceStatus status,
                           const std::string& message, const Platform::Core::Object&) {
        throw GameFrameworkException("Load asset '" + name + "' failure (" +
                                     Platform::Framework::LoadResourceStatusName(status) + "): " + message);
    };
    resources->Manager().LoadAsset<Platform::Framework::ObjectTemplate>(kCustomsAssetName, std::move(callbacks));
}

void GameEntry::loadAssetSuccessCallback(const std::string&, const std::shared_ptr<Platform::Framework::Asset>& asset)
{
    using Platform::Engine::GameObject;
    if (GameObject::Find("ZarnGF/Customs")) {
        if (auto resources = Resource()) {
            resources->Manager().UnloadAsset(asset);
        }
        return;
    }
    auto root = GameObject::Find("ZarnGF");
    if (!root) {
        throw GameFrameworkException("GameEntry: the framework root object 'ZarnGF' is missing");
    }
    auto customs = std::static_pointer_cast<Platform::Framework::ObjectTemplate>(asset)->Instantiate(root);
    customs->SetName("Customs");
    customs->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    ResetUIFormHelper();
    if (!EntranceProcedure().empty()) {
        ResetProcedure(EntranceProcedure());
    }
}

namespace {

std::string& entranceProcedure()
{
    static std::string name = GameEntry::m_EntranceProcedureTypeName;
    return name;
}

} // namespace

void GameEntry::SetEntranceProcedure(std::string procedureName)
{
    entranceProcedure() = std::move(procedureName);
}

const std::string& GameEntry::EntranceProcedure()
{
    return entranceProcedure();
}

void GameEntry::ResetUIFormHelper()
{
    auto ui = UI();
    if (!ui) {
        return;
    }
    auto defaultHelper = Platform::Engine::GameObject::Find(Platform::Framework::UIComponent::kUIFormHelperName);
    auto helper = Platform::Framework::UIComponent::CreateHelper<Platform::Framework::UIFormHelperBase>(
        m_UIFormHelperTypeName, m_CustomUIFormHelper);
    if (!helper) {
        return;
    }
    auto object = helper->GameObject();
    object->SetName("UI Form Helper Custom");
    if (defaultHelper && defaultHelper->parent()) {
        object->SetParent(defaultHelper->parent());
    }
    object->SetAsFirstSibling();
    object->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    ui->SetUIFormHelper(helper);
    for (const auto& [group, depth] : HotfixCommon::ConstantUI::UIGroups()) {
        Main::Runtime::UIExtension::AddUIGroup(*ui, HotfixCommon::ConstantUI::GroupName(group), depth, false);
    }
}

void GameEntry::ResetForTests()
{
    m_HotfixAssemblys = std::make_shared<Main::Runtime::HotfixAssemblyList>();
    SetEntranceProcedure(m_EntranceProcedureTypeName);
}

QUORVALE_COMPONENT_ACCESSOR(GameEntry, Base, Platform::Framework::BaseComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, DataNode, Platform::Framework::DataNodeComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Debugger, Platform::Framework::DebuggerComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Download, Platform::Framework::DownloadComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Entity, Platform::Framework::EntityComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Event, Platform::Framework::EventComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, FileSystem, Platform::Framework::FileSystemComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Fsm, Platform::Framework::FsmComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Localization, Platform::Framework::LocalizationComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, ObjectPool, Platform::Framework::ObjectPoolComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Procedure, Platform::Framework::ProcedureComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Resource, Platform::Framework::ResourceComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Scene, Platform::Framework::SceneComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Setting, Platform::Framework::SettingComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Sound, Platform::Framework::SoundComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, UI, Platform::Framework::UIComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, WebRequest, Platform::Framework::WebRequestComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Messenger, Main::Runtime::MessengerComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Camera, CameraComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Config, ConfigComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, MainThreadDispatcher, MainThreadDispatcherComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, TextureSet, TextureSetComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, SpriteCollection, SpriteCollectionComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, Timer, TimerComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, AssetObject, AssetObjectComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, FileDownload, FileDownloadComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, RemoteLoadBundle, RemoteLoadBundleComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, CrossPlatform, Main::Runtime::CrossPlatformComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, LumoLumo, LumoLumoService)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, LumoAd, LumoAdService)
QUORVALE_COMPONENT_ACCESSOR(GameEntry, DeviceInfo, DeviceInfoComponent)

bool GameEntry::InitCustomDebuggers()
{
#if QUORVALE_DEBUG_TOOLS
    auto debugger = Debugger();
    if (!debugger) {
        return false;
    }
    auto setting = Setting();
    auto window = std::make_shared<CustomSettingsWindow>(setting ? setting->Prefs() : nullptr);
    DebuggerExtension::SetCustomSettingWindowHelper(*debugger, std::move(window));
    return true;
#else
    return false;
#endif
}

void AppMain::Entrance(const Platform::Core::ObjectList& objects)
{
    // The launcher's root form, when the launcher opened it, puts its loading view away: the
    // game's own forms take over from here.
    if (auto rootForm = Main::Runtime::UIExtension::ZarnUIInitRootForm()) {
        rootForm->OnOpenLoadingForm(true);
    }
    GameEntry::Entrance(objects);
}

} // namespace HotfixFramework::Runtime
