// Road graph and commission costs: one shortest-path build over the shipped places and over a
// generated 1,000-place map, and one refresh of every city's commissions.
#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Utils/Dijkstra.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Tools/TableTools/RowEncoder.h"
#include "Tools/TableTools/TableSchema.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

using HotfixGamePlay::Utils::Dijkstra;

const TableTools::TableSchemaSet& schema()
{
    static const TableTools::TableSchemaSet set = TableTools::LoadTableSchema(QUORVALE_TABLE_SCHEMA_PATH);
    return set;
}

template <class TTable> std::shared_ptr<TTable> makeTable(const nlohmann::json& rows)
{
    const auto* table = schema().FindByFile(TTable::FileName);
    cfg::ConfigByteBuffer buffer(TableTools::EncodeRows(*table, rows, TTable::FileName), TTable::FileName);
    return std::make_shared<TTable>(buffer);
}

nlohmann::json shippedRows(const char* file)
{
    std::ifstream in(std::string(QUORVALE_SOURCE_DIR) + "/Content/Tables/" + file);
    return nlohmann::json::parse(in);
}

struct Map
{
    std::vector<std::shared_ptr<cfg::GamePlace>> places;
    std::vector<cfg::GamePlaceRoad> roads;
};

// The shipped places, joined as the world map joins them: a chain with one cross road (the
// shipped rows carry no roads; the map form registers them at run time).
Map shippedMap()
{
    Map map;
    for (const auto& row : shippedRows("tbplace.json")) {
        auto place = std::make_shared<cfg::GamePlace>();
        place->Id = row.at("Id").get<int32_t>();
        if (place->Id < 10151) {
            map.places.push_back(place);
        }
    }
    for (size_t i = 1; i < map.places.size(); ++i) {
        map.roads.push_back({map.places[i - 1]->Id, map.places[i]->Id, 100.0f + static_cast<float>(i)});
    }
    if (map.places.size() > 2) {
        map.roads.push_back({map.places.front()->Id, map.places.back()->Id, 150.0f});
    }
    return map;
}

// A 25 x 40 grid of places with roads to the right and downward neighbours, lengths 50 to 149.
Map generatedMap(int32_t columns = 25, int32_t rows = 40)
{
    Map map;
    Platform::Core::Random random(1000);
    for (int32_t i = 0; i < columns * rows; ++i) {
        auto place = std::make_shared<cfg::GamePlace>();
        place->Id = i + 1;
        map.places.push_back(place);
    }
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t id = r * columns + c + 1;
            if (c + 1 < columns) {
                map.roads.push_back({id, id + 1, static_cast<float>(random.Range(50, 150))});
            }
            if (r + 1 < rows) {
                map.roads.push_back({id, id + columns, static_cast<float>(random.Range(50, 150))});
            }
        }
    }
    return map;
}

// Wall time per iteration against its goal, as counters (ratio below 1 meets the goal).
void report(benchmark::State& state, std::chrono::steady_clock::time_point start, double goalMs)
{
    const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double perMs = state.iterations() > 0 ? totalMs / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_call"] = perMs;
    state.counters["goal_ms"] = goalMs;
    state.counters["ratio"] = perMs / goalMs;
}

void runShortestPath(benchmark::State& state, const Map& map, double goalMs)
{
    size_t reached = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A new finder each time: one that was built from these roads already keeps its paths.
        Dijkstra finder;
        finder.Initialize(map.roads, map.places);
        finder.ShortestPath(map.places.front()->Id);
        reached = finder.GetShortestPath(map.places.back()->Id).has_value() ? 1 : 0;
        benchmark::DoNotOptimize(reached);
    }
    if (reached == 0) {
        state.SkipWithError("the last place was not reached");
        return;
    }
    state.counters["places"] = static_cast<double>(map.places.size());
    report(state, start, goalMs);
}

// Build and settle once, as a store does when it first refreshes.
void BM_ShortestPathShippedMap(benchmark::State& state)
{
    static const Map map = shippedMap();
    runShortestPath(state, map, 0.1);
}
BENCHMARK(BM_ShortestPathShippedMap);

void BM_ShortestPath1000Places(benchmark::State& state)
{
    static const Map map = generatedMap();
    runShortestPath(state, map, 20.0);
}
BENCHMARK(BM_ShortestPath1000Places)->Unit(benchmark::kMillisecond);

// Every city's store refreshed once (forced), over `map` with one rule per rarity level.
void refreshEveryCity(benchmark::State& state, const Map& map, double goalMs)
{
    Platform::Engine::Engine::Start();
    auto root = Platform::Engine::GameObject::Create("Config");
    auto config = root->AddComponent<HotfixFramework::Runtime::ConfigComponent>();
    auto tables = std::make_shared<cfg::Tables>();
    nlohmann::json places = nlohmann::json::array();
    for (const auto& place : map.places) {
        places.push_back({{"Id", place->Id},
                          {"PlaceType", 1},
                          {"Name", "城"},
                          {"Commands", nlohmann::json::array()},
                          {"Description", ""},
                          {"Parent", 0}});
    }
    tables->TbPlace = makeTable<cfg::TbPlace>(places);
    tables->TbDartRule = makeTable<cfg::TbDartRule>(shippedRows("tbdartrule.json"));
    config->SetTables(tables);
    cfg::TbPlace::Roads() = map.roads;
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));

    auto& mgr = HotfixGamePlay::Escort::DartStoreMgr::Instance();
    HotfixGamePlay::Life::LifeTime at;
    size_t offers = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        offers = 0;
        for (const auto& place : map.places) {
            auto store = mgr.GetDartStore(place->Id);
            store->Refresh(at, true);
            offers += store->darts.size();
        }
        benchmark::DoNotOptimize(offers);
    }
    state.counters["cities"] = static_cast<double>(map.places.size());
    state.counters["offers"] = static_cast<double>(offers);
    report(state, start, goalMs);
    mgr.CLear();
    cfg::TbPlace::Roads().clear();
    config.reset();
    root.reset();
    Platform::Engine::Engine::Shutdown();
}

void BM_RefreshEveryCityShippedMap(benchmark::State& state)
{
    static const Map map = shippedMap();
    refreshEveryCity(state, map, 1.0);
}
BENCHMARK(BM_RefreshEveryCityShippedMap)->Unit(benchmark::kMicrosecond);

// A 10 x 10 generated map: 100 cities, each refresh rebuilding its graph.
void BM_RefreshEveryCity100Places(benchmark::State& state)
{
    static const Map map = generatedMap(10, 10);
    refreshEveryCity(state, map, 50.0);
}
BENCHMARK(BM_RefreshEveryCity100Places)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
