// UIEvent: the listener list of a control's event (a button's onClick, a slider's onValueChanged).
// Listeners run in the order added; one that throws is logged and the others still run. Copying
// a control (instantiating a template) does not copy the listeners added at run time: they hold
// on to the original's owners.
#pragma once

#include "Platform/Engine/CallbackList.h"

#include <functional>
#include <string>

namespace Platform::UI {

using ListenerId = Platform::Engine::CallbackId;

template <typename... Args> class UIEvent
{
public:
    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&)
    {
        m_Listeners.Clear();
        return *this;
    }

    ListenerId AddListener(std::function<void(Args...)> listener) { return m_Listeners.Add(std::move(listener)); }
    bool RemoveListener(ListenerId id) { return m_Listeners.Remove(id); }
    void RemoveAllListeners() { m_Listeners.Clear(); }
    size_t ListenerCount() const { return m_Listeners.Count(); }
    void Invoke(Args... args) { m_Listeners.Invoke("UI event listener", args...); }

private:
    Platform::Engine::CallbackList<Args...> m_Listeners;
};

} // namespace Platform::UI
