// EntityLogicBase: the base of the game's entity logic. Every hook passes straight to the
// framework's logic; a show of an entity with an id of 10001 or more is announced on the
// messenger (EVENT_CS_PRELOAD_SUCCESS with the boxed id). Hiding announces nothing.
#pragma once

#include "Platform/Framework/Entity/EntityLogic.h"

namespace HotfixFramework::Runtime {

class EntityLogicBase : public Platform::Framework::EntityLogic
{
public:
    // Ids from here on are announced when shown.
    static constexpr int kFirstAnnouncedId = 10001;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnRecycle() override;
    void OnShow(const Platform::Core::Object& userData) override;
    void OnHide(bool isShutdown, const Platform::Core::Object& userData) override;
    void OnAttached(Platform::Framework::EntityLogic& childEntity, Platform::Engine::Transform& parentTransform,
                    const Platform::Core::Object& userData) override;
    void OnDetached(Platform::Framework::EntityLogic& childEntity, const Platform::Core::Object& userData) override;
    void OnAttachTo(Platform::Framework::EntityLogic& parentEntity, Platform::Engine::Transform& parentTransform,
                    const Platform::Core::Object& userData) override;
    void OnDetachFrom(Platform::Framework::EntityLogic& parentEntity, const Platform::Core::Object& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void InternalSetVisible(bool visible) override;

    // Asks the entity manager to hide this entity.
    void Close();
};

} // namespace HotfixFramework::Runtime
