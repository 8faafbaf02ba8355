// The commission store: the road graph of its city, the monthly roll and one offer's draws.
#include "HotfixGamePlay/Escort/DartStore.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixGamePlay/Escort/MapAreaView.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Utils/LevelHelper.h"
#include "Platform/Core/Random.h"

#include <algorithm>

namespace HotfixGamePlay::Escort {

// Keeps one city's offer list and answers route questions from shortest paths computed ahead. The
// constructor takes a pooled finder and fills it through RefreshRoads, so routes can be asked for
// before the first roll. Refresh rebuilds the graph, then calls getDartTask repeatedly: a try
// draws a rarity level, picks a rule of that level, then a destination whose distance in roads
// fits the rule. A step that finds nothing returns null and uses up the try.
DartStore::DartStore(int32_t placeId, int32_t count)
    : refreshCount(count), fromPlaceId(placeId),
      pathFinder(Platform::Framework::ReferencePool::Acquire<Utils::Dijkstra>())
{
    // A negative count cast to size_t would ask for an enormous reservation; clamped to 0, the
    // store is built and Refresh makes no offers.
    darts.reserve(static_cast<size_t>(std::max(0, count)));
    RefreshRoads();
}

// The store gives up its own reference as the finder goes back. Copying a store is deleted, so no
// copy can return the same finder a second time.
DartStore::~DartStore()
{
    if (pathFinder) {
        Platform::Framework::ReferencePool::Release(std::move(pathFinder));
    }
}

void DartStore::RefreshRoads()
{
    std::vector<std::shared_ptr<cfg::GamePlace>> nodes;
    auto tables = Items::ItemConfig::Tables();
    if (tables && tables->TbPlace) {
        for (const auto& place : tables->TbPlace->DataList()) {
            if (place->Id < PlaceIdLimit) {
                nodes.push_back(place);
            }
        }
    }
    const auto& allRoads = cfg::TbPlace::Roads();
    const auto map = MapAreaView::OpenMap();
    if (!map) {
        pathFinder->Initialize(allRoads, nodes);
    } else {
        // Only roads are filtered, not nodes: a city outside the active areas stays in the graph
        // but has no road, so isDestValid turns it down.
        std::vector<cfg::GamePlaceRoad> roads;
        for (const auto& road : allRoads) {
            if (map->IsPlaceInActiveArea(road.fromId) && map->IsPlaceInActiveArea(road.toId)) {
                roads.push_back(road);
            }
        }
        pathFinder->Initialize(roads, nodes);
    }
    // Has to follow Initialize, as the paths are worked out on the graph just built; RoadCount and
    // GetShortestPath then need only a destination.
    pathFinder->ShortestPath(fromPlaceId);
}

void DartStore::Refresh(const Life::LifeTime& at, bool forceRefresh)
{
    // A second look in the month of the last roll gives 0, below the interval of 1, and keeps the
    // list; a look one month later gives 1 and rolls.
    const int32_t months = at.Time() - lastRefreshTime;
    if (months < refreshInterval && !forceRefresh) {
        return;
    }
    darts.clear();
    // Done before the tries, because isDestValid measures distances on this graph.
    RefreshRoads();
    // With refreshCount 6 there are at most 18 tries, so a table with few matches leaves a short
    // list instead of an endless loop.
    for (int32_t i = 0; i < 3 * refreshCount && static_cast<int32_t>(darts.size()) < refreshCount; ++i) {
        if (auto task = getDartTask()) {
            darts.push_back(std::move(task));
        }
    }
    // Set even when the list came out short or empty, so the next unforced roll waits for a later
    // month. A forced roll restarts that wait too.
    lastRefreshTime = at.Time();
}

std::optional<std::vector<cfg::GamePlaceRoad>> DartStore::GetDartRoads(int32_t destID) const
{
    const auto path = pathFinder->GetShortestPath(destID);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    std::vector<cfg::GamePlaceRoad> roads;
    roads.reserve(path->size());
    for (size_t k = 0; k < path->size(); ++k) {
        // The path holds the places left on the way, without the destination: for 1, 4 and destID
        // 9 the roads are 1 to 4, then 4 to 9.
        const int32_t next = k + 1 < path->size() ? (*path)[k + 1] : destID;
        roads.push_back(pathFinder->GetRoad((*path)[k], next));
    }
    return roads;
}

int32_t DartStore::GetPrestigeLevel()
{
    int32_t prestige = 0;
    if (auto life = Life::GameState::PlayerLife(); life && life->property) {
        if (auto value = life->property->GetProperty(Life::SubPropertyType::Prestige)) {
            prestige = value->value();
        }
    }
    return Utils::LevelHelper::GetLevel(prestige, 100, 0.6f);
}

int32_t DartStore::getDartLevel()
{
    return cfg::TbExploreRule::DrawExploreLevel(Platform::Core::Random::Default());
}

bool DartStore::isDartRuleValid(const cfg::GameDartRule& rule, int32_t level, int32_t prestigeLevel)
{
    // Rules up to one level above the agency's are admitted: prestige level 2 allows PreciousLevel
    // 3 but not 4.
    if (prestigeLevel + 1 < rule.PreciousLevel) {
        return false;
    }
    // Past the last weighted level every rule is offered one rarity level lower per prestige
    // level, at most three lower, and never below level 1.
    const auto levels = static_cast<int32_t>(cfg::TbExploreRule::ExploreLevelProbability().size());
    // With 5 weighted levels and prestige level 7 the shift is 2: a rule of ProbabilityLevel 4
    // matches a drawn level 2, and one of ProbabilityLevel 2 matches level 1.
    const int32_t shift = std::clamp(prestigeLevel - levels, 0, 3);
    return level == std::max(1, rule.ProbabilityLevel - shift);
}

std::shared_ptr<cfg::GameDartRule> DartStore::getDartRule()
{
    // Drawn once per try and shared by all rules compared below; when no rule fits it the try
    // fails, and a new level comes only with the next try.
    const int32_t level = getDartLevel();
    const int32_t prestigeLevel = GetPrestigeLevel();
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbDartRule) {
        return nullptr;
    }
    std::vector<std::shared_ptr<cfg::GameDartRule>> candidates;
    for (const auto& rule : tables->TbDartRule->DataList()) {
        if (isDartRuleValid(*rule, level, prestigeLevel)) {
            candidates.push_back(rule);
        }
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto count = static_cast<int32_t>(candidates.size());
    return candidates[static_cast<size_t>(Platform::Core::Random::Default().Range(0, count))];
}

bool DartStore::isDestValid(const cfg::GamePlace& place, const cfg::GameDartRule& rule) const
{
    // No count means the place was not reached, and 0 is the store's own city; both are refused
    // whatever MinRoad says. The rule's two limits are inclusive.
    const auto count = pathFinder->RoadCount(place.Id);
    if (!count || *count == 0) {
        return false;
    }
    const auto roads = static_cast<int32_t>(*count);
    return roads >= rule.MinRoad && roads <= rule.MaxRoad;
}

std::shared_ptr<DartTask> DartStore::getDartTask()
{
    auto rule = getDartRule();
    if (!rule) {
        return nullptr;
    }
    auto tables = Items::ItemConfig::Tables();
    if (!tables || !tables->TbPlace) {
        return nullptr;
    }
    std::vector<std::shared_ptr<cfg::GamePlace>> destinations;
    for (const auto& place : tables->TbPlace->DataList()) {
        if (isDestValid(*place, *rule)) {
            destinations.push_back(place);
        }
    }
    if (destinations.empty()) {
        return nullptr;
    }
    auto& random = Platform::Core::Random::Default();
    auto task = std::make_shared<DartTask>();
    task->From = tables->TbPlace->GetOrDefault(fromPlaceId);
    task->To = destinations[static_cast<size_t>(random.Range(0, static_cast<int32_t>(destinations.size())))];
    task->Rule = rule;
    task->DartValue = random.Range(rule->MinValue, rule->MaxValue);
    task->OnToJsonStart();
    return task;
}

} // namespace HotfixGamePlay::Escort
