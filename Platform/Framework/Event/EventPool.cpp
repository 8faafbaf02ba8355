// Event pool delivery.
#include "Platform/Framework/Event/EventPool.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

void EventPool::Subscribe(int id, EventHandler handler)
{
    auto& list = m_Handlers[id];
    if (std::find(list.begin(), list.end(), handler) != list.end()) {
        throw std::invalid_argument("Event " + std::to_string(id) + ": handler '" + handler.Method() +
                                    "' is already subscribed");
    }
    list.push_back(std::move(handler));
}

void EventPool::Unsubscribe(int id, const EventHandler& handler)
{
    auto it = m_Handlers.find(id);
    if (it != m_Handlers.end()) {
        auto& list = it->second;
        auto found = std::find(list.begin(), list.end(), handler);
        if (found != list.end()) {
            list.erase(found);
            return;
        }
    }
    throw std::invalid_argument("Event " + std::to_string(id) + ": handler '" + handler.Method() +
                                "' is not subscribed");
}

bool EventPool::Check(int id, const EventHandler& handler) const
{
    auto it = m_Handlers.find(id);
    return it != m_Handlers.end() && std::find(it->second.begin(), it->second.end(), handler) != it->second.end();
}

size_t EventPool::Count(int id) const
{
    auto it = m_Handlers.find(id);
    return it == m_Handlers.end() ? 0 : it->second.size();
}

void EventPool::Fire(std::shared_ptr<const Platform::Core::RefObject> sender, std::shared_ptr<const GameEventArgs> e)
{
    if (!e) {
        throw std::invalid_argument("EventPool::Fire: event arguments are missing");
    }
    std::lock_guard lock(m_QueueMutex);
    m_Queue.push_back(Queued{std::move(sender), std::move(e)});
}

void EventPool::FireNow(const Platform::Core::RefObject* sender, const GameEventArgs& e)
{
    auto it = m_Handlers.find(e.Id());
    if (it == m_Handlers.end()) {
        return;
    }
    // Over a copy: a handler may subscribe or unsubscribe while the event is delivered.
    std::vector<EventHandler> handlers = it->second;
    for (const auto& h : handlers) {
        h(sender, e);
    }
}

void EventPool::Update()
{
    std::vector<Queued> queued;
    {
        std::lock_guard lock(m_QueueMutex);
        queued.swap(m_Queue);
    }
    for (const auto& q : queued) {
        FireNow(q.Sender.get(), *q.Args);
    }
}

void EventPool::Shutdown()
{
    {
        std::lock_guard lock(m_QueueMutex);
        m_Queue.clear();
    }
    m_Handlers.clear();
}

} // namespace Platform::Framework
