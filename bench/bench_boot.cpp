// Cold start to the first frame of the main menu, headless, in package mode over the staged
// installation (build/<preset>/share/quorvale) with its full content: the launcher's road, the
// hand-over, the basic tables, the publisher's check and the main menu form. One start per run
// (the process's first; a second in the same process would find its caches warm), with the
// privacy agreement already given, as on every start after the first.
// Goal: under 500 ms of wall time. Its parts are printed beside it.
#include "App/LauncherRoot.h"
#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixBusiness/Procedure/ProcedurePreload.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/Procedure/LauncherProcedures.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Matches by dynamic cast, so a procedure derived from T counts too. False as long as there is no
// procedure component or no current procedure, which lets the frame loop ask from its first frame
// on.
template <class T> bool currentIs()
{
    auto procedures = HotfixFramework::Runtime::GameEntry::Procedure();
    return procedures && std::dynamic_pointer_cast<T>(procedures->CurrentProcedure()) != nullptr;
}

bool menuShown()
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    return ui && HotfixFramework::Runtime::UIExtension::HasUIForm(*ui, HotfixCommon::EUIFormId::UIMainMenuForm);
}

void BM_ColdStartToMainMenu(benchmark::State& state)
{
    // The process id in the name keeps two runs at the same time out of each other's data.
    const auto dataDir = std::filesystem::temp_directory_path() / ("quorvale-bench-boot-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        Platform::Core::AppPaths::SetReadWriteDataDir(dataDir);
        // Taken after the folder is cleared, so that disk work stays out of the figure; writing
        // the setting and the resource mode below is counted in start_ms.
        const auto start = Clock::now();
        Main::Runtime::LauncherRoot::StartEngine();
        // The component is looked up only once the engine has started, and the key is written
        // before the launcher's procedures start.
        if (auto setting = Platform::Framework::FrameworkComponents::Get<Platform::Framework::SettingComponent>()) {
            setting->Settings()->SetBool(HotfixBusiness::Procedure::ProcedureMainMenu::PrivacyAgreedKey, true);
        }
        if (auto resources = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()) {
            resources->Manager().SetResourceMode(Platform::Framework::ResourceMode::Package);
        }
        Main::Runtime::Procedure::LauncherProcedures::Start();
        const auto launched = Clock::now();
        // A default time_point marks a stage not reached yet, so each stamp below is taken once,
        // at the first frame that shows the stage.
        Clock::time_point handedOver{}, tablesIn{};
        int frames = 0;
        // The cap ends the loop if the menu never opens. The menu is looked for before each step,
        // so `frames` is the number of frames stepped.
        for (; frames < 2000 && !menuShown(); ++frames) {
            Platform::Engine::Engine::StepFrame();
            // The main menu procedure is accepted too, because the preload may come and go within
            // one step. Both stamps then fall in the same pass and preload_ms is close to zero.
            if (handedOver == Clock::time_point{} && (currentIs<HotfixBusiness::Procedure::ProcedurePreload>() ||
                                                      currentIs<HotfixBusiness::Procedure::ProcedureMainMenu>())) {
                handedOver = Clock::now();
            }
            if (tablesIn == Clock::time_point{} && currentIs<HotfixBusiness::Procedure::ProcedureMainMenu>()) {
                tablesIn = Clock::now();
            }
        }
        const auto shown = Clock::now();
        if (!menuShown()) {
            state.SkipWithError("the main menu did not open");
            break;
        }
        const double total = ms(start, shown);
        // Google Benchmark takes manual time in seconds: a total of 410 ms is passed as 0.41.
        state.SetIterationTime(total / 1000.0);
        state.counters["total_ms"] = total;
        state.counters["frames"] = frames;
        // Each part starts at the stamp where the one before ends, so the four add up to total_ms:
        // 120 + 80 + 150 + 60 = 410.
        state.counters["start_ms"] = ms(start, launched);
        state.counters["launcher_ms"] = ms(launched, handedOver);
        state.counters["preload_ms"] = ms(handedOver, tablesIn);
        state.counters["menu_ms"] = ms(tablesIn, shown);
        std::printf("cold start to the main menu: %.1f ms in %d frames (goal < 500 ms), ratio %.2fx of the goal; "
                    "engine and framework %.1f ms, launcher road and hand-over %.1f ms, then to the main menu "
                    "procedure (the basic tables) %.1f ms, publisher check and form %.1f ms\n",
                    total, frames, total / 500.0, ms(start, launched), ms(launched, handedOver),
                    ms(handedOver, tablesIn), ms(tablesIn, shown));
        Platform::Engine::Engine::Shutdown();
    }
    std::filesystem::remove_all(dataDir);
}
// With manual time the reported figure is the one set above, without clearing the folder or
// shutting down.
BENCHMARK(BM_ColdStartToMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
