// Entity logic base: pass-through hooks and the show announcement.
#include "HotfixFramework.Runtime/Entity/EntityLogicBase.h"

#include "HotfixCommon/Constant/EventName.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Framework/Entity/EntityComponent.h"

namespace HotfixFramework::Runtime {

using Platform::Framework::EntityLogic;

// Forwards the framework's entity callbacks to EntityLogic and adds behaviour in two places:
// OnShow sends an event after the base show has returned, and Close passes a hide request to the
// entity manager. Both get their service from GameEntry and quietly do nothing when it gives none.
// No state is kept here.
void EntityLogicBase::OnInit(const Platform::Core::Object& userData)
{
    EntityLogic::OnInit(userData);
}

void EntityLogicBase::OnRecycle()
{
    EntityLogic::OnRecycle();
}

// A derived logic that overrides this without calling it loses both the base show and the
// announcement.
void EntityLogicBase::OnShow(const Platform::Core::Object& userData)
{
    EntityLogic::OnShow(userData);
    const int id = Id();
    // The bound is inclusive: id 10000 is shown silently, while 10001 sends the event carrying
    // 10001.
    if (id >= kFirstAnnouncedId) {
        // Without a messenger the announcement is dropped, not queued for later.
        if (auto messenger = GameEntry::Messenger()) {
            messenger->SendEvent(HotfixCommon::EventName::EVENT_CS_PRELOAD_SUCCESS, Platform::Core::Object(id));
        }
    }
}

void EntityLogicBase::OnHide(bool isShutdown, const Platform::Core::Object& userData)
{
    EntityLogic::OnHide(isShutdown, userData);
}

void EntityLogicBase::OnAttached(EntityLogic& childEntity, Platform::Engine::Transform& parentTransform,
                                 const Platform::Core::Object& userData)
{
    EntityLogic::OnAttached(childEntity, parentTransform, userData);
}

void EntityLogicBase::OnDetached(EntityLogic& childEntity, const Platform::Core::Object& userData)
{
    EntityLogic::OnDetached(childEntity, userData);
}

void EntityLogicBase::OnAttachTo(EntityLogic& parentEntity, Platform::Engine::Transform& parentTransform,
                                 const Platform::Core::Object& userData)
{
    EntityLogic::OnAttachTo(parentEntity, parentTransform, userData);
}

void EntityLogicBase::OnDetachFrom(EntityLogic& parentEntity, const Platform::Core::Object& userData)
{
    EntityLogic::OnDetachFrom(parentEntity, userData);
}

void EntityLogicBase::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    EntityLogic::OnUpdate(elapseSeconds, realElapseSeconds);
}

void EntityLogicBase::InternalSetVisible(bool visible)
{
    EntityLogic::InternalSetVisible(visible);
}

// Works by id through the manager rather than calling OnHide directly.
void EntityLogicBase::Close()
{
    if (auto entities = GameEntry::Entity()) {
        entities->HideEntity(Id());
    }
}

} // namespace HotfixFramework::Runtime
