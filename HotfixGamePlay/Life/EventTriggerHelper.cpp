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
    return Trigger(std::move(oGameEvent), nullptr);
}

Task<EventNodePtr> EventTriggerHelper::Trigger(std::shared_ptr<cfg::GameEvent> oGameEvent, Platform::Core::EnvPtr env)
{
    auto node = currentNode();
    if (!node) {
        return Task<EventNodePtr>::FromResult(EventNodePtr());
    }
    // The event keeps its own copy of the entries: it may wait behind a running event while another
    // team's event is triggered, and the caller's map may be emptied once the call returns.
    auto own = env ? std::make_shared<Platform::Core::Env>(*env) : nullptr;
    auto added = node->AddEvent(oGameEvent, std::move(own));
    return run(std::move(node), std::move(added));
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
