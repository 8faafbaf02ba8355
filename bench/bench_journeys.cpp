// Game months with an agency on the roads, headless: 10 teams and 50 hired fighters staged as
// `quorvale --headless --seed S --new-game` stages its agency (escorts with their encounters and
// robberies, the inn, an exploration, the care passes, the month's end answered by the automatic
// teams), over the staged installation (build/<preset>/share/quorvale). A measured month runs from
// one month's start until the calendar shows the next, dialogue pauses included; the months start
// once the game screen is open (its busiest opening frame is printed apart, screen_opening_frame_ms).
// Goals: a game month in under 6 ms of wall time (over 10,000x real time); the busiest frame of
// those months under 1 ms. Each also prints a fixed piece of plain work timed in the same run
// (reference_ms, see MachineReference.h) and the month's ratio to it. The same game then plays on as `--months` plays
// it (dialogues answered as they open, watched battles fought by the battle view's stand-in, the last team exploring
// the offers), with the same goals. With QUORVALE_BENCH_SLOW_FRAMES=MS set, every measured frame of more than MS
// milliseconds is listed on stderr (month, frame, milliseconds), to find the busiest; with QUORVALE_BENCH_STOP_AFTER=N
// the program ends after N measured frames, so that a profiler collecting inside runMonth sees those frames alone.
#include "MachineReference.h"

#include "App/BuiltInAssemblies.h"
#include "App/LauncherRoot.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Battle/HeadlessBattleView.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Procedure/HeadlessGame.h"
#include "HotfixGamePlay/Procedure/HeadlessYear.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using HotfixGamePlay::Life::LifeEngine;
using HotfixGamePlay::Procedure::HeadlessGame;
using HotfixGamePlay::Procedure::HeadlessYear;
using Clock = std::chrono::steady_clock;

// A month of running clock; dialogues add frames in which the clock stands.
constexpr int kRunningFramesPerMonth = 3600;
constexpr int kFrameLimit = 4 * kRunningFramesPerMonth;

std::shared_ptr<LifeEngine> g_Engine;
// Answers the dialogues and sends the last team exploring, as a headless run of months does.
std::unique_ptr<HeadlessYear> g_Year;
std::filesystem::path g_DataDir;
// The busiest frame of the game screen's opening, seconds.
double g_ScreenOpening = 0;

// Whether a form of the game screen is still loading.
bool screenLoading()
{
    const auto ui = HotfixFramework::Runtime::GameEntry::UI();
    return ui && !ui->GetAllLoadingUIFormSerialIds().empty();
}

std::shared_ptr<LifeEngine> game()
{
    if (g_Engine) {
        return g_Engine;
    }
    g_DataDir = std::filesystem::temp_directory_path() / ("quorvale-bench-journeys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_DataDir);
    Platform::Core::AppPaths::SetReadWriteDataDir(g_DataDir);
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(20261231));
    Main::Runtime::LauncherRoot::StartEngine();
    HeadlessGame::Begin(HeadlessGame::StartMode::NewGame, Main::Runtime::BuiltInAssemblies());
    for (int i = 0; i < 2000 && !HeadlessGame::Ready() && HeadlessGame::Failure().empty(); ++i) {
        Platform::Engine::Engine::StepFrame();
    }
    // The game screen opens over the next frames (its forms' objects are built from their parsed
    // templates); that opening is the game's start, not a month of it, so it is timed apart and the
    // months start on the open screen. The teams still set out inside the first measured month.
    for (int i = 0; i < 2000 && HeadlessGame::Ready() && screenLoading(); ++i) {
        const auto f0 = Clock::now();
        Platform::Engine::Engine::StepFrame();
        g_ScreenOpening = std::max(g_ScreenOpening, std::chrono::duration<double>(Clock::now() - f0).count());
    }
    if (!HeadlessGame::Ready() || screenLoading() || !HeadlessGame::StageSeededMonth(10, 50)) {
        std::fprintf(stderr, "bench_journeys: the game did not start: %s\n", HeadlessGame::Failure().c_str());
        std::exit(1);
    }
    // Nobody watches: the battles a player would watch are fought by the view's stand-in, as in a
    // seeded headless run.
    HotfixGamePlay::Battle::HeadlessBattleView::Install();
    // Nobody answers either: the headless driver takes every dialogue's automatic or first choice,
    // so the month's events don't hold the clock.
    g_Year = std::make_unique<HeadlessYear>(1200);
    if (!g_Year->Begin()) {
        std::fprintf(stderr, "bench_journeys: the months cannot be played\n");
        std::exit(1);
    }
    g_Engine = LifeEngine::GetInstance();
    return g_Engine;
}

