// The registry of world message handlers.
#include "HotfixGamePlay/World/Message/MessageHandlerManager.h"

#include <algorithm>

namespace HotfixGamePlay::World {

// Keeps one process-wide list of handlers keyed by class. Initialize puts the defaults in,
// Register adds or replaces entries, and switching by type goes through Find. Awake enables what
// is listed at that moment, so the defaults must be registered before a manager is created.
std::vector<MessageHandlerManager::Entry>& MessageHandlerManager::entries()
{
    static std::vector<Entry> registered;
    return registered;
}

bool& MessageHandlerManager::initializedFlag()
{
    static bool flag = false;
    return flag;
}

void MessageHandlerManager::Initialize()
{
    // Without this check a second call would put new default handlers in place of the registered
    // ones.
    if (initializedFlag()) {
        return;
    }
    RegisterDefaultMessageHandler();
    initializedFlag() = true;
}

void MessageHandlerManager::RegisterDefaultMessageHandler()
{
    Register(typeid(MainCharacterDeathHandler), std::make_shared<MainCharacterDeathHandler>());
    Register(typeid(BattleCompleteHandler), std::make_shared<BattleCompleteHandler>());
}

void MessageHandlerManager::Register(std::type_index type, std::shared_ptr<IMessageHandler> handler)
{
    auto& all = entries();
    auto it = std::find_if(all.begin(), all.end(), [type](const Entry& e) { return e.first == type; });
    if (it != all.end()) {
        it->second = std::move(handler);
    } else {
        all.emplace_back(type, std::move(handler));
    }
}

std::shared_ptr<IMessageHandler> MessageHandlerManager::Find(std::type_index type)
{
    // Null comes back both for an unknown type and for an entry holding a null handler, so callers
    // need just one check.
    for (const auto& [key, handler] : entries()) {
        if (key == type) {
            return handler;
        }
    }
    return nullptr;
}

void MessageHandlerManager::EnableHandler(std::type_index type)
{
    if (auto handler = Find(type)) {
        handler->Enable();
    }
}

void MessageHandlerManager::DisableHandler(std::type_index type)
{
    if (auto handler = Find(type)) {
        handler->Disable();
    }
}

void MessageHandlerManager::Reset()
{
    entries().clear();
    // Clearing the flag as well lets the next Initialize register the defaults again.
    initializedFlag() = false;
}

void MessageHandlerManager::Awake()
{
    // A copy: a handler may register others while it is switched on.
    const auto all = entries();
    for (const auto& [type, handler] : all) {
        // Register accepts a null handler, so an entry can be empty.
        if (handler) {
            handler->Enable();
        }
    }
}

} // namespace HotfixGamePlay::World
