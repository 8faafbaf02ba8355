// The menu-less road into a game.
#include "HotfixGamePlay/Procedure/HeadlessGame.h"
#include "HotfixGamePlay/Procedure/HeadlessYear.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Config/ConfigComponent.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "HotfixGamePlay/UI/UIShopTradeBase.h"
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

// What the start leaves behind for callers that poll it. Begin resets it, the catch in run fills
// it, and Failure reads it.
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

// Returns before the game exists. It hands the modules over, then launches run, which goes on over
// later frames; callers poll Ready and Failure to learn the outcome.
void HeadlessGame::Begin(StartMode mode, std::vector<const Platform::Core::Assembly*> assemblies)
{
    // Drops the failure of an earlier start, which would otherwise be reported for this one.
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
    // Nobody awaits the task, so run has to report its errors through Failure instead of letting
    // them escape.
    run(mode).Forget();
}

// Each stage needs the one before it: components, table list, basic tables, procedure machine,
// menu choice, running game. A stage that fails throws, and the single catch at the end turns the
// exception into the text Failure returns.
Platform::Tasks::Task<void> HeadlessGame::run(StartMode mode)
{
    try {
        int frames = 0;
        while (!GameEntry::Config()) {
            // Exactly 1200 frames are waited; the count of 1201 throws.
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
        // A list that is already there is used as it is.
        if (!configs->HasConfigVersionList()) {
            // Turns the callback into something the coroutine can await. The callback holds its
            // own shared pointer, so the source lives until the callback is released.
            auto listed = std::make_shared<Platform::Tasks::TaskCompletionSource<void>>();
            configs->InitConfigVersion([listed] { listed->TrySetResult(); });
            co_await listed->GetTask();
        }
        auto loaded = std::make_shared<Platform::Tasks::TaskCompletionSource<void>>();
        GameEntry::Config()->LoadGameBasicConfig([loaded](bool ok, const std::string& reason) {
            if (ok) {
                loaded->TrySetResult();
            } else {
                // The exception is rethrown at the co_await below and so ends in Failure with the
                // loader's reason.
                loaded->TrySetException(std::runtime_error("the basic tables did not load: " + reason));
            }
        });
        co_await loaded->GetTask();
        // As the preload procedure does: the forms' templates are parsed on worker threads from here.
        HotfixFramework::Runtime::UIExtension::PreloadUIFormTemplates();
        if (!GameEntry::ResetProcedure(HotfixBusiness::Procedure::ProcedureMainMenu::FullName)) {
            throw std::runtime_error("the procedure machine cannot start at the main menu");
        }
        auto procedures = GameEntry::Procedure();
        // The cast gives null for a procedure of another class, so the one test below covers that
        // case and a missing component.
        auto menu = procedures ? std::dynamic_pointer_cast<HotfixBusiness::Procedure::ProcedureMainMenu>(
                                     procedures->CurrentProcedure())
                               : nullptr;
        if (!menu) {
            throw std::runtime_error("the main menu is not the current procedure");
        }
        // Tested before the menu is asked, so that Failure names the real reason and not just a
        // refused choice.
        if (mode == StartMode::Continue && !HotfixBusiness::Procedure::ProcedureMainMenu::HasLastSave()) {
            throw std::runtime_error("there is no saved game to continue");
        }
        // Clears what an earlier load left, because the loop below takes any text there as the
        // failure of this continue.
        if (auto engine = Life::LifeEngine::GetInstance()) {
            engine->NoteLoadFailure({});
        }
        if (!(mode == StartMode::NewGame ? menu->NewGame() : menu->ContinueGame())) {
            throw std::runtime_error("the main menu refused the choice");
        }
        // The game gets its own 1200 frames, however many the components used up.
        frames = 0;
        while (!Ready()) {
            // A continue that failed says why (the key it missed, the field it refused) at once.
            auto engine = Life::LifeEngine::GetInstance();
            // Looked at before the frame count, so a known reason wins over the general timeout
            // message.
            if (mode == StartMode::Continue && engine && !engine->loadFailure().empty()) {
                throw std::runtime_error("the saved game did not load: " + engine->loadFailure());
            }
            if (++frames > kStartFrames) {
                throw std::runtime_error(mode == StartMode::NewGame ? "no new game started (are all five slots full?)"
                                                                    : "the saved game did not load");
            }
            co_await Platform::Tasks::NextFrame();
        }
    } catch (const std::exception& e) {
        // The text is copied, so it outlives the exception and this coroutine.
        road().Failure = e.what();
    }
}

// Can be called at any time, even before Begin: without an engine the answer is false.
bool HeadlessGame::Ready()
{
    auto engine = Life::LifeEngine::GetInstance();
    return engine && engine->isReady;
}

// Refers to the shared text, which the next Begin clears; copy it to keep it.
const std::string& HeadlessGame::Failure()
{
    return road().Failure;
}

// The slot is printed as the current save's entry key and stays blank when the game has no current
// save.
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

namespace {

// The staged roads' lengths in map units: 10 to 16 seconds of travel at 30 units a second.
constexpr float kStagedRoadLength = 300.0f;
// Added 0 to 3 times, giving lengths of 300, 360, 420 and 480: 10 seconds for the shortest and 16
// for the longest.
constexpr float kStagedRoadStep = 60.0f;
// One below the maxRole of 6 set on staged teams, so a full staged team still has a free place.
constexpr int32_t kMembersPerTeam = 5;

} // namespace

// Every test comes before the first change, so false means nothing was touched. The order then
// matters: roads first, then fighters and teams, then the dealing, and the exploration last, when
// its team has members. Counts of zero or less simply skip their loops.
bool HeadlessGame::StageSeededMonth(int32_t teams, int32_t recruits)
{
    auto engine = Life::LifeEngine::GetInstance();
    const auto tables = Items::ItemConfig::Tables();
    if (!engine || !engine->isReady || !engine->lifeRecruit() || !tables || !tables->TbPlace ||
        !tables->TbCharacterGenRule || tables->TbCharacterGenRule->DataList().empty()) {
        return false;
    }
    auto& roads = cfg::TbPlace::Roads();
    // Roads already registered are kept, so a second call in the same process does not add the
    // chain again.
    if (roads.empty()) {
        std::vector<int32_t> cities;
        for (const auto& place : tables->TbPlace->DataList()) {
            if (place->PlaceType == 0 && place->Id < Escort::DartStore::PlaceIdLimit) {
                cities.push_back(place->Id);
            }
        }
        // Written as i + 1 < size because size - 1 would wrap round for an empty list. Three
        // cities give two roads, of 300 and 360 units; a fifth road would be 300 again.
        for (size_t i = 0; i + 1 < cities.size(); ++i) {
            roads.push_back(
                {cities[i], cities[i + 1], kStagedRoadLength + kStagedRoadStep * static_cast<float>(i % 4)});
        }
        // Called once the chain is complete, and only when this call has built it.
        Escort::DartStoreMgr::Instance().RefreshRoads();
    }
    auto& base = *engine->dartBaseConfig();
    auto& store = *engine->lifeRecruit();
    const auto& rules = tables->TbCharacterGenRule->DataList();
    std::vector<Recruit::RecruitCharacterPtr> hired;
    for (int32_t i = 0; i < recruits; ++i) {
        // The rules are taken in turn: with 3 rules, 5 recruits use rules 0, 1, 2, 0, 1. The
        // modulo relies on the test above that the list is not empty.
        auto role = Recruit::RecruitCharacter::Create(*rules[static_cast<size_t>(i) % rules.size()],
                                                      base.characterCounter, base.forgeCounter);
        store.RecruitedCharacters().push_back(role);
        // The settlement is tied to the character's id, so a recruit without a character is hired
        // but gets no salary entry. The amount is negated because it is money going out.
        if (role->Character) {
            engine->lifeSettlement()->Add(std::make_shared<Settlement::MoneySettlement>(
                -role->Salary, Settlement::SettlementSourceType::Recruit, role->Character->Id));
        }
        hired.push_back(std::move(role));
    }
    std::vector<Recruit::RecruitTeamPtr> staged;
    for (int32_t t = 0; t < teams; ++t) {
        auto team = std::make_shared<Recruit::RecruitTeam>();
        team->name = "镖队" + std::to_string(t + 1);
        team->maxRole = 6;
        team->isInteractive = t == 0;
        team->isAI = true;
        team->curPlace = engine->bornPlace();
        store.Teams().push_back(team);
        staged.push_back(std::move(team));
    }
    // The fighters are dealt round the teams, at most five to a team.
    for (size_t i = 0; !staged.empty() && i < hired.size() && i < staged.size() * kMembersPerTeam; ++i) {
        // With 2 teams and 7 fighters, the first team gets fighters 0, 2, 4, 6 and the second 1,
        // 3, 5. With 12 fighters only 10 are placed; the last two stay hired without a team.
        const auto& team = staged[i % staged.size()];
        // Membership is recorded on both sides, and the two must agree.
        hired[i]->Team = team;
        team->roles.push_back(hired[i]);
    }
    // A lone team is also the interactive one, so it stays at home.
    if (staged.size() > 1) {
        HeadlessYear::SendExploring(staged.back());
    }
    return true;
}

// Changes nothing in the game. Teams and members are written in their stored order, so two runs
// give equal text only if that order agrees as well.
std::optional<std::string> HeadlessGame::Digest()
{
    auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->isReady || !engine->lifeData() || !engine->lifeRecruit()) {
        return std::nullopt;
    }
    using Life::SubPropertyType;
    const auto& clock = *engine->lifeTime();
    const auto& life = *engine->lifeData();
    // A missing property prints as 0, so it cannot be told from a real 0 in the text.
    const auto prestige = life.property ? life.property->GetProperty(SubPropertyType::Prestige) : nullptr;
    std::string text = fmt::format(
        "year {} month {} minutes {} money {} prestige {} explored {} events {}", clock.Time().Year, clock.Time().Month,
        clock.minutes, life.moneyInventory->DefaultMoneyCount(), prestige ? prestige->value() : 0,
        engine->lifeExplore() ? engine->lifeExplore()->completedExploreCount : 0, life.forecastedEvent().size());
    for (const auto& team : engine->lifeRecruit()->Teams()) {
        if (!team) {
            continue;
        }
        text += fmt::format(" | {} state {}", team->name, static_cast<int32_t>(team->curState));
        if (team->curPlace) {
            text += fmt::format(" at {}", team->curPlace->Id);
        }
        if (team->curRoad) {
            text += fmt::format(" road {}-{}", team->curRoad->fromId, team->curRoad->toId);
        }
        // Distances are rounded to two decimals and exploration progress to four; smaller
        // differences between runs do not show.
        if (const auto journey = engine->onGoingDartMgr() ? engine->onGoingDartMgr()->getOngoingTask(team) : nullptr) {
            text += fmt::format(" {} {:.2f}/{:.2f}", journey->IsDart() ? "escort" : "trip", journey->curPos,
                                journey->totalLength);
        }
        if (const auto exploring = Escort::ExploreTaskMgr::Instance().getOngoingTask(team)) {
            text += fmt::format(" exploring {:.4f}", exploring->progress);
        }
        for (const auto& role : team->roles) {
            // A member without life data still prints 0/0, which keeps the later members in their
            // positions.
            const auto* property = role && role->LifeData ? role->LifeData->property.get() : nullptr;
            const auto hp = property ? property->GetProperty(SubPropertyType::HitPoint) : nullptr;
            const auto loyalty = property ? property->GetProperty(SubPropertyType::Loyalty) : nullptr;
            text += fmt::format(" {}/{}", hp ? hp->value() : 0, loyalty ? loyalty->value() : 0);
        }
    }
    return text;
}

