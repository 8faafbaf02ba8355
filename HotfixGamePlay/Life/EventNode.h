// One occurrence of an event in a life node: runs the event's effect, then its branch, and renders
// the event's text with the node's environment.
#pragma once

#include "HotfixCommon/Config/GameEvent.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::Life {

class LifeNode;

class EventNode : public Platform::Core::RefObject
{
public:
    // `triggerEnvironment` (none for none): the entries the event was triggered with, which its
    // effect, branch and text read over the node's own; the map is kept, not copied.
    EventNode(const std::shared_ptr<LifeNode>& life, std::shared_ptr<cfg::GameEvent> e,
              Platform::Core::EnvPtr triggerEnvironment = nullptr);

    // The node the event happens in (its environment is the event's); null once the node is gone.
    std::shared_ptr<LifeNode> Life() const { return m_Life.lock(); }
    const std::shared_ptr<cfg::GameEvent>& Event() const { return m_Event; }
    // Null until the effect has run.
    const Platform::Core::Object& EffectResult() const { return m_EffectResult; }
    // The entries the event was triggered with (a team's "exploreTeam" and "exploreRecruits"), or
    // none. An event waits in its node behind the events before it, so what it concerns travels
    // with it: another trigger in the meantime does not change what this one reads.
    const Platform::Core::EnvPtr& TriggerEnvironment() const { return m_TriggerEnvironment; }
    // Drops those entries once they are no longer read (the month of a finished event is over, or
    // the game): they name live objects (a team, whose members include the player's character,
    // whose life holds this event), which would otherwise keep each other alive.
    void ReleaseTriggerEnvironment() { m_TriggerEnvironment.reset(); }

    // Runs the effect with a copy of the node's environment, the trigger's entries laid over it,
    // plus "$description" (the event's text as stored); what the effect's commands write stays in
    // that copy. An empty effect completes at once with the present result.
    Platform::Tasks::Task<Platform::Core::Object> DoEffect();
    // The branch index, -1 for none. Integers as they are, true/false 1/0, fractions to the nearest
    // integer (halves to even), decimal texts; any other result fails the task.
    Platform::Tasks::Task<int32_t> DoBranch();
    // The event's text with its placeholders filled from the node's environment (the trigger's
    // entries over it). Sets the node's "$Effect" to the effect result first, and leaves it there.
    std::string Description();
    void SetEffectResult(Platform::Core::Object result);

private:
    static Platform::Tasks::Task<Platform::Core::Object> doEffect(std::shared_ptr<EventNode> self);
    static Platform::Tasks::Task<int32_t> doBranch(std::shared_ptr<EventNode> self);
    // The node's environment with the trigger's entries laid over it, as a new map.
    Platform::Core::EnvPtr copyEnvironment() const;

    std::weak_ptr<LifeNode> m_Life;
    std::shared_ptr<cfg::GameEvent> m_Event;
    Platform::Core::EnvPtr m_TriggerEnvironment;
    Platform::Core::Object m_EffectResult;
};

using EventNodePtr = std::shared_ptr<EventNode>;

} // namespace HotfixGamePlay::Life
