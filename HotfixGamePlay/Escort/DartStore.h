// One city's escort commissions: up to refreshCount offers, rolled again when looked at in a
// later month than the last roll or when forced, and the city's road graph with the shortest
// paths from it. Taking an offer does not remove it; it stays listed until the next roll.
#pragma once

#include "HotfixCommon/Config/GameDartRule.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Utils/Dijkstra.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace HotfixGamePlay::Escort {

class DartStore
{
public:
    // Places with an id from this limit on are not cities of the road graph.
    static constexpr int32_t PlaceIdLimit = 10151;

    // Takes a finder from the reference pool and builds the road graph; makes no offers yet.
    DartStore(int32_t placeId, int32_t count);
    // Gives the finder back to the pool.
    ~DartStore();
    DartStore(const DartStore&) = delete;
    DartStore& operator=(const DartStore&) = delete;

    // The month of the last roll; (0, -1) at creation so the first look in any month rolls.
    Life::TimeSpan lastRefreshTime{0, -1};
    std::vector<std::shared_ptr<DartTask>> darts;
    int32_t refreshCount = 0;
    int32_t fromPlaceId = 0;
    // Months that must pass between two rolls.
    static constexpr int32_t refreshInterval = 1;
    std::shared_ptr<Utils::Dijkstra> pathFinder;

    std::vector<std::shared_ptr<DartTask>>& Darts() { return darts; }

    // Rebuilds the graph (every road, or while the world map is open only those whose two places
    // lie in active areas) and the shortest paths from the store's city. Offers are untouched.
    void RefreshRoads();
    // Rolls new offers when a month has passed since the last roll, or when forced: up to
    // 3 x refreshCount tries, stopping at refreshCount offers.
    void Refresh(const Life::LifeTime& at, bool forceRefresh);
    // The route to the destination as roads in travel order; none for the store's own city or a
    // place the graph does not reach.
    std::optional<std::vector<cfg::GamePlaceRoad>> GetDartRoads(int32_t destID) const;

    // The agency's prestige level: the player's Prestige (0 without a game) in levels of step
    // 100 and factor 0.6. Shared with the exploration offers.
    static int32_t GetPrestigeLevel();

    // One offer's parts, in the order a try runs them.
    int32_t getDartLevel();
    std::shared_ptr<cfg::GameDartRule> getDartRule();
    static bool isDartRuleValid(const cfg::GameDartRule& rule, int32_t level, int32_t prestigeLevel);
    bool isDestValid(const cfg::GamePlace& place, const cfg::GameDartRule& rule) const;
    std::shared_ptr<DartTask> getDartTask();
};

} // namespace HotfixGamePlay::Escort
