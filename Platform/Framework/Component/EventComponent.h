// The event component: the framework's event pool, delivering queued events every frame.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Event/EventPool.h"

namespace Platform::Framework {

class EventComponent : public FrameworkComponent
{
public:
    EventPool& Pool() { return m_Pool; }
    void Subscribe(int id, EventHandler handler) { m_Pool.Subscribe(id, std::move(handler)); }
    void Unsubscribe(int id, const EventHandler& handler) { m_Pool.Unsubscribe(id, handler); }
    bool Check(int id, const EventHandler& handler) const { return m_Pool.Check(id, handler); }
    // Hands shared ownership of the sender and the arguments on to the pool, since a queued event
    // waits there until Update.
    void Fire(std::shared_ptr<const Platform::Core::RefObject> sender, std::shared_ptr<const GameEventArgs> e)
    {
        m_Pool.Fire(std::move(sender), std::move(e));
    }
    // Passes a plain pointer and a reference, so no ownership goes to the pool; the caller must
    // keep both objects alive during the call.
    void FireNow(const Platform::Core::RefObject* sender, const GameEventArgs& e) { m_Pool.FireNow(sender, e); }
    void Update() override { m_Pool.Update(); }
    void OnDestroy() override;

private:
    EventPool m_Pool;
};

} // namespace Platform::Framework
