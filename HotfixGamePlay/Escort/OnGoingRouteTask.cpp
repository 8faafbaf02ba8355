// Journeys: the route's length, the current road and the save hooks.
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Items/ItemConfig.h"

#include <stdexcept>
#include <string>

namespace HotfixGamePlay::Escort {

float OnGoingRouteTask::RouteLength(const std::vector<cfg::GamePlaceRoad>& route)
{
    float length = 0.0f;
    for (const auto& road : route) {
        length += road.length;
    }
    return length;
}

std::shared_ptr<cfg::GamePlaceRoad> OnGoingRouteTask::CurrentRoad() const
{
    if (curRoadIdx < 0 || completed()) {
        return nullptr;
    }
    return roads[static_cast<size_t>(curRoadIdx)];
}

void OnGoingRouteTask::OnToJsonStart()
{
    if (team) {
        teamId = team->teamId;
    }
}

void OnGoingRouteTask::OnParseJsonEnd()
{
    // The per-frame step indexes the roads and places the team at their places, so a journey
    // that cannot be travelled is refused here rather than failing frame after frame.
    if (!routeTask) {
        throw std::runtime_error("the journey has no routeTask");
    }
    if (curRoadIdx < 0) {
        throw std::runtime_error("curRoadIdx " + std::to_string(curRoadIdx) + " is negative");
    }
    const auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlace) {
        throw std::runtime_error("OnGoingRouteTask: the place table is not loaded");
    }
    for (size_t i = 0; i < roads.size(); ++i) {
        const auto& road = roads[i];
        if (!road) {
            throw std::runtime_error("roads[" + std::to_string(i) + "] is null");
        }
        for (const int32_t id : {road->fromId, road->toId}) {
            if (!tables->TbPlace->GetOrDefault(id)) {
                throw std::runtime_error("roads[" + std::to_string(i) + "] names the place " + std::to_string(id) +
                                         ", which the place table does not hold");
            }
        }
    }
}

} // namespace HotfixGamePlay::Escort
