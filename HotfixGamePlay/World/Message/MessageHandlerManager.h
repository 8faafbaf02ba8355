// The handlers of world messages and their registry. Each default handler names the message type
// it serves (MessageType); the registry keys handlers by their own class, keeps them in the order
// they were first registered, and switches them on and off by that key. A MessageHandlerManager
// component switches every registered handler on when it is created.
#pragma once

#include "HotfixGamePlay/World/Character/UnAttachedObjectController.h"
#include "HotfixGamePlay/World/Message/WorldMessages.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace HotfixGamePlay::World {

class IMessageHandler
{
public:
    virtual ~IMessageHandler() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

// What the default handlers share: a subscription, disposed and forgotten when disabled.
class MessageHandlerBase : public IMessageHandler
{
public:
    void Enable() override {}
    void Disable() override
    {
        if (_disposable) {
            auto subscription = std::move(_disposable);
            _disposable.reset();
            subscription->Dispose();
        }
    }
    std::shared_ptr<IDisposable> _disposable;
};

class MainCharacterDeathHandler final : public MessageHandlerBase
{
public:
    using MessageType = CharacterDeath;
    void Handle(const CharacterDeath& /*message*/) {}
};

class BattleCompleteHandler final : public MessageHandlerBase
{
public:
    using MessageType = BattleComplete;
    void Handle(const PlaceMessage& /*message*/) {}
};

class MessageHandlerManager final : public Platform::Engine::Component
{
public:
    using Entry = std::pair<std::type_index, std::shared_ptr<IMessageHandler>>;

    MessageHandlerManager() = default;
    MessageHandlerManager(const MessageHandlerManager& other) : Component(other) {}

    // Once per process, before the first scene: registers the default handlers.
    static void Initialize();
    static bool initialized() { return initializedFlag(); }
    static void RegisterDefaultMessageHandler();
    // Adds the entry, or replaces the handler of a type registered already (keeping its place).
    static void Register(std::type_index type, std::shared_ptr<IMessageHandler> handler);
    // Nothing for a type without a handler.
    static void EnableHandler(std::type_index type);
    static void DisableHandler(std::type_index type);
    static std::shared_ptr<IMessageHandler> Find(std::type_index type);
    static const std::vector<Entry>& handlers() { return entries(); }
    // Forgets every handler and the initialisation (tests).
    static void Reset();

    void Awake() override;

private:
    static std::vector<Entry>& entries();
    static bool& initializedFlag();
};

} // namespace HotfixGamePlay::World
