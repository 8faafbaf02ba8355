// The game side's access point: it receives the hand-over from the launcher (the list of
// hot-update assemblies), loads the "Customs" object template with the game side's own
// components, installs the UI form helper and groups, rebuilds the procedure machine from every
// procedure class of the loaded assemblies and starts the first game-side procedure. It also
// offers one cached accessor per component.
#pragma once

#include "Main.Runtime/Base/HotfixAssemblyList.h"
#include "Main.Runtime/Procedure/ProcedureBase.h"
#include "Platform/Core/Object.h"
#include "Platform/Framework/GameFrameworkException.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Framework {
class BaseComponent;
class DataNodeComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class UIFormHelperBase;
class WebRequestComponent;
class Asset;
class DebuggerComponent;
class FileSystemComponent;
class FsmComponent;
} // namespace Platform::Framework

namespace Main::Runtime {
class MessengerComponent;
class CrossPlatformComponent;
} // namespace Main::Runtime

namespace HotfixFramework::Runtime {

class AssetObjectComponent;
class CameraComponent;
class ConfigComponent;
class DeviceInfoComponent;
class FileDownloadComponent;
class RemoteLoadBundleComponent;
class LumoAdService;
class LumoLumoService;
class MainThreadDispatcherComponent;
class SpriteCollectionComponent;
class TextureSetComponent;
class TimerComponent;

// What the hand-over raises when the template did not load.
using GameFrameworkException = Platform::Framework::GameFrameworkException;

class GameEntry
{
public:
    static constexpr const char* m_EntranceProcedureTypeName = "HotfixBusiness.Procedure.ProcedurePreload";
    // The procedure the hand-over starts (m_EntranceProcedureTypeName unless set). Automation that
    // starts the procedures itself sets an empty name: the hand-over then builds no machine.
    static void SetEntranceProcedure(std::string procedureName);
    static const std::string& EntranceProcedure();
    static constexpr const char* m_UIFormHelperTypeName = "Main.Runtime.ZarnUIFormHelper";
    static constexpr const char* kCustomsAssetName = "Assets/Zarn/AssetsHotfix/BaseAssets/GF/Customs.prefab";

    // The hand-over: objects[0] is the launcher's list of hot-update assemblies. An empty array or
    // another first element leaves no list.
    static void Entrance(const Platform::Core::ObjectList& objects);

    // The list, or null when there is none or it is empty (never an empty list).
    static std::shared_ptr<Main::Runtime::HotfixAssemblyList> GetHotfixAssemblys();
    static void AddHotfixAssemblys(const Platform::Core::Assembly* hotFixAssembly);

    // One new instance of every procedure class (the "Main.Runtime" module's first, then each
    // listed assembly's, in declaration order); none without an assembly list.
    static std::optional<std::vector<std::shared_ptr<Main::Runtime::Procedure::ProcedureBase>>> GetProcedures();
    // A new instance of the class named exactly `procedureName`, or null.
    static std::shared_ptr<Main::Runtime::Procedure::ProcedureBase>
    GetProcedureByName(const std::string& procedureName);
    // Rebuilds the procedure machine and starts the named procedure. A name no class has keeps the
    // current machine (and is logged).
    static bool ResetProcedure(const std::string& procedureName);

    // Accessors: the registered component, looked up once and kept; null when none is registered.
    static std::shared_ptr<Platform::Framework::BaseComponent> Base();
    static std::shared_ptr<Platform::Framework::DataNodeComponent> DataNode();
    static std::shared_ptr<Platform::Framework::DebuggerComponent> Debugger();
    static std::shared_ptr<Platform::Framework::DownloadComponent> Download();
    static std::shared_ptr<Platform::Framework::EntityComponent> Entity();
    static std::shared_ptr<Platform::Framework::EventComponent> Event();
    static std::shared_ptr<Platform::Framework::FileSystemComponent> FileSystem();
    static std::shared_ptr<Platform::Framework::FsmComponent> Fsm();
    static std::shared_ptr<Platform::Framework::LocalizationComponent> Localization();
    static std::shared_ptr<Platform::Framework::ObjectPoolComponent> ObjectPool();
    static std::shared_ptr<Platform::Framework::ProcedureComponent> Procedure();
    static std::shared_ptr<Platform::Framework::ResourceComponent> Resource();
    static std::shared_ptr<Platform::Framework::SceneComponent> Scene();
    static std::shared_ptr<Platform::Framework::SettingComponent> Setting();
    static std::shared_ptr<Platform::Framework::SoundComponent> Sound();
    static std::shared_ptr<Platform::Framework::UIComponent> UI();
    static std::shared_ptr<Platform::Framework::WebRequestComponent> WebRequest();
    static std::shared_ptr<Main::Runtime::MessengerComponent> Messenger();
    static std::shared_ptr<CameraComponent> Camera();
    static std::shared_ptr<ConfigComponent> Config();
    // Always null: the dispatcher does not enter the component registry.
    static std::shared_ptr<MainThreadDispatcherComponent> MainThreadDispatcher();
    static std::shared_ptr<TextureSetComponent> TextureSet();
    static std::shared_ptr<SpriteCollectionComponent> SpriteCollection();
    static std::shared_ptr<TimerComponent> Timer();
    static std::shared_ptr<AssetObjectComponent> AssetObject();
    static std::shared_ptr<FileDownloadComponent> FileDownload();
    static std::shared_ptr<RemoteLoadBundleComponent> RemoteLoadBundle();
    static std::shared_ptr<Main::Runtime::CrossPlatformComponent> CrossPlatform();
    static std::shared_ptr<LumoLumoService> LumoLumo();
    static std::shared_ptr<LumoAdService> LumoAd();
    static std::shared_ptr<DeviceInfoComponent> DeviceInfo();

    // Development builds: puts a CustomSettingsWindow into the debugger's custom settings window
    // (the debugger's "Custom Settings" tab). False when there is no debugger component, and in
    // release builds, which carry no developer window.
    static bool InitCustomDebuggers();
    // Nothing to set up yet: every component comes with the framework root or the template.
    static void InitComponentsSet() {}

    // Forgets the assembly list (tests).
    static void ResetForTests();

private:
    static void LoadCustomComponent();
    static void loadAssetSuccessCallback(const std::string& assetName,
                                         const std::shared_ptr<Platform::Framework::Asset>& asset);
    static void ResetUIFormHelper();

    static std::shared_ptr<Main::Runtime::HotfixAssemblyList> m_HotfixAssemblys;
    // A form helper to install instead of one made by name; none, so the helper is made from
    // m_UIFormHelperTypeName.
    static std::shared_ptr<Platform::Framework::UIFormHelperBase> m_CustomUIFormHelper;
};

// The framework-layer assembly's static entry, found and invoked by name by the launcher.
class AppMain
{
public:
    static void Entrance(const Platform::Core::ObjectList& objects);
};

} // namespace HotfixFramework::Runtime
