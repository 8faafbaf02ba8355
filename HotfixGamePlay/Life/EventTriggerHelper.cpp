// Starting events on the player's life.
#include "HotfixGamePlay/Life/EventTriggerHelper.h"

#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"

namespace HotfixGamePlay::Life {

using Platform::Tasks::Task;

namespace {

LifeNodePtr currentNode()
{
    auto life = GameState::PlayerLife();
    return life ? life->current : nullptr;
}

} // namespace

Task<EventNodePtr> EventTriggerHelper::run(LifeNodePtr node, EventNodePtr added)
{
    co_await node->ProcessEvent();
    if (added) {
        co_return added;
    }
    if (node->ProcessedCount > 0 && static_cast<size_t>(node->ProcessedCount) <= node->Events().size()) {
        co_return node->Events()[static_cast<size_t>(node->ProcessedCount - 1)];
    }
    co_return nullptr;
}

Task<EventNodePtr> EventTriggerHelper::Trigger(std::shared_ptr<cfg::GameEvent> oGameEvent)
{
    auto node = currentNode();
    if (!node) {
        return Task<EventNodePtr>::FromResult(EventNodePtr());
    }
    auto added = node->AddEvent(oGameEvent);
    return run(std::move(node), std::move(added));
}

Task<EventNodePtr> EventTriggerHelper::Trigger(std::shared_ptr<cfg::GameEvent> oGameEvent, Platform::Core::EnvPtr env)
{
    auto node = currentNode();
    if (!node) {
        return Task<EventNodePtr>::FromResult(EventNodePtr());
    }
    if (env) {
        for (const auto& [key, value] : *env) {
            node->Environment()->Set(key, value);
        }
    }
    return Trigger(std::move(oGameEvent));
}

Task<EventNodePtr> EventTriggerHelper::Trigger(std::shared_ptr<IEventTrigger> trigger, LifeNodePtr lifeNode)
{
    if (!lifeNode) {
        return Task<EventNodePtr>::FromResult(EventNodePtr());
    }
    auto added = lifeNode->AddEventByTrigger(trigger);
    return run(std::move(lifeNode), std::move(added));
}

} // namespace HotfixGamePlay::Life
