// The launcher side's cached accessors.
#include "Main.Runtime/Base/GameEntryMain.h"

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
#include "Platform/Framework/Download/DownloadComponent.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/Sound/SoundComponent.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/WebRequest/WebRequestComponent.h"

namespace Main::Runtime {

#define QUORVALE_ACCESSOR(Name, Type)                                                                                  \
    std::shared_ptr<Type> GameEntryMain::Name()                                                                        \
    {                                                                                                                  \
        static ComponentCache<Type> cache;                                                                             \
        return cache.Get();                                                                                            \
    }

QUORVALE_ACCESSOR(Base, Platform::Framework::BaseComponent)
QUORVALE_ACCESSOR(DataNode, Platform::Framework::DataNodeComponent)
QUORVALE_ACCESSOR(Download, Platform::Framework::DownloadComponent)
QUORVALE_ACCESSOR(Entity, Platform::Framework::EntityComponent)
QUORVALE_ACCESSOR(Event, Platform::Framework::EventComponent)
QUORVALE_ACCESSOR(Localization, Platform::Framework::LocalizationComponent)
QUORVALE_ACCESSOR(ObjectPool, Platform::Framework::ObjectPoolComponent)
QUORVALE_ACCESSOR(Procedure, Platform::Framework::ProcedureComponent)
QUORVALE_ACCESSOR(Resource, Platform::Framework::ResourceComponent)
QUORVALE_ACCESSOR(Scene, Platform::Framework::SceneComponent)
QUORVALE_ACCESSOR(Setting, Platform::Framework::SettingComponent)
QUORVALE_ACCESSOR(Sound, Platform::Framework::SoundComponent)
QUORVALE_ACCESSOR(UI, Platform::Framework::UIComponent)
QUORVALE_ACCESSOR(WebRequest, Platform::Framework::WebRequestComponent)
QUORVALE_ACCESSOR(Messenger, MessengerComponent)
QUORVALE_ACCESSOR(LubanConfig, LubanConfigComponent)
QUORVALE_ACCESSOR(CrossPlatform, CrossPlatformComponent)

#undef QUORVALE_ACCESSOR

} // namespace Main::Runtime
