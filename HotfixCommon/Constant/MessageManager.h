// A small publish/subscribe manager of messages by id. Handlers carry a token so that the same
// handler can be removed again; copies of a handler share its token.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace HotfixCommon {

enum class MessageType
{
    System = 0,
    Announcement = 1,
    User = 2,
};

struct Message
{
    virtual ~Message() = default;
    int ID = 0;
    std::string Content;
};
struct SystemMessage : Message
{
};
struct AnnouncementMessage : Message
{
};
struct UserMessage : Message
{
};

class MessageHandler
{
public:
    MessageHandler() = default;
    explicit MessageHandler(std::function<void(const Message&)> call);
    void operator()(const Message& message) const { m_Call(message); }
    friend bool operator==(const MessageHandler& a, const MessageHandler& b) { return a.m_Token == b.m_Token; }

private:
    std::function<void(const Message&)> m_Call;
    uint64_t m_Token = 0;
};

class IMessageManager
{
public:
    virtual ~IMessageManager() = default;
};

class MessageManager : public IMessageManager
{
public:
    // Appends; the same handler twice is called twice.
    void Subscribe(int messageID, const MessageHandler& handler);
    // Removes the first occurrence; anything else changes nothing.
    void Unsubscribe(int messageID, const MessageHandler& handler);
    // Calls the id's handlers in subscription order. A handler's failure ends the delivery and
    // reaches the caller. Subscribing or unsubscribing for the id from inside its delivery takes
    // effect, and the delivery then stops with std::logic_error instead of walking a changed list.
    void SendMessage(const Message& message);
    // Leaves the subscriptions as they are.
    void Clear() {}

private:
    struct Handlers
    {
        std::vector<MessageHandler> List;
        uint64_t Version = 0;
    };
    std::unordered_map<int, Handlers> m_Handlers;
};

} // namespace HotfixCommon
