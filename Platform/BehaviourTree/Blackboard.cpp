// Blackboard: values by key, with observers told at the clock's next update.
#include "Platform/BehaviourTree/Blackboard.h"

namespace Platform::BehaviourTree {

// Stores values by key and tells observers of changes later. Set and Unset alter the map at once;
// notify then queues a record, and schedule arms a zero-delay clock timer whose callback delivers
// the queue through NotifyPending. A nonzero m_NotifyTimer marks that timer as armed, so many
// changes share one. The clock is held by plain pointer and must outlive the blackboard, unless
// SetClock replaces it first.
std::shared_ptr<Blackboard> Blackboard::Create(Clock& clock)
{
    return std::make_shared<Blackboard>(clock);
}

Blackboard::~Blackboard()
{
    // The timer's callback holds a raw pointer to this object, so it must not outlive it.
    if (m_NotifyTimer != 0) {
        m_Clock->RemoveTimer(m_NotifyTimer);
    }
}

void Blackboard::Set(const std::string& key, Core::Object value)
{
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        m_Values.emplace(key, value);
        notify(key, Change::Add, std::move(value));
    } else if (!(it->second == value)) {
        it->second = value;
        notify(key, Change::Modify, std::move(value));
    }
}

void Blackboard::Unset(const std::string& key)
{
    auto it = m_Values.find(key);
    if (it != m_Values.end()) {
        m_Values.erase(it);
        notify(key, Change::Remove, Core::Object());
    }
}

bool Blackboard::IsSet(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

Core::Object Blackboard::Get(std::string_view key) const
{
    auto it = m_Values.find(key);
    return it == m_Values.end() ? Core::Object() : it->second;
}

Blackboard::ObserverId Blackboard::AddObserver(const std::string& key, Observer observer)
{
    return m_Observers[key].Add(std::move(observer));
}

bool Blackboard::RemoveObserver(ObserverId id)
{
    for (auto& [key, list] : m_Observers) {
        if (list.Remove(id)) {
            return true;
        }
    }
    return false;
}

void Blackboard::notify(const std::string& key, Change what, Core::Object value)
{
    // Changes made before a key's first AddObserver are not queued, so that observer never hears
    // of them.
    if (m_Observers.find(key) == m_Observers.end()) {
        return;
    }
    m_Pending.push_back({key, what, std::move(value)});
    schedule();
}

void Blackboard::schedule()
{
    if (m_NotifyTimer != 0 || m_Pending.empty()) {
        return;
    }
    std::weak_ptr<Blackboard> weak = weak_from_this();
    Blackboard* raw = this;
    m_NotifyTimer = m_Clock->AddTimer(0.0, 0.0, 0, [weak, raw] {
        // A blackboard made without Create has no weak reference; its destructor removes the timer.
        auto keep = weak.lock();
        // Cleared before delivery, so that an observer's own Set can arm a new timer.
        raw->m_NotifyTimer = 0;
        raw->NotifyPending();
    });
}

void Blackboard::NotifyPending()
{
    if (m_NotifyTimer != 0) {
        m_Clock->RemoveTimer(m_NotifyTimer);
        m_NotifyTimer = 0;
    }
    std::vector<Notification> batch;
    // Changes made by observers land in the emptied m_Pending and wait for a later delivery,
    // instead of growing the vector being walked.
    batch.swap(m_Pending);
    for (const auto& n : batch) {
        auto it = m_Observers.find(n.Key);
        if (it != m_Observers.end()) {
            it->second.Invoke("blackboard observer", n.What, n.Value);
        }
    }
}

void Blackboard::SetClock(Clock& clock)
{
    if (&clock == m_Clock) {
        return;
    }
    if (m_NotifyTimer != 0) {
        m_Clock->RemoveTimer(m_NotifyTimer);
        m_NotifyTimer = 0;
    }
    m_Clock = &clock;
    // Changes still queued get a timer on the new clock.
    schedule();
}

} // namespace Platform::BehaviourTree