// Returns an empty string once the panel has been asked to open, otherwise the reason it was not.
// Buying and selling share the same store and parameters; `sell` only picks the panel.
std::string HeadlessGame::OpenTrade(int32_t shopRule, bool sell)
{
    auto engine = Life::LifeEngine::GetInstance();
    const auto tables = Items::ItemConfig::Tables();
    auto ui = GameEntry::UI();
    if (!engine || !engine->lifeShops() || !engine->lifeTime() || !tables || !tables->TbShopRule || !ui) {
        return "no game is running";
    }
    // Tested before the store is fetched, so an unknown rule number never reaches GetShopStore.
    if (!tables->TbShopRule->GetOrDefault(shopRule)) {
        return "there is no shop rule " + std::to_string(shopRule);
    }
    auto store = engine->lifeShops()->GetShopStore(shopRule);
    // Runs on every call and before the panel opens, so the panel is handed a store already
    // refreshed for the current game time.
    store->Refresh(*engine->lifeTime(), 0.8f, 1.3f);
    auto param = std::make_shared<UI::OpenShopParam>();
    param->Store = store;
    param->PauseTime = true;
    param->UseInventory = true;
    HotfixFramework::Runtime::UIExtension::OpenUIForm(
        *ui, sell ? HotfixCommon::EUIFormId::UISellPanel : HotfixCommon::EUIFormId::UIShopPanel,
        Platform::Core::Object(param));
    return "";
}

} // namespace HotfixGamePlay::Procedure
