// Explorations' save hooks: ids out before writing, table records back after reading.
#include "HotfixGamePlay/Escort/ExploreTask.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Items/ItemConfig.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Escort {

// Turns table records into ids before a save and back after a load, and builds new explorations.
// The load hooks throw when a table or a needed part is missing, so a broken save is not played
// on. The team is the exception: it stays unbound here.
void ExploreTask::OnToJsonStart()
{
    // Without a record the id already held is kept, not reset to 0.
    if (rule) {
        ruleId = rule->Id;
    }
}

void ExploreTask::OnParseJsonEnd()
{
    const auto tables = Items::ItemConfig::RequireTables("ExploreTask");
    if (!tables->TbExploreRule) {
        throw std::runtime_error("ExploreTask: the exploration table is not loaded");
    }
    rule = tables->TbExploreRule->Get(ruleId);
}

void ExploreEvent::OnToJsonStart()
{
    if (exploreEvent) {
        eventId = exploreEvent->Id;
    }
}

void ExploreEvent::OnParseJsonEnd()
{
    const auto tables = Items::ItemConfig::RequireTables("ExploreEvent");
    if (!tables->TbEvent) {
        throw std::runtime_error("ExploreEvent: the event table is not loaded");
    }
    exploreEvent = tables->TbEvent->Get(eventId);
}

std::shared_ptr<OnGoingExploreTask> OnGoingExploreTask::Create(std::shared_ptr<cfg::GameExploreRule> rule,
                                                               Recruit::RecruitTeamPtr team)
{
    auto task = std::make_shared<OnGoingExploreTask>();
    task->exploreTask = std::make_shared<ExploreTask>();
    if (rule) {
        // The id is copied before rule is moved from below; in the other order the pointer would
        // already be empty.
        task->exploreTask->ruleId = rule->Id;
    }
    task->exploreTask->rule = std::move(rule);
    task->team = std::move(team);
    task->exploreSpeed = DefaultExploreSpeed;
    return task;
}

void OnGoingExploreTask::OnToJsonStart()
{
    if (team) {
        teamId = team->teamId;
    }
}

void OnGoingExploreTask::OnParseJsonEnd()
{
    // Its event is drawn from the task's rule when missing, so an exploration without a task
    // cannot go on.
    if (!exploreTask) {
        throw std::runtime_error("the exploration has no exploreTask");
    }
    // An empty list passes, as an event can still be drawn when the exploration is added; a null
    // entry fails the load, and its index is put in the message.
    for (size_t i = 0; i < events.size(); ++i) {
        if (!events[i]) {
            throw std::runtime_error("events[" + std::to_string(i) + "] is null");
        }
    }
}

} // namespace HotfixGamePlay::Escort
