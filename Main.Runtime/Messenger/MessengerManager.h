// The messenger's handler table: event id (unsigned 32-bit) to its handlers in registration order.
#pragma once

#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Platform/Core/Object.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Main::Runtime {

class MessengerManager
{
public:
    // Appends the handler; registering one twice makes it run twice.
    void RegisterEvent(uint32_t eventName, RegistFunction pFunction);
    // Removes the last equal handler; an unknown id or handler changes nothing. The id stays in
    // the table (with no handlers) when its last handler goes.
    void UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction);
    bool HasRegistered(uint32_t eventName, const RegistFunction& pFunction) const;
    // Calls every handler of the id, in registration order, over a copy taken at the start, so a
    // handler that registers or removes handlers changes only later sends. Returns the list of
    // results (null returns included), or null when the id has no handler. A handler that throws
    // InvalidOperationException contributes no result and the next one runs; any other exception
    // ends the send and reaches the caller.
    Platform::Core::Object SendEvent(uint32_t eventName, const Platform::Core::Object& pSender) const;

    size_t HandlerCount(uint32_t eventName) const;

private:
    std::unordered_map<uint32_t, std::vector<RegistFunction>> m_dispathcerMap;
};

} // namespace Main::Runtime
