// The world scene's costs: grid searches over a 256 x 256 map with scattered blocked cells (the
// animals' capped search of 100 expansions, and an uncapped one across the map), and 200 animals
// running their behaviour trees and moves over 3,600 headless frames (one minute of game time)
// with a few enemies in sight, as frames per second of wall time.
// Goals: a capped search under 100 microseconds; an uncapped search under 20 milliseconds; the
// animals' minute at 600 frames per second or more (ten times real time).
#include "HotfixGamePlay/Assembly.h"
#include "HotfixGamePlay/World/Animal/AnimalSpawner.h"
#include "HotfixGamePlay/World/MapEdgeFog.h"
#include "HotfixGamePlay/World/MapFogParticles.h"
#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/Route/AstarRoute.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "Platform/UI/WorldComponentTypes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <unordered_set>

using namespace HotfixGamePlay::World;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3Int;

namespace {

constexpr int kSide = 256;

// A 256 x 256 grid with about one cell in six blocked (seeded), its border walled.
struct Grid256
{
    // One byte per cell, row by row: cell (3, 2) is at 2 * 256 + 3 = 515.
    std::vector<char> Blocked = std::vector<char>(kSide * kSide, 0);
    Grid256()
    {
        // The fixed seed gives both search benchmarks the same map, though each builds its own.
        Platform::Core::Random random(17);
        for (int i = 0; i < kSide * kSide; ++i) {
            Blocked[static_cast<size_t>(i)] = random.Range(0, 6) == 0 ? 1 : 0;
        }
    }
    // Answers true for a blocked cell. Cells outside the map count as blocked, which both keeps a
    // search inside and guards the index below; the outermost rows and columns themselves can be
    // open. z is ignored.
    bool operator()(Vector3Int c) const
    {
        if (c.x < 0 || c.y < 0 || c.x >= kSide || c.y >= kSide) {
            return true;
        }
        return Blocked[static_cast<size_t>(c.y * kSide + c.x)] != 0;
    }
    // Draws cells until one is open, so it needs at least one open cell in its range to return.
    // Each try takes two numbers from the caller's generator, so the number of tries shifts
    // everything drawn afterwards.
    Vector3Int OpenCell(Platform::Core::Random& random) const
    {
        while (true) {
            Vector3Int c{random.Range(1, kSide - 1), random.Range(1, kSide - 1), 0};
            if (!(*this)(c)) {
                return c;
            }
        }
    }
};

void BM_AstarCappedSearch(benchmark::State& state)
{
    const Grid256 grid;
    // Holds the grid by reference, so the grid must outlive the query.
    const AstarRoute::BlockedQuery query = [&grid](Vector3Int c) { return grid(c); };
    Platform::Core::Random random(3);
    size_t found = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // A wander or chase distance: up to 9 cells away, as the animals ask.
        const Vector3Int from = grid.OpenCell(random);
        // The target is not checked: it may be blocked, equal the start or lie off the map (x = 3
        // less 9 is -6). A found_share below 1 is therefore expected.
        Vector3Int to{from.x + random.Range(-9, 10), from.y + random.Range(-9, 10), 0};
        // Started after the cells are picked, so the counters cover only building the search
        // object and finding the route. The library's own time per iteration also includes the
        // picking.
        const auto t0 = std::chrono::steady_clock::now();
        AstarRoute search;
        auto route = search.FindPath(query, from, to, AstarRoute::kDefaultMaxWalk);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        found += route ? 1 : 0;
        benchmark::DoNotOptimize(route);
    }
    const double perSearch = seconds / static_cast<double>(state.iterations());
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["us_per_search"] = perSearch * 1e6;
    // Below 1 meets the goal: 40 microseconds against 100 gives 0.4.
    state.counters["ratio_goal_lt_1"] = perSearch / 100e-6;
}
// A fixed count with a fixed seed repeats the same 5,000 searches in each run, which keeps
// found_share and the times comparable.
BENCHMARK(BM_AstarCappedSearch)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_AstarAcrossTheMap(benchmark::State& state)
{
    const Grid256 grid;
    const AstarRoute::BlockedQuery query = [&grid](Vector3Int c) { return grid(c); };
    Platform::Core::Random random(5);
    double seconds = 0.0;
    size_t found = 0;
    for (auto _ : state) {
        // Corner to corner, no cap.
        const Vector3Int from{2 + random.Range(0, 10), 2 + random.Range(0, 10), 0};
        // Starts fall in 2 to 11 and targets in 244 to 253 on both axes. Neither end is checked
        // for being open, so some searches may find nothing.
        const Vector3Int to{kSide - 3 - random.Range(0, 10), kSide - 3 - random.Range(0, 10), 0};
        const auto t0 = std::chrono::steady_clock::now();
        AstarRoute search;
        // The cap equals the number of cells, 65,536, so visiting each cell once stays within it.
        auto route = search.FindPath(query, from, to, kSide * kSide);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        found += route ? 1 : 0;
        benchmark::DoNotOptimize(route);
    }
    const double perSearch = seconds / static_cast<double>(state.iterations());
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    state.counters["ms_per_search"] = perSearch * 1e3;
    // The goal in seconds: a mean of 5 ms gives 0.25.
    state.counters["ratio_goal_lt_1"] = perSearch / 20e-3;
}
BENCHMARK(BM_AstarAcrossTheMap)->Unit(benchmark::kMillisecond)->Iterations(20);

