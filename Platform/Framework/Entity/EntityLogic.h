// The base of an entity's logic: a component on the entity's object that the entity manager
// drives: initialise when added, show and hide any number of times, update every frame while
// shown. Game entities derive it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace Platform::Engine {
class GameObject;
class Transform;
} // namespace Platform::Engine

namespace Platform::Framework {

class Entity;

class EntityLogic : public Platform::Engine::Component
{
public:
    // The entity component on the same object.
    std::shared_ptr<Entity> GetEntity() const;
    // The entity's id; 0 before it was shown.
    int Id() const;
    std::shared_ptr<Platform::Engine::Transform> CachedTransform() const { return m_CachedTransform; }
    bool Available() const { return m_Available; }
    bool Visible() const { return m_Available && m_Visible; }
    void SetVisible(bool visible);

    virtual void OnInit(const Platform::Core::Object& userData);
    virtual void OnRecycle() {}
    virtual void OnShow(const Platform::Core::Object& userData);
    virtual void OnHide(bool isShutdown, const Platform::Core::Object& userData);
    // Attachment of one entity to another: the parent hears of the child (OnAttached,
    // OnDetached), the child follows the parent's transform (OnAttachTo) and goes back under its
    // own root when detached (OnDetachFrom).
    virtual void OnAttached(EntityLogic& childEntity, Platform::Engine::Transform& parentTransform,
                            const Platform::Core::Object& userData);
    virtual void OnDetached(EntityLogic& childEntity, const Platform::Core::Object& userData);
    virtual void OnAttachTo(EntityLogic& parentEntity, Platform::Engine::Transform& parentTransform,
                            const Platform::Core::Object& userData);
    virtual void OnDetachFrom(EntityLogic& parentEntity, const Platform::Core::Object& userData);
    // Seconds of scaled and of real time since the last frame.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void InternalSetVisible(bool visible);

private:
    std::shared_ptr<Platform::Engine::Transform> m_CachedTransform;
    // The parent the object had before it was attached (its group's root).
    std::weak_ptr<Platform::Engine::GameObject> m_OriginalParent;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace Platform::Framework
