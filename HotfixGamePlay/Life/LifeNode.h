// One step of a life: a place and the events that happen while the agency is at that step, with
// an environment the step's events share. Nodes form a chain through Prev and Next.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Life/EventNode.h"
#include "HotfixGamePlay/Life/IEventTrigger.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::Life {

class LifeNode : public Platform::Core::RefObject
{
public:
    LifeNode();

    // A node without place and without events.
    static std::shared_ptr<LifeNode> CreateEmptyNode();
    // A node at the first place of the Host kind in the place table's order (none without tables).
    static std::shared_ptr<LifeNode> CreateBornNode();

    // Where the agency is at this step; null for the nodes of recruits' lives.
    std::shared_ptr<cfg::GamePlace> Place;
    // The neighbours. Both hold their node: the chain stays reachable back through Prev for the
    // whole game. The owning life breaks the pair links when it goes (see LifeData).
    std::shared_ptr<LifeNode> Next;
    std::shared_ptr<LifeNode> Prev;

    // The events of this step in the order they run.
    const std::vector<EventNodePtr>& Events() const { return m_Events; }
    // The environment itself; callers add, replace and read entries.
    const Platform::Core::EnvPtr& Environment() const { return m_Environment; }
    // How many entries of Events have finished running; the next run starts there.
    int32_t ProcessedCount = 0;
    // True while a run of ProcessEvent is under way.
    bool Processing() const { return m_Processing; }

    // Appends a new empty node at this node's place as Next (an earlier Next is dropped).
    void Forecast();
    // Appends a new event node for `evt` and returns it; none for none. `triggerEnvironment`: the
    // entries the event reads over the node's environment (see EventNode).
    EventNodePtr AddEvent(const std::shared_ptr<cfg::GameEvent>& evt,
                          Platform::Core::EnvPtr triggerEnvironment = nullptr);
    // As AddEvent with the trigger's event; none for a trigger or a trigger event that is none.
    EventNodePtr AddEventByTrigger(const std::shared_ptr<IEventTrigger>& trigger);

    // Runs every event from ProcessedCount on, in order: history record, effect, branch, and the
    // branch's follow-up event inserted right after (with the trigger entries of the event whose
    // branch chose it). Entries added while the run waits run too.
    // No event starts while the engine shuts down: the rest waits in the list, unprocessed.
    // A failure in an effect or a branch is logged, the failed event counts as processed (so the
    // next run does not repeat what it already did), Processing is cleared, and the task fails.
    // While a run is under way, a second call leaves the pending events to it and completes at
    // once: the running loop counts the events again before each pass, and a second loop from the
    // same ProcessedCount would run the running event twice (and an effect that triggers an event
    // on its own node would otherwise wait for itself).
    Platform::Tasks::Task<void> ProcessEvent();

    // The step is over (the month's end): empties the environment and drops the trigger entries of
    // the events that have finished; an event still waiting or running keeps its own.
    void ClearEnvironment();
    // The game is over: the environment and every event's trigger entries go.
    void ReleaseEnvironments();

    // "无事发生" without events; else the events' texts joined with one blank.
    std::string Description();
    // True when an event of the step has the event type -1.
    bool IsDeath() const;

private:
    static Platform::Tasks::Task<void> processEvent(std::shared_ptr<LifeNode> self);

    std::vector<EventNodePtr> m_Events;
    Platform::Core::EnvPtr m_Environment;
    bool m_Processing = false;
};

using LifeNodePtr = std::shared_ptr<LifeNode>;

} // namespace HotfixGamePlay::Life