// The world of the animals: a map with one 64 x 64 place, the pools' holders, five enemies.
std::shared_ptr<AnimalSpawner> buildAnimalWorld()
{
    // Clears what an earlier world left in the engine and the framework's component list before
    // starting anew, so that each build begins from the same state.
    Engine::Shutdown();
    Platform::Framework::FrameworkComponents::Clear();
    Engine::Start();
    HotfixGamePlay::GetAssembly();
    Platform::UI::WorldComponentTypes::Register();
    // The content folder comes from a macro set at build time, not from the working directory.
    Platform::Core::AppPaths::SetReadOnlyDataDir(std::filesystem::path(QUORVALE_SOURCE_DIR) / "Content");
    Platform::BehaviourTree::SharedClock::AttachToEngine();
    // The shared clock, the default generator and, further down, the spawner each get a fixed
    // seed, so that runs can be compared.
    Platform::BehaviourTree::SharedClock::Instance().SetRandom(std::make_shared<Platform::Core::Random>(9));
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(13));
    Platform::Physics2D::Physics2D::SetGravity({0.0f, 0.0f});
    // The name is set only when no layer has it yet. The five enemies below are put on layer 8.
    if (Platform::Physics2D::LayerMask::NameToLayer("Player") < 0) {
        Platform::Physics2D::LayerMask::SetName(8, "Player");
    }
    GameObject::Create("PrefabPool");
    GameObject::Create("ZarnGF")->AddComponent<Platform::Framework::ResourceComponent>();

    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Platform::Engine::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Platform::Engine::Camera>()->SetOrthographicSize(20.0f);

    auto mapObject = GameObject::Create("Map");
    // The map stays inactive until its children, its controller and its ID are in place, so
    // whatever runs on activation finds them. The place below is built the same way, with its
    // tiles laid first.
    mapObject->SetActive(false);
    auto placeRoot = GameObject::Create("PlaceRoot", mapObject);
    placeRoot->AddComponent<Platform::Engine::Grid>()->SetCellSize({1, 1, 0});
    auto wall = GameObject::Create("Wall", mapObject);
    wall->AddComponent<Platform::Physics2D::EdgeCollider2D>();
    wall->AddComponent<MapEdgeFog>();
    for (const char* band : {"FogTop", "FogBottom", "FogRight", "FogLeft"}) {
        auto fog = GameObject::Create(band, wall);
        fog->SetActive(false);
        fog->AddComponent<MapFogParticles>();
    }
    auto map = mapObject->AddComponent<WorldMapController>();
    map->SetMapID(1);
    mapObject->SetActive(true);
    auto placeObject = GameObject::Create("Place101", placeRoot);
    placeObject->SetActive(false);
    auto tiles = GameObject::Create("Ground", placeObject)->AddComponent<Platform::Engine::Tilemap>();
    // Covers -32 to 31 on both axes, 4,096 tiles around the origin.
    for (int y = -32; y < 32; ++y) {
        for (int x = -32; x < 32; ++x) {
            tiles->SetTile({x, y, 0}, Platform::Engine::Tile{});
        }
    }
    auto place = placeObject->AddComponent<PlaceController>();
    place->SetPlaceID(101);
    placeObject->SetActive(true);
    // The order matters: the place's bounds are updated once its tiles exist, then the map is
    // given the place and activates it, and the map's own bounds come last.
    place->updateBounds();
    map->SetPlaces({place});
    map->ActivatePlace(place);
    map->updateWorldBounds();

    for (int i = 0; i < 5; ++i) {
        auto enemy = GameObject::Create("Hunter");
        enemy->SetLayer(8);
        // Puts the enemies at x = -20, -10, 0, 10 and 20, all at y = 5.
        enemy->transform()->SetPosition({-20.0f + 10.0f * static_cast<float>(i), 5.0f, 0.0f});
        // A kinematic body is not pushed by forces or contacts, and nothing here sets a velocity.
        enemy->AddComponent<Platform::Physics2D::Rigidbody2D>()->SetBodyType(
            Platform::Physics2D::RigidbodyType2D::Kinematic);
        enemy->AddComponent<Platform::Physics2D::CircleCollider2D>()->SetRadius(0.3f);
    }

    auto spawner = std::make_shared<AnimalSpawner>(std::vector<std::string>{"Deer", "Boar"});
    spawner->random = std::make_shared<Platform::Core::Random>(21);
    auto spawn = spawner->Spawn(200, {0, 0, 0}, 25.0f, 0.0f);
    // Spawning finishes over several frames, so the engine is stepped until it reports completion.
    // The limit of 2,000 frames keeps a spawn that never completes from hanging the benchmark; the
    // "animals" counter then shows how many there were.
    for (int i = 0; i < 2000 && !spawn.IsCompleted(); ++i) {
        Engine::StepFrame();
    }
    return spawner;
}

