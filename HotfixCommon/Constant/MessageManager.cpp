// The message manager's delivery.
#include "HotfixCommon/Constant/MessageManager.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace HotfixCommon {

MessageHandler::MessageHandler(std::function<void(const Message&)> call) : m_Call(std::move(call))
{
    static std::atomic<uint64_t> nextToken{1};
    m_Token = nextToken.fetch_add(1, std::memory_order_relaxed);
}

void MessageManager::Subscribe(int messageID, const MessageHandler& handler)
{
    auto& handlers = m_Handlers[messageID];
    handlers.List.push_back(handler);
    ++handlers.Version;
}

void MessageManager::Unsubscribe(int messageID, const MessageHandler& handler)
{
    auto it = m_Handlers.find(messageID);
    if (it == m_Handlers.end()) {
        return;
    }
    auto& list = it->second.List;
    if (auto found = std::find(list.begin(), list.end(), handler); found != list.end()) {
        list.erase(found);
        ++it->second.Version;
    }
}

void MessageManager::SendMessage(const Message& message)
{
    auto it = m_Handlers.find(message.ID);
    if (it == m_Handlers.end()) {
        return;
    }
    // Index and version instead of iterators: the list may grow or shrink under a handler.
    Handlers& handlers = it->second;
    const uint64_t version = handlers.Version;
    for (size_t i = 0; i < handlers.List.size(); ++i) {
        MessageHandler handler = handlers.List[i];
        handler(message);
        if (handlers.Version != version) {
            throw std::logic_error("MessageManager: the handlers of message " + std::to_string(message.ID) +
                                   " changed during its delivery");
        }
    }
}

} // namespace HotfixCommon
