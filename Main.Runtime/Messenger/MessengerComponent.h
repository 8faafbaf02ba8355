// The game-wide notification bus as a framework component (one per process, on the framework's
// root object): every call forwards to its MessengerManager. Main thread only.
#pragma once

#include "Main.Runtime/Messenger/MessengerManager.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

namespace Main::Runtime {

class MessengerComponent : public Platform::Framework::FrameworkComponent
{
public:
    void RegisterEvent(uint32_t eventName, RegistFunction pFunction)
    {
        m_messengerManager.RegisterEvent(eventName, std::move(pFunction));
    }
    void UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction)
    {
        m_messengerManager.UnRegisterEvent(eventName, pFunction);
    }
    bool HasRegistered(uint32_t eventName, const RegistFunction& pFunction) const
    {
        return m_messengerManager.HasRegistered(eventName, pFunction);
    }
    Platform::Core::Object SendEvent(uint32_t eventName, const Platform::Core::Object& pSender = {}) const
    {
        return m_messengerManager.SendEvent(eventName, pSender);
    }

    MessengerManager& Manager() { return m_messengerManager; }

private:
    MessengerManager m_messengerManager;
};

// Objects that own event registrations (the launcher's form base implements it).
class IMessenger
{
public:
    virtual ~IMessenger() = default;
    virtual void OnRegisterEvent() = 0;
    virtual void OnUnRegisterEvent() = 0;
    virtual Platform::Core::Object SendEvent(uint32_t eventName, const Platform::Core::Object& pSender) = 0;
    virtual void RegisterEvent(uint32_t eventName, RegistFunction pFunction) = 0;
    virtual void UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction) = 0;
};

} // namespace Main::Runtime