void BM_Animals200Minute(benchmark::State& state)
{
    double fps = 0.0;
    int32_t alive = 0;
    for (auto _ : state) {
        // Building and tearing down the world are kept out of the library's time, and t0 covers
        // only the 3,600 steps.
        state.PauseTiming();
        auto spawner = buildAnimalWorld();
        // Read before the timed frames, so it is the number at the start of the minute.
        alive = spawner->CurrentAlive();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 3600; ++frame) {
            Engine::StepFrame();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // 3,600 frames in 3 seconds give 1,200 frames per second, a ratio of 2; here above 1 meets
        // the goal, unlike the searches.
        fps = 3600.0 / seconds;
        state.PauseTiming();
        // The spawner is disposed of while the engine is still running; the engine and then the
        // clock's attachment follow.
        spawner->Dispose();
        Engine::Shutdown();
        Platform::BehaviourTree::SharedClock::DetachFromEngine();
        state.ResumeTiming();
    }
    state.counters["animals"] = alive;
    state.counters["frames_per_second"] = fps;
    state.counters["ratio_goal_gt_1"] = fps / 600.0;
    std::printf("200 animals: %.0f frames per second, ratio %.2fx (goal > 1x of 600 fps)\n", fps, fps / 600.0);
}
// One iteration, so the counters and the printed line describe that single minute and not a mean.
BENCHMARK(BM_Animals200Minute)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
