// How every part of the game starts an event: add it to the player's current life node and run
// that node's pending events, the new one among them.
#pragma once

#include "HotfixCommon/Config/GameEvent.h"
#include "HotfixGamePlay/Life/EventNode.h"
#include "HotfixGamePlay/Life/IEventTrigger.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "Platform/Core/Env.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace HotfixGamePlay::Life {

class EventTriggerHelper
{
public:
    // Adds the event (none adds nothing) to the player's current node and awaits the node's run;
    // gives the added event node, or for none the node's last finished event. None without a
    // running game. A failing event fails the task.
    static Platform::Tasks::Task<EventNodePtr> Trigger(std::shared_ptr<cfg::GameEvent> oGameEvent);
    // The same, the event reading a copy of `env` laid over the node's environment (its effect, its
    // branch, its text and its branch's follow-ups); the node's own entries stay as they are.
    static Platform::Tasks::Task<EventNodePtr> Trigger(std::shared_ptr<cfg::GameEvent> oGameEvent,
                                                       Platform::Core::EnvPtr env);
    // The trigger's event on the given node.
    static Platform::Tasks::Task<EventNodePtr> Trigger(std::shared_ptr<IEventTrigger> trigger, LifeNodePtr lifeNode);

private:
    static Platform::Tasks::Task<EventNodePtr> run(LifeNodePtr node, EventNodePtr added);
};

} // namespace HotfixGamePlay::Life
