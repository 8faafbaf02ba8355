// The journeys' per-frame travel, arrival, clearing and restoring after a load.
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace HotfixGamePlay::Escort {

using Recruit::TeamState;

OnGoingDartMgr::OnGoingDartMgr() : m_Alive(std::make_shared<char>(0))
{
}

OnGoingDartMgr::~OnGoingDartMgr() = default;

bool OnGoingDartMgr::addTask(const OnGoingRouteTaskPtr& task)
{
    if (!task || !task->team || !task->routeTask || task->roads.empty()) {
        return false;
    }
    if (!taskMap.try_emplace(task->team, task).second) {
        return false;
    }
    if (task->IsDart()) {
        genDartBattle(*task);
    }
    tasks.push_back(task);
    task->team->curState = TeamState::Moving;
    placeTeam(*task);
    return true;
}

OnGoingRouteTaskPtr OnGoingDartMgr::getOngoingTask(const Recruit::RecruitTeamPtr& team) const
{
    const auto it = taskMap.find(team);
    return it == taskMap.end() ? nullptr : it->second;
}

void OnGoingDartMgr::Update(bool& eventTriggered)
{
    Update(Platform::Engine::Time::deltaTime(), eventTriggered);
}

void OnGoingDartMgr::Update(float deltaSeconds, bool& eventTriggered)
{
    // A copy: an encounter's event may start or end journeys while the pass runs; the pass goes
    // on with the journeys that are still registered.
    if (tasks.empty()) {
        return;
    }
    // The pass list is kept between frames, so a frame allocates nothing.
    std::vector<OnGoingRouteTaskPtr> pass = std::move(m_Pass);
    pass.assign(tasks.begin(), tasks.end());
    for (const auto& task : pass) {
        const auto live = taskMap.find(task->team);
        if (live == taskMap.end() || live->second != task) {
            continue;
        }
        auto& team = *task->team;
        if (team.curState == TeamState::Attack) {
            // Frozen while its battle lasts.
            continue;
        }
        const float step = task->speed * deltaSeconds;
        task->curRoadPos += step;
        task->curPos += step;
        team.curState = TeamState::Moving;
        if (task->IsDart()) {
            // Before any change of road, so an encounter passed in the same step as the road's
            // end is still met.
            updateBattles(*task, eventTriggered);
        }
        if (const auto* road = task->CurrentRoadRecord(); road && task->curRoadPos >= road->length) {
            // At most one road is left per frame; the rest carries over to the next one.
            task->curRoadCompleted = false;
            task->curRoadPos -= road->length;
            ++task->curRoadIdx;
        }
        placeTeam(*task);
    }
    pass.clear();
    m_Pass = std::move(pass);

    std::vector<OnGoingRouteTaskPtr> arrived;
    std::erase_if(tasks, [&](const OnGoingRouteTaskPtr& task) {
        if (!task->completed()) {
            return false;
        }
        const auto it = taskMap.find(task->team);
        if (it != taskMap.end() && it->second == task) {
            taskMap.erase(it);
        }
        arrived.push_back(task);
        return true;
    });
    for (const auto& task : arrived) {
        arriveNextFrame(m_Alive, this, task).Forget();
    }
}

Platform::Tasks::Task<void> OnGoingDartMgr::arriveNextFrame(std::weak_ptr<char> alive, OnGoingDartMgr* self,
                                                            OnGoingRouteTaskPtr task)
{
    co_await Platform::Tasks::NextFrame();
    // The manager may have been cleared or destroyed in the meantime (the game ended).
    if (alive.lock()) {
        self->OnTaskCompleted(task);
    }
}

void OnGoingDartMgr::OnTaskCompleted(const OnGoingRouteTaskPtr& task)
{
    task->team->curState = TeamState::Idle;
    if (const auto messenger = HotfixFramework::Runtime::GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_RECRUITED_CHANGE, Platform::Core::Object());
    }
    if (task->IsDart()) {
        onDartArrived(*task);
    }
}

void OnGoingDartMgr::placeTeam(OnGoingRouteTask& task)
{
    auto& team = *task.team;
    if (task.completed()) {
        team.curPlace = task.routeTask->To;
        team.curRoad = nullptr;
        return;
    }
    if (task.curRoadIdx < 0) {
        return;
    }
    const auto& road = task.roads[static_cast<size_t>(task.curRoadIdx)];
    if (task.curRoadPos != 0.0f) {
        // Most frames change nothing here: no reference counts are touched then.
        if (team.curRoad != road) {
            team.curRoad = road;
        }
        if (team.curPlace) {
            team.curPlace = nullptr;
        }
        return;
    }
    team.curRoad = nullptr;
    const auto tables = Items::ItemConfig::Tables();
    team.curPlace = tables && tables->TbPlace ? tables->TbPlace->GetOrDefault(road->fromId) : nullptr;
}

void OnGoingDartMgr::Clear()
{
    tasks.clear();
    taskMap.clear();
    m_Alive = std::make_shared<char>(0);
}

void OnGoingDartMgr::OnLoadFromJson(const std::vector<OnGoingRouteTaskPtr>& savedTasks,
                                    const std::vector<Recruit::RecruitTeamPtr>& teams)
{
    for (const auto& task : savedTasks) {
        if (!task) {
            continue;
        }
        const auto team = Recruit::FindTeamById(teams, task->teamId);
        // A team that travels already keeps its journey; this one is dropped unbound.
        if (!team || taskMap.contains(team)) {
            continue;
        }
        task->team = team;
        addTask(task);
    }
}

int32_t OnGoingDartMgr::EstimateDays(float length, int32_t timeSpeed)
{
    const float hours = length / OnGoingRouteTask::DefaultSpeed * static_cast<float>(timeSpeed);
    if (!(hours >= 0.0f)) {
        return 0;
    }
    const float limit = static_cast<float>(std::numeric_limits<int32_t>::max());
    const int32_t whole = hours >= limit ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(hours);
    return whole / 24;
}

std::string OnGoingDartMgr::EstimateDaysText(float length, int32_t timeSpeed)
{
    return fmt::format("预计 {0}天", EstimateDays(length, timeSpeed));
}

} // namespace HotfixGamePlay::Escort
