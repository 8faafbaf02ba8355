// A running game, headless: a game month (3,600 frames) of an agency with 10 teams and 50 hired
// fighters, half of the teams on the road, started through the same menu-less road as
// `quorvale --headless --new-game` over the staged installation (build/<preset>/share/quorvale).
// Goals: a month in under 6 ms of wall time (over 10,000x real time; headless frames draw nothing);
// a save of that game under 2 ms on the main thread, and its whole time (main thread, worker,
// disk) under 1.5x one plain write of the same bytes with fsync.
#include "MachineReference.h"

#include "App/BuiltInAssemblies.h"
#include "App/LauncherRoot.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Procedure/HeadlessGame.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

using HotfixGamePlay::Life::LifeEngine;

constexpr int kFramesPerMonth = 3600;

std::shared_ptr<LifeEngine> g_Engine;
std::filesystem::path g_DataDir;

// The game, made once for every benchmark of this run.
std::shared_ptr<LifeEngine> game()
{
    if (g_Engine) {
        return g_Engine;
    }
    g_DataDir = std::filesystem::temp_directory_path() / ("quorvale-bench-life-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_DataDir);
    Platform::Core::AppPaths::SetReadWriteDataDir(g_DataDir);
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
    Main::Runtime::LauncherRoot::StartEngine();
    using HotfixGamePlay::Procedure::HeadlessGame;
    HeadlessGame::Begin(HeadlessGame::StartMode::NewGame, Main::Runtime::BuiltInAssemblies());
    for (int i = 0; i < 2000 && !HeadlessGame::Ready() && HeadlessGame::Failure().empty(); ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    if (!HeadlessGame::Ready()) {
        std::fprintf(stderr, "bench_life: the game did not start: %s\n", HeadlessGame::Failure().c_str());
        std::exit(1);
    }
    auto engine = LifeEngine::GetInstance();
    auto& base = *engine->dartBaseConfig();
    auto& hired = engine->lifeRecruit()->RecruitedCharacters();
    const auto tables = HotfixGamePlay::Items::ItemConfig::Tables();
    const auto rule = tables->TbCharacterGenRule->DataList().front();
    while (hired.size() < 50) {
        hired.push_back(
            HotfixGamePlay::Recruit::RecruitCharacter::Create(*rule, base.characterCounter, base.forgeCounter));
    }
    for (int t = 0; t < 10; ++t) {
        auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
        team->name = "镖队" + std::to_string(t + 1);
        team->maxRole = 6;
        team->curPlace = tables->TbPlace->Get(10001);
        for (int m = 0; m < 5; ++m) {
            auto role = hired[static_cast<size_t>(t * 5 + m)];
            team->roles.push_back(role);
            role->Team = team;
        }
        engine->lifeRecruit()->Teams().push_back(team);
        if (t < 5) {
            // A road long enough to last the month.
            auto trip = std::make_shared<HotfixGamePlay::Escort::RouteTask>();
            trip->From = tables->TbPlace->Get(10001);
            trip->To = tables->TbPlace->Get(10002);
            auto journey = HotfixGamePlay::Escort::OnGoingRouteTask::Create(
                trip, team, {cfg::GamePlaceRoad{10001, 10002, 1000000}});
            engine->onGoingDartMgr()->addTask(journey);
        }
    }
    g_Engine = engine;
    return engine;
}

void BM_GameMonth(benchmark::State& state)
{
    auto engine = game();
    double seconds = 0;
    for (auto _ : state) {
        // The month's end falls inside the measured month.
        engine->lifeTime()->Reset(engine->lifeTime()->Time(), 12);
        engine->lifeTime()->SetStopped(false);
        const auto t0 = std::chrono::steady_clock::now();
        Platform::Engine::Engine::Run(kFramesPerMonth);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double month = seconds / static_cast<double>(state.iterations());
    const double realTime = kFramesPerMonth / 60.0;
    state.counters["month_ms_goal_lt_6"] = month * 1e3;
    state.counters["frames_per_s"] = kFramesPerMonth / month;
    state.counters["x_real_time_goal_gt_10000"] = realTime / month;
    state.counters["ratio_goal_lt_1"] = month / 0.006;
    // A fixed piece of plain work timed in the same run, to compare runs on a loaded machine.
    const double reference = Bench::MachineReferenceSeconds();
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["month_per_reference"] = month / reference;
}
BENCHMARK(BM_GameMonth)->Unit(benchmark::kMillisecond)->Iterations(10);

// One plain write of `bytes` with fsync, the reference of a save's whole time.
double writeOnce(const std::string& bytes)
{
    const auto file = g_DataDir / "plain-write.bin";
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0) {
        std::fprintf(stderr, "bench_life: cannot write %s\n", file.c_str());
        std::exit(1);
    }
    ::close(fd);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_SaveGame(benchmark::State& state)
{
    auto engine = game();
    double prepare = 0;
    double total = 0;
    double plain = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto prepared = engine->PrepareSave();
        const auto t1 = std::chrono::steady_clock::now();
        prepare += std::chrono::duration<double>(t1 - t0).count();
        const std::string both = prepared->EntryText + prepared->SlotListText;
        bytes = both.size();
        const auto t2 = std::chrono::steady_clock::now();
        if (!engine->SaveGameAndWait()) {
            std::fprintf(stderr, "bench_life: the save failed\n");
            std::exit(1);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
        plain += writeOnce(both);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_bytes"] = static_cast<double>(bytes);
    state.counters["main_thread_ms_goal_lt_2"] = prepare / n * 1e3;
    state.counters["total_ms"] = total / n * 1e3;
    state.counters["plain_fsync_ms"] = plain / n * 1e3;
    state.counters["ratio_goal_lt_1.5"] = plain > 0 ? total / plain : 0.0;
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_Engine.reset();
    Platform::Engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_DataDir, ec);
    return 0;
}
