// The explorations' per-frame progress, their end, clearing and restoring after a load.
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/Core/Random.h"

#include <algorithm>

namespace HotfixGamePlay::Escort {

using Recruit::TeamState;

bool ExploreTaskMgr::addTask(const OnGoingExploreTaskPtr& task)
{
    if (!task || !task->team || !task->exploreTask) {
        return false;
    }
    if (!taskMap.try_emplace(task->team, task).second) {
        return false;
    }
    if (task->events.empty()) {
        genExploreEvent(*task);
    }
    tasks.push_back(task);
    task->team->curState = TeamState::Explore;
    return true;
}

void ExploreTaskMgr::genExploreEvent(OnGoingExploreTask& task) const
{
    const auto& rule = task.exploreTask->rule;
    const auto tables = Items::ItemConfig::Tables();
    if (!rule || !tables || !tables->TbEvent) {
        return;
    }
    auto gameEvent = tables->TbEvent->GetOrDefault(rule->EventId);
    if (!gameEvent) {
        // The offers admit only rules whose event exists; a rule changed since is explored
        // without an event rather than with one that cannot fire.
        return;
    }
    auto exploreEvent = std::make_shared<ExploreEvent>();
    exploreEvent->eventId = rule->EventId;
    exploreEvent->exploreEvent = std::move(gameEvent);
    exploreEvent->eventPos = Platform::Core::Random::Default().Range(0.1f, 0.9f);
    task.events.push_back(std::move(exploreEvent));
}

void ExploreTaskMgr::Update(int32_t timeSpeed, bool& eventTriggered)
{
    // An event's commands may end explorations while the pass runs; the pass goes on with those
    // still registered.
    forEachRunningTask([&](const OnGoingExploreTaskPtr& task, Recruit::RecruitTeam& team) {
        // In 32-bit floats: with 12 minutes a frame over 3 days the step is 1/360 and the sum
        // first reaches 1 on the 361st running frame. An exploration without a length ends at once.
        const float step =
            task->exploreSpeed > 0.0f ? static_cast<float>(timeSpeed) / (task->exploreSpeed * 24.0f * 60.0f) : 1.0f;
        task->progress = std::min(task->progress + step, 1.0f);
        team.curState = TeamState::Explore;
        if (!eventTriggered && !task->events.empty()) {
            updateEvents(*task, eventTriggered);
        }
    });
    dropCompleted([this](const OnGoingExploreTaskPtr& task) { OnTaskCompleted(task); });
}

void ExploreTaskMgr::updateEvents(OnGoingExploreTask& task, bool& eventTriggered)
{
    ExploreEventPtr due;
    for (const auto& e : task.events) {
        if (e && !e->completed && e->eventPos < task.progress) {
            due = e;
            break;
        }
    }
    if (!due) {
        return;
    }
    eventTriggered = true;
    due->completed = true;
    // Without waiting. The team and its characters go into the current life node's environment,
    // which that node's events share: an event of another team triggered before this one's effect
    // runs would replace them.
    Life::EventTriggerHelper::Trigger(due->exploreEvent, OnGoingDartMgr::TeamEnvironment(task.team)).Forget();
}

void ExploreTaskMgr::OnTaskCompleted(const OnGoingExploreTaskPtr& task)
{
    task->team->curState = TeamState::Idle;
    if (auto engine = Life::LifeEngine::GetInstance(); engine && engine->lifeExplore()) {
        ++engine->lifeExplore()->completedExploreCount;
    }
}

void ExploreTaskMgr::CompleteTeamExplore(const Recruit::RecruitTeamPtr& team, int32_t success)
{
    const auto it = team ? taskMap.find(team) : taskMap.end();
    if (it == taskMap.end()) {
        return;
    }
    const auto task = it->second;
    removeTask(task);
    team->curState = TeamState::Idle;
    if (success > 0) {
        OnTaskCompleted(task);
    }
}

void ExploreTaskMgr::Clear()
{
    clearTasks();
}

void ExploreTaskMgr::OnLoadFromJson(const std::vector<OnGoingExploreTaskPtr>& savedTasks,
                                    const std::vector<Recruit::RecruitTeamPtr>& teams)
{
    bindSavedTasks(savedTasks, teams, [this](const OnGoingExploreTaskPtr& task) { addTask(task); });
}

} // namespace HotfixGamePlay::Escort
