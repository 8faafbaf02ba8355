// Blackboard: the named values a behaviour tree reads and writes, with observers per key. It is
// bound to a clock: observers hear of changes at the clock's next Update (all changes since, in
// the order made), never from inside Set or Unset, so a node that writes a value cannot be
// re-entered by the conditions watching it. Values are the platform's Object (a float, a text, a
// shared reference to a component...); a value changes when it is no longer == the old one.
#pragma once

#include "Platform/BehaviourTree/Clock.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/CallbackList.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::BehaviourTree {

class Blackboard : public std::enable_shared_from_this<Blackboard>
{
public:
    enum class Change
    {
        Add,    // the key was not set
        Remove, // Unset
        Modify, // set to a different value
    };
    using Observer = std::function<void(Change, const Core::Object&)>;
    using ObserverId = Engine::CallbackId;

    // Blackboards are shared by trees and their owners: make them with Create.
    static std::shared_ptr<Blackboard> Create(Clock& clock);
    explicit Blackboard(Clock& clock) : m_Clock(&clock) {}
    Blackboard(const Blackboard&) = delete;
    Blackboard& operator=(const Blackboard&) = delete;
    ~Blackboard();

    void Set(const std::string& key, Core::Object value);
    void Unset(const std::string& key);
    bool IsSet(std::string_view key) const;
    // The value, or null when the key is not set.
    Core::Object Get(std::string_view key) const;
    // The referenced object when the value holds a T, else null.
    template <typename T> std::shared_ptr<T> GetAs(std::string_view key) const { return Get(key).As<T>(); }

    // An observer hears (change, new value; null for Remove) for every change of `key`.
    ObserverId AddObserver(const std::string& key, Observer observer);
    bool RemoveObserver(ObserverId id);

    // Moves the blackboard (and its pending notifications) to another clock.
    void SetClock(Clock& clock);
    Clock& clock() const { return *m_Clock; }

    // Delivers the pending notifications now (what the clock's next Update would do).
    void NotifyPending();

private:
    struct Notification
    {
        std::string Key;
        Change What;
        Core::Object Value;
    };

    void notify(const std::string& key, Change what, Core::Object value);
    void schedule();

    Clock* m_Clock;
    std::map<std::string, Core::Object, std::less<>> m_Values;
    std::map<std::string, Engine::CallbackList<Change, const Core::Object&>, std::less<>> m_Observers;
    std::vector<Notification> m_Pending;
    TimerId m_NotifyTimer = 0;
};

} // namespace Platform::BehaviourTree
