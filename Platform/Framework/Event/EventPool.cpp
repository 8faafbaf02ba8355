// Event pool delivery.
#include "Platform/Framework/Event/EventPool.h"

#include "Platform/Core/Log.h"
#include "Platform/Tasks/DispatchScope.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

// Delivers events to the handlers subscribed under their id, either at once through FireNow or
// from a queue that Update drains through FireNow. Changes made to a handler list during its own
// delivery are deferred, and settle applies them when the outermost delivery of that id ends. Only
// the queue is guarded by the mutex; the handler table is not, so subscribing, unsubscribing and
// delivering must not run on different threads at once.
void EventPool::Subscribe(int id, EventHandler handler)
{
    if (Check(id, handler)) {
        throw std::invalid_argument("Event " + std::to_string(id) + ": handler '" + handler.Method() +
                                    "' is already subscribed");
    }
    auto& list = m_Handlers[id];
    if (list.Depth > 0) {
        list.Pending.push_back(std::move(handler));
    } else {
        list.Entries.push_back(Entry{std::move(handler)});
    }
}

void EventPool::Unsubscribe(int id, const EventHandler& handler)
{
    auto it = m_Handlers.find(id);
    if (it != m_Handlers.end()) {
        auto& list = it->second;
        for (auto entry = list.Entries.begin(); entry != list.Entries.end(); ++entry) {
            // Marked entries are passed over because an equal handler may have been subscribed
            // again during the same delivery; that newer one sits in Pending and is found below.
            if (!entry->Removed && entry->Handler == handler) {
                if (list.Depth > 0) {
                    entry->Removed = true;
                    list.HasRemoved = true;
                } else {
                    list.Entries.erase(entry);
                }
                return;
            }
        }
        // Pending can be erased from at any depth, since no delivery walks it.
        auto pending = std::find(list.Pending.begin(), list.Pending.end(), handler);
        if (pending != list.Pending.end()) {
            list.Pending.erase(pending);
            return;
        }
    }
    throw std::invalid_argument("Event " + std::to_string(id) + ": handler '" + handler.Method() +
                                "' is not subscribed");
}

bool EventPool::Check(int id, const EventHandler& handler) const
{
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) {
        return false;
    }
    const auto& list = it->second;
    return std::any_of(list.Entries.begin(), list.Entries.end(),
                       [&](const Entry& e) { return !e.Removed && e.Handler == handler; }) ||
           std::find(list.Pending.begin(), list.Pending.end(), handler) != list.Pending.end();
}

size_t EventPool::Count(int id) const
{
    auto it = m_Handlers.find(id);
    if (it == m_Handlers.end()) {
        return 0;
    }
    const auto& list = it->second;
    // Waiting handlers count and marked ones do not, so the result already reflects changes made
    // during a delivery.
    return list.Pending.size() + static_cast<size_t>(std::count_if(list.Entries.begin(), list.Entries.end(),
                                                                   [](const Entry& e) { return !e.Removed; }));
}

void EventPool::settle(HandlerList& list)
{
    // With nested deliveries of one id, Depth goes from 2 to 1 when the inner one ends, and
    // nothing is touched until the outer one brings it to 0.
    if (list.Depth > 0) {
        return;
    }
    if (list.HasRemoved) {
        std::erase_if(list.Entries, [](const Entry& e) { return e.Removed; });
        list.HasRemoved = false;
    }
    // Appended in the order they subscribed, behind the entries that remain, so call order follows
    // subscription order.
    for (auto& handler : list.Pending) {
        list.Entries.push_back(Entry{std::move(handler)});
    }
    list.Pending.clear();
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
    // Map nodes stay put while handlers subscribe to other ids; Shutdown during a delivery only
    // marks (see there).
    HandlerList& list = it->second;
    Platform::Tasks::DispatchScope dispatch;
    ++list.Depth;
    ++m_Delivering;
    const size_t count = list.Entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = list.Entries[i];
        // Tested just before each call, so a handler removed by an earlier one in this delivery,
        // or by a nested one, is skipped.
        if (entry.Removed) {
            continue;
        }
        // Catching here also ensures that a throwing handler does not skip the decrements below;
        // Depth would stay above zero and the list would never settle.
        try {
            entry.Handler(sender, e);
        } catch (const std::exception& error) {
            Platform::Core::Log::Error("Event " + std::to_string(e.Id()) + ": handler '" + entry.Handler.Method() +
                                       "' threw: " + error.what());
        } catch (...) {
            Platform::Core::Log::Error("Event " + std::to_string(e.Id()) + ": handler '" + entry.Handler.Method() +
                                       "' threw an exception of unknown type");
        }
    }
    --m_Delivering;
    // Lowered before settle, which returns at once while Depth is above zero.
    --list.Depth;
    settle(list);
}

void EventPool::Update()
{
    std::vector<Queued> queued;
    {
        std::lock_guard lock(m_QueueMutex);
        // Takes the whole batch under the lock and delivers it unlocked, so a handler may call
        // Fire without deadlock. What it fires lands in the emptied m_Queue and waits for the next
        // Update.
        queued.swap(m_Queue);
    }
    // FireNow logs a throwing handler itself; nothing else stops the events behind it.
    for (const auto& q : queued) {
        FireNow(q.Sender.get(), *q.Args);
    }
}

void EventPool::Shutdown()
{
    {
        std::lock_guard lock(m_QueueMutex);
        // Does not reach a batch that a running Update has already swapped out; those events still
        // go through FireNow, but the handlers dropped below are no longer called.
        m_Queue.clear();
    }
    if (m_Delivering == 0) {
        m_Handlers.clear();
        return;
    }
    // Shut down from inside a handler: the lists being walked must stay; every handler goes.
    for (auto& [id, list] : m_Handlers) {
        for (auto& entry : list.Entries) {
            entry.Removed = true;
        }
        list.HasRemoved = true;
        list.Pending.clear();
        // Takes effect at once for lists not being delivered; for the others it returns early and
        // FireNow settles them as it unwinds.
        settle(list);
    }
}

} // namespace Platform::Framework
