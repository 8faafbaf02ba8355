// The launcher side's cached accessors.
#include "Main.Runtime/Base/GameEntryMain.h"

#include "Main.Runtime/Assemblies/AssembliesComponent.h"
#include "Main.Runtime/Base/ComponentCache.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Main.Runtime/CrossPlatform/CrossPlatformComponent.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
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
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

namespace Main::Runtime {

QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Base, Platform::Framework::BaseComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, DataNode, Platform::Framework::DataNodeComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Debugger, Platform::Framework::DebuggerComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Download, Platform::Framework::DownloadComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Entity, Platform::Framework::EntityComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Event, Platform::Framework::EventComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, FileSystem, Platform::Framework::FileSystemComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Fsm, Platform::Framework::FsmComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Localization, Platform::Framework::LocalizationComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, ObjectPool, Platform::Framework::ObjectPoolComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Procedure, Platform::Framework::ProcedureComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Resource, Platform::Framework::ResourceComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Scene, Platform::Framework::SceneComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Setting, Platform::Framework::SettingComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Sound, Platform::Framework::SoundComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, UI, Platform::Framework::UIComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, WebRequest, Platform::Framework::WebRequestComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Messenger, MessengerComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, LubanConfig, LubanConfigComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, Assemblies, AssembliesComponent)
QUORVALE_COMPONENT_ACCESSOR(GameEntryMain, CrossPlatform, CrossPlatformComponent)

} // namespace Main::Runtime
