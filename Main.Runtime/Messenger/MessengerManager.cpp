// The messenger's handler table and its send.
#include "Main.Runtime/Messenger/MessengerManager.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/Messenger/InvalidOperationException.h"

#include <algorithm>

namespace Main::Runtime {

// Keeps a vector of handlers per event id, which registration fills and a send walks in order.
// RegistFunction's equality decides which entry a removal or lookup hits, while its expiry decides
// which entries a send passes over. Expired handlers are swept out by the next registration for
// the same id; until then they can still be found and counted.
void MessengerManager::RegisterEvent(uint32_t eventName, RegistFunction pFunction)
{
    auto& handlers = m_dispathcerMap[eventName];
    // Handlers of owners that are gone are dropped here, so they do not pile up.
    std::erase_if(handlers, [](const RegistFunction& f) { return f.IsExpired(); });
    handlers.push_back(std::move(pFunction));
}

void MessengerManager::UnRegisterEvent(uint32_t eventName, const RegistFunction& pFunction)
{
    auto it = m_dispathcerMap.find(eventName);
    if (it == m_dispathcerMap.end()) {
        return;
    }
    auto& handlers = it->second;
    auto last = std::find(handlers.rbegin(), handlers.rend(), pFunction);
    if (last != handlers.rend()) {
        // base() of a reverse iterator points one past its element, hence the step with next: for
        // handlers A, B, A and a request to remove A, last stands on index 2 and the erase takes
        // index 2, leaving A, B.
        handlers.erase(std::next(last).base());
    }
}

bool MessengerManager::HasRegistered(uint32_t eventName, const RegistFunction& pFunction) const
{
    auto it = m_dispathcerMap.find(eventName);
    return it != m_dispathcerMap.end() &&
           std::find(it->second.begin(), it->second.end(), pFunction) != it->second.end();
}

Platform::Core::Object MessengerManager::SendEvent(uint32_t eventName, const Platform::Core::Object& pSender) const
{
    auto it = m_dispathcerMap.find(eventName);
    // Null is returned only for an unknown id or an empty vector; an id whose handlers have all
    // expired goes on and yields an empty list.
    if (it == m_dispathcerMap.end() || it->second.empty()) {
        return {};
    }
    const std::vector<RegistFunction> handlers = it->second;
    auto results = std::make_shared<Platform::Core::ObjectList>();
    results->reserve(handlers.size());
    for (const auto& handler : handlers) {
        if (handler.IsExpired()) {
            continue;
        }
        try {
            results->push_back(handler(pSender));
        } catch (const InvalidOperationException& e) {
            // The handler opted out of this send; the others still run.
            Logger::Warning<MessengerManager>(std::string("handler skipped: ") + e.what(), false);
        }
    }
    return Platform::Core::Object(results);
}

size_t MessengerManager::HandlerCount(uint32_t eventName) const
{
    auto it = m_dispathcerMap.find(eventName);
    return it == m_dispathcerMap.end() ? 0 : it->second.size();
}

} // namespace Main::Runtime
