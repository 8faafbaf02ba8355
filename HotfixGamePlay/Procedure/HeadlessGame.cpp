// The menu-less road into a game.
#include "HotfixGamePlay/Procedure/HeadlessGame.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Main.Runtime/Base/GameEntryMain.h"
#include "Main.Runtime/Base/HotfixAssemblyList.h"
#include "Main.Runtime/Config/LubanConfigComponent.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <fmt/format.h>

namespace HotfixGamePlay::Procedure {

namespace {

using HotfixFramework::Runtime::GameEntry;

struct Road
{
    std::string Failure;
};

Road& road()
{
    static Road r;
    return r;
}

// Frames the start may take before it counts as failed (the tables load over a few frames).
constexpr int kStartFrames = 1200;

} // namespace

void HeadlessGame::Begin(StartMode mode, std::vector<const Platform::Core::Assembly*> assemblies)
{
    road() = Road{};
    // The hot-update modules, as the launcher hands them over: the launcher's own module is
    // always searched for procedures besides them.
    auto list = std::make_shared<Main::Runtime::HotfixAssemblyList>();
    for (const auto* assembly : assemblies) {
        if (assembly != nullptr && assembly->Name() != "Main.Runtime") {
            list->Assemblies.push_back(assembly);
        }
    }
    // The hand-over loads the framework's own components; the machine is started below.
    GameEntry::SetEntranceProcedure("");
    HotfixFramework::Runtime::AppMain::Entrance({Platform::Core::Object(list)});
    run(mode).Forget();
}

Platform::Tasks::Task<void> HeadlessGame::run(StartMode mode)
{
    try {
        int frames = 0;
        while (!GameEntry::Config()) {
            if (++frames > kStartFrames) {
                throw std::runtime_error("the framework's components did not load");
            }
            co_await Platform::Tasks::NextFrame();
        }
        // The packaged table list, as the launcher reads it in package mode.
        auto configs = Main::Runtime::GameEntryMain::LubanConfig();
        if (!configs) {
            throw std::runtime_error("the launcher's configuration component is missing");
        }
        if (!configs->HasConfigVersionList()) {
            auto listed = std::make_shared<Platform::Tasks::TaskCompletionSource<void>>();
            configs->InitConfigVersion([listed] { listed->TrySetResult(); });
            co_await listed->GetTask();
        }
        auto loaded = std::make_shared<Platform::Tasks::TaskCompletionSource<void>>();
        GameEntry::Config()->LoadGameBasicConfig([loaded](bool ok, const std::string& reason) {
            if (ok) {
                loaded->TrySetResult();
            } else {
                loaded->TrySetException(std::runtime_error("the basic tables did not load: " + reason));
            }
        });
        co_await loaded->GetTask();
        if (!GameEntry::ResetProcedure(HotfixBusiness::Procedure::ProcedureMainMenu::FullName)) {
            throw std::runtime_error("the procedure machine cannot start at the main menu");
        }
        auto procedures = GameEntry::Procedure();
        auto menu = procedures ? std::dynamic_pointer_cast<HotfixBusiness::Procedure::ProcedureMainMenu>(
                                     procedures->CurrentProcedure())
                               : nullptr;
        if (!menu) {
            throw std::runtime_error("the main menu is not the current procedure");
        }
        if (mode == StartMode::Continue && !HotfixBusiness::Procedure::ProcedureMainMenu::HasLastSave()) {
            throw std::runtime_error("there is no saved game to continue");
        }
        if (!(mode == StartMode::NewGame ? menu->NewGame() : menu->ContinueGame())) {
            throw std::runtime_error("the main menu refused the choice");
        }
        frames = 0;
        while (!Ready()) {
            if (++frames > kStartFrames) {
                throw std::runtime_error(mode == StartMode::NewGame ? "no new game started (are all five slots full?)"
                                                                    : "the saved game did not load");
            }
            co_await Platform::Tasks::NextFrame();
        }
    } catch (const std::exception& e) {
        road().Failure = e.what();
    }
}

bool HeadlessGame::Ready()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->isReady;
}

const std::string& HeadlessGame::Failure()
{
    return road().Failure;
}

std::optional<std::string> HeadlessGame::Describe()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->isReady || !engine->lifeData()) {
        return std::nullopt;
    }
    const auto& clock = *engine->lifeTime();
    return fmt::format("year {} month {} minutes {} money {} slot {}", clock.Time().Year, clock.Time().Month,
                       clock.minutes, engine->lifeData()->moneyInventory->DefaultMoneyCount(),
                       engine->currentSave ? engine->currentSave->EntryKey : std::string());
}

bool HeadlessGame::SaveAndWait()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->SaveGameAndWait();
}

} // namespace HotfixGamePlay::Procedure
