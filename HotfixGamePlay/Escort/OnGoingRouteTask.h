// One team's journey along its roads: a plain trip (OnGoingRouteTask) or an escort
// (OnGoingDartTask, whose trip record is the commission). The save keeps the trip, the roads, the
// team's id and the positions; the team is bound again by id after a load.
#pragma once

#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Escort/DartBattle.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Escort {

class OnGoingRouteTask : public Platform::Core::RefObject
{
public:
    // Map units per second of scaled frame time; every starter uses it.
    static constexpr float DefaultSpeed = 30.0f;

    // A journey at its start: the trip, the team, the route in travel order (copied into records
    // of this journey, so the team's curRoad can point at them), the route's length, speed 30,
    // every position 0.
    template <typename Task = OnGoingRouteTask>
    static std::shared_ptr<Task> Create(std::shared_ptr<RouteTask> routeTask, Recruit::RecruitTeamPtr team,
                                        const std::vector<cfg::GamePlaceRoad>& route)
    {
        auto task = std::make_shared<Task>();
        task->routeTask = std::move(routeTask);
        task->team = std::move(team);
        for (const auto& road : route) {
            task->roads.push_back(std::make_shared<cfg::GamePlaceRoad>(road));
        }
        task->totalLength = RouteLength(route);
        task->speed = DefaultSpeed;
        return task;
    }

    // The sum of the road lengths, in map units.
    static float RouteLength(const std::vector<cfg::GamePlaceRoad>& route);

    // Origin and destination; for an escort the commission (a DartTask).
    std::shared_ptr<RouteTask> routeTask;
    Recruit::RecruitTeamPtr team; // not saved
    // The route in travel order, each road oriented from fromId to toId. Never empty.
    std::vector<std::shared_ptr<cfg::GamePlaceRoad>> roads;
    // An escort's encounters, one for every road not yet passed when it was added; empty for a
    // plain trip. Not saved: a loaded escort draws its encounters again.
    std::vector<DartBattlePtr> battles;
    // The team's id, written before saving, for binding the team again after a load.
    int64_t teamId = 0;
    // Index of the road being travelled; the journey is complete when it reaches roads.size().
    int32_t curRoadIdx = 0;
    // Every encounter of the current road has been met.
    bool curRoadCompleted = false;
    // Map units travelled on the current road.
    float curRoadPos = 0.0f;
    // Map units travelled since the start; curPos / totalLength is the progress the team list shows.
    float curPos = 0.0f;
    // Map units per second of scaled frame time.
    float speed = 0.0f;
    // The route's length at the start, in map units.
    float totalLength = 0.0f;

    bool completed() const { return curRoadIdx >= static_cast<int32_t>(roads.size()); }
    // The road being travelled, or null once complete.
    std::shared_ptr<cfg::GamePlaceRoad> CurrentRoad() const;
    // The same without a reference of its own (the per-frame step), or null.
    const cfg::GamePlaceRoad* CurrentRoadRecord() const
    {
        return curRoadIdx < 0 || completed() ? nullptr : roads[static_cast<size_t>(curRoadIdx)].get();
    }
    // An escort journey (whose trip is a commission).
    virtual bool IsDart() const { return false; }

    // Before writing: the team's id.
    virtual void OnToJsonStart();
    // After reading: the roads must all be present and name places of the place table, and the
    // road index must not be negative; a broken journey fails the load naming what is wrong.
    virtual void OnParseJsonEnd();

    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.OnGoingRouteTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<OnGoingRouteTask>& f)
    {
        f.Field("routeTask", &OnGoingRouteTask::routeTask)
            .Field("roads", &OnGoingRouteTask::roads)
            .Field("teamId", &OnGoingRouteTask::teamId)
            .Field("curRoadIdx", &OnGoingRouteTask::curRoadIdx)
            .Field("curRoadCompleted", &OnGoingRouteTask::curRoadCompleted)
            .Field("curRoadPos", &OnGoingRouteTask::curRoadPos)
            .Field("curPos", &OnGoingRouteTask::curPos)
            .Field("speed", &OnGoingRouteTask::speed)
            .Field("totalLength", &OnGoingRouteTask::totalLength);
    }
};

// An escort journey: no members of its own; its routeTask is the commission (DartTask).
class OnGoingDartTask : public OnGoingRouteTask
{
public:
    bool IsDart() const override { return true; }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.OnGoingDartTask";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<OnGoingDartTask>& f)
    {
        f.Base<OnGoingRouteTask>();
    }
};

using OnGoingRouteTaskPtr = std::shared_ptr<OnGoingRouteTask>;

} // namespace HotfixGamePlay::Escort
