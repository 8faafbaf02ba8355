// The launcher side's access point: one cached accessor per framework component and per
// launcher component. Itself a process-wide single component; the accessors are static.
#pragma once

#include "Main.Runtime/Singleton/SingletonMono.h"

#include <memory>

namespace Platform::Framework {
class BaseComponent;
class DataNodeComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
} // namespace Platform::Framework

namespace Main::Runtime {

class MessengerComponent;
class LubanConfigComponent;
class AssembliesComponent;
class CrossPlatformComponent;

class GameEntryMain : public SingletonMono<GameEntryMain>
{
public:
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
    static std::shared_ptr<MessengerComponent> Messenger();
    static std::shared_ptr<LubanConfigComponent> LubanConfig();
    static std::shared_ptr<AssembliesComponent> Assemblies();
    static std::shared_ptr<CrossPlatformComponent> CrossPlatform();
};

} // namespace Main::Runtime
