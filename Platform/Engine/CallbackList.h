// An ordered list of callbacks (frame hooks, engine notifications). Callbacks added or removed
// while the list runs take effect the next time it runs; a callback that throws is logged and the
// others still run. Running it allocates nothing once the list has settled. A run is a dispatch
// (Platform::Tasks::DispatchScope): tasks its callbacks complete resume after it.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/Tasks/DispatchScope.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace Platform::Engine {

// Unique over every list of the process, so one Remove can be tried on several lists.
using CallbackId = uint64_t;

namespace detail {
CallbackId NextCallbackId();
void LogCallbackFailure(const std::string& what, std::exception_ptr error);
} // namespace detail

template <typename... Args> class CallbackList
{
public:
    using Callback = std::function<void(Args...)>;

    // Lower `order` runs first; equal orders run in the order they were added.
    CallbackId Add(Callback callback, int order = 0)
    {
        Entry entry{detail::NextCallbackId(), order, std::move(callback), false};
        const CallbackId id = entry.Id;
        if (m_Depth > 0) {
            m_Pending.push_back(std::move(entry));
        } else {
            insert(std::move(entry));
        }
        return id;
    }

    bool Remove(CallbackId id)
    {
        for (auto& e : m_Entries) {
            if (e.Id == id && !e.Removed) {
                e.Removed = true;
                m_HasRemoved = true;
                settle();
                return true;
            }
        }
        auto it = std::find_if(m_Pending.begin(), m_Pending.end(), [id](const Entry& e) { return e.Id == id; });
        if (it != m_Pending.end()) {
            m_Pending.erase(it);
            return true;
        }
        return false;
    }

    // `what` names the list in the log entry of a failing callback.
    void Invoke(const char* what, Args... args)
    {
        Platform::Tasks::DispatchScope dispatch;
        ++m_Depth;
        const size_t count = m_Entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (m_Entries[i].Removed) {
                continue;
            }
            try {
                m_Entries[i].Fn(args...);
            } catch (...) {
                detail::LogCallbackFailure(what, std::current_exception());
            }
        }
        --m_Depth;
        settle();
    }

    void Clear()
    {
        if (m_Depth > 0) {
            for (auto& e : m_Entries) {
                e.Removed = true;
            }
            m_HasRemoved = true;
            m_Pending.clear();
            return;
        }
        m_Entries.clear();
        m_Pending.clear();
        m_HasRemoved = false;
    }

    size_t Count() const
    {
        size_t live = m_Pending.size();
        for (const auto& e : m_Entries) {
            live += e.Removed ? 0 : 1;
        }
        return live;
    }

private:
    struct Entry
    {
        CallbackId Id;
        int Order;
        Callback Fn;
        bool Removed;
    };

    void insert(Entry entry)
    {
        auto at = std::upper_bound(m_Entries.begin(), m_Entries.end(), entry.Order,
                                   [](int order, const Entry& e) { return order < e.Order; });
        m_Entries.insert(at, std::move(entry));
    }

    // Applies what was deferred while the list ran.
    void settle()
    {
        if (m_Depth > 0) {
            return;
        }
        if (m_HasRemoved) {
            std::erase_if(m_Entries, [](const Entry& e) { return e.Removed; });
            m_HasRemoved = false;
        }
        if (!m_Pending.empty()) {
            std::vector<Entry> pending;
            pending.swap(m_Pending);
            for (auto& e : pending) {
                insert(std::move(e));
            }
        }
    }

    std::vector<Entry> m_Entries;
    std::vector<Entry> m_Pending;
    int m_Depth = 0;
    bool m_HasRemoved = false;
};

} // namespace Platform::Engine
