// The base of an entity's logic: a component on the entity's object that the entity manager
// drives: initialise when added, show and hide any number of times, update every frame while
// shown. Game entities derive it.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace Platform::Engine {
class Transform;
}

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
    // Seconds of scaled and of real time since the last frame.
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void InternalSetVisible(bool visible);

private:
    std::shared_ptr<Platform::Engine::Transform> m_CachedTransform;
    bool m_Available = false;
    bool m_Visible = false;
};

} // namespace Platform::Framework