// Runs the month under way to its end; the wall time and the busiest frame, in seconds.
struct Month
{
    double seconds = 0;
    double busiest = 0;
    int frames = 0;
};

// A number from the environment (0 when unset).
double fromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::atof(text) : 0.0;
}

// The frames worth listing, milliseconds (0: none).
double slowFrameMs()
{
    static const double ms = fromEnvironment("QUORVALE_BENCH_SLOW_FRAMES");
    return ms;
}

// Measured frames after which the program ends (0: it runs to its end).
long stopAfterFrames()
{
    static const long frames = static_cast<long>(fromEnvironment("QUORVALE_BENCH_STOP_AFTER"));
    return frames;
}

Month runMonth(LifeEngine& engine)
{
    Month month;
    const int32_t start = engine.lifeTime()->Time().TotalMonth();
    const auto t0 = Clock::now();
    while (engine.lifeTime()->Time().TotalMonth() == start && month.frames < kFrameLimit) {
        const auto f0 = Clock::now();
        Platform::Engine::Engine::StepFrame();
        if (g_Year) {
            g_Year->AfterFrame();
        }
        const double frame = std::chrono::duration<double>(Clock::now() - f0).count();
        month.busiest = std::max(month.busiest, frame);
        if (slowFrameMs() > 0 && frame * 1e3 > slowFrameMs()) {
            std::fprintf(stderr, "slow frame: month %d frame %d %.3f ms\n", start, month.frames, frame * 1e3);
        }
        ++month.frames;
        static long measured = 0;
        if (stopAfterFrames() > 0 && ++measured >= stopAfterFrames()) {
            std::fprintf(stderr, "bench_journeys: stopped after %ld frames\n", measured);
            std::_Exit(0);
        }
    }
    month.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (month.frames >= kFrameLimit) {
        std::fprintf(stderr, "bench_journeys: the month did not end within %d frames\n", kFrameLimit);
        std::exit(1);
    }
    return month;
}

void monthCounters(benchmark::State& state, LifeEngine& engine, double seconds, double busiest, double frames)
{
    const double n = static_cast<double>(state.iterations());
    const double month = seconds / n;
    const double realTime = kRunningFramesPerMonth / 60.0;
    state.counters["month_ms_goal_lt_6"] = month * 1e3;
    state.counters["x_real_time_goal_gt_10000"] = realTime / month;
    state.counters["ratio_goal_lt_1"] = month / 0.006;
    state.counters["frames_per_month"] = frames / n;
    state.counters["busiest_frame_ms_goal_lt_1"] = busiest * 1e3;
    state.counters["busiest_ratio_goal_lt_1"] = busiest / 0.001;
    state.counters["journeys"] = static_cast<double>(engine.onGoingDartMgr()->AllTasks().size());
    // The same run's plain work, to compare runs on a loaded machine.
    const double reference = Bench::MachineReferenceSeconds();
    state.counters["reference_ms"] = reference * 1e3;
    state.counters["month_per_reference"] = month / reference;
}

void BM_JourneyMonth(benchmark::State& state)
{
    auto engine = game();
    double seconds = 0;
    double busiest = 0;
    double frames = 0;
    for (auto _ : state) {
        const Month month = runMonth(*engine);
        seconds += month.seconds;
        busiest = std::max(busiest, month.busiest);
        frames += month.frames;
    }
    monthCounters(state, *engine, seconds, busiest, frames);
    // Outside the months, for a view of the start: no goal of its own.
    state.counters["screen_opening_frame_ms"] = g_ScreenOpening * 1e3;
}
BENCHMARK(BM_JourneyMonth)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_PlayedMonth(benchmark::State& state)
{
    auto engine = game();
    if (!g_Year) {
        g_Year = std::make_unique<HeadlessYear>(1200);
        if (!g_Year->Begin()) {
            std::fprintf(stderr, "bench_journeys: the months cannot be played\n");
            std::exit(1);
        }
    }
    double seconds = 0;
    double busiest = 0;
    double frames = 0;
    for (auto _ : state) {
        const Month month = runMonth(*engine);
        seconds += month.seconds;
        busiest = std::max(busiest, month.busiest);
        frames += month.frames;
    }
    monthCounters(state, *engine, seconds, busiest, frames);
    state.counters["escorts_delivered"] = g_Year->EscortsDelivered();
    state.counters["explorations"] = g_Year->ExplorationsCompleted();
}
BENCHMARK(BM_PlayedMonth)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_Year.reset();
    g_Engine.reset();
    Platform::Engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(g_DataDir, ec);
    return 0;
}
