// The framework's event pool: handlers subscribed per event id; Fire queues an event for the
// next frame's update, FireNow delivers it at once. Handlers carry an identity (their key) so
// that a handler can be checked for and unsubscribed by an equal registration.
//
// Delivery follows the platform's one dispatch rule: a handler unsubscribed during a delivery is
// not called by it, one subscribed during it is called from the next delivery; a handler that
// throws is logged and the others still run, and Update goes on past a failing event. A delivery
// is a dispatch (Platform::Tasks::DispatchScope): tasks its handlers complete resume after it.
#pragma once

#include "Platform/Framework/Event/GameEventArgs.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Platform::Framework {

class EventHandler
{
public:
    using Function = std::function<void(const Platform::Core::RefObject* sender, const GameEventArgs& e)>;

    // `owner` and `method` make the identity: two handlers with the same pair are equal.
    EventHandler(const void* owner, std::string method, Function function)
        : m_Owner(owner), m_Method(std::move(method)), m_Function(std::move(function))
    {
    }

    void operator()(const Platform::Core::RefObject* sender, const GameEventArgs& e) const { m_Function(sender, e); }

    friend bool operator==(const EventHandler& a, const EventHandler& b)
    {
        return a.m_Owner == b.m_Owner && a.m_Method == b.m_Method;
    }

    const std::string& Method() const { return m_Method; }

private:
    const void* m_Owner;
    std::string m_Method;
    Function m_Function;
};

class EventPool
{
public:
    // Subscribing an equal handler twice is refused (std::invalid_argument), as the framework's
    // pool does; Check first where a second subscription is possible.
    void Subscribe(int id, EventHandler handler);
    // Removes the handler; std::invalid_argument when it was not subscribed.
    void Unsubscribe(int id, const EventHandler& handler);
    bool Check(int id, const EventHandler& handler) const;
    size_t Count(int id) const;

    // Queued; delivered by the next Update (thread-safe: downloads may fire from elsewhere).
    void Fire(std::shared_ptr<const Platform::Core::RefObject> sender, std::shared_ptr<const GameEventArgs> e);
    // Delivered at once, on the calling thread.
    void FireNow(const Platform::Core::RefObject* sender, const GameEventArgs& e);

    // Delivers the queued events in the order they were fired.
    void Update();
    void Shutdown();

private:
    struct Queued
    {
        std::shared_ptr<const Platform::Core::RefObject> Sender;
        std::shared_ptr<const GameEventArgs> Args;
    };
    struct Entry
    {
        EventHandler Handler;
        bool Removed = false;
    };
    // While a delivery walks Entries, removals only mark and additions wait in Pending (Entries
    // never reallocates under a running handler); both settle once the last delivery ends.
    struct HandlerList
    {
        std::vector<Entry> Entries;
        std::vector<EventHandler> Pending;
        int Depth = 0;
        bool HasRemoved = false;
    };
    static void settle(HandlerList& list);

    std::map<int, HandlerList> m_Handlers;
    int m_Delivering = 0; // deliveries under way, over every id
    std::mutex m_QueueMutex;
    std::vector<Queued> m_Queue;
};

} // namespace Platform::Framework
