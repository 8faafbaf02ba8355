// The life engine: building, rebuilding, saving and ending a game.
#include "HotfixGamePlay/Life/LifeEngine.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Battle/ConsoleBattleViewQueue.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemEquipManager.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/Life/LifeNode.h"
#include "HotfixGamePlay/Life/NextMonthCommand.h"
#include "HotfixGamePlay/Life/SaveEntryCheck.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/DialogueHelper.h"
#include "HotfixGamePlay/Utils/IDGenerator.h"
#include "HotfixGamePlay/Utils/StringExtension.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/Setting/SettingBatch.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace HotfixGamePlay::Life {

namespace {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixFramework::Runtime::Json::SaveJsonError;
using Main::Runtime::RegistFunction;
using Platform::Core::Object;
using Platform::Tasks::Task;

// Null both when there is no settings component and when the component has no store, so callers
// test one pointer for either case.
Platform::Framework::SettingStore* settingStore()
{
    auto setting = GameEntry::Setting();
    return setting ? setting->Settings() : nullptr;
}

// Forged items live in the item table for the game that made them.
void clearForgedItems()
{
    // The table may not be loaded yet, hence the test. The two managers are told in any case,
    // since each holds forged items of its own apart from the table.
    if (auto items = Items::ItemConfig::FindTbItem()) {
        items->ClearForgedItem();
    }
    Items::ItemEquipManager::Instance().EvictForgedItems();
    Items::ItemUsageManager::Instance().EvictForgedItems();
}

// Turns a slot's bare entry key into the name its game is stored under. Slots and the LastSaveKey
// setting hold the bare key; only the store's setting names carry the prefix.
std::string entryKeyOf(const std::string& entryKey)
{
    return std::string(SaveKeys::EntryPrefix) + entryKey;
}

// Shifts the UTC clock by the zone's offset and relabels the result as local time, cut to whole
// milliseconds. With an offset of 28800 seconds, 12:00 UTC becomes 20:00. If localtime_r fails,
// the offset stays 0 and the result is the UTC reading.
HotfixFramework::Runtime::Json::DateTime localNow()
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    long offset = 0;
    if (localtime_r(&seconds, &local) != nullptr) {
        offset = local.tm_gmtoff;
    }
    return local_time<milliseconds>(now.time_since_epoch() + std::chrono::seconds(offset));
}

// The slot headers kept inside the stored entries, for a slot list that cannot be read.
std::vector<GameSavePtr> headersFromEntries(const Platform::Framework::SettingStore& store)
{
    std::vector<GameSavePtr> headers;
    for (const auto& name : store.GetAllSettingNames()) {
        // The backup test is a prefix test too, so the numbered copies that LoadSaves makes are
        // passed over along with the first one. They hold slot lists, not games.
        if (!name.starts_with(SaveKeys::EntryPrefix) || name.starts_with(SaveKeys::GameSaveBackup)) {
            continue;
        }
        auto text = store.GetObjectJson(name);
        if (!text) {
            continue;
        }
        // The try is inside the loop, so an entry that cannot be parsed costs only its own game
        // and the search goes on with the next name.
        try {
            auto json = SaveJson::Parse(*text, name);
            const auto& body = json.at(HotfixFramework::Runtime::Json::kObjectKey);
            if (!body.contains("bref")) {
                continue;
            }
            auto header = std::make_shared<GameSave>();
            HotfixFramework::Runtime::Json::detail::read(body["bref"], *header, name + ".bref");
            // A header counts only if it points back to the very setting it was found in. A
            // mismatched key would list a slot whose later read opens another entry, or none.
            if (!header->EntryKey.empty() && entryKeyOf(header->EntryKey) == name && !header->IsEmpty) {
                headers.push_back(std::move(header));
            }
        } catch (const std::exception& e) {
            Platform::Core::Log::Warning("The save " + name + " cannot be read: " + e.what());
        }
    }
    // The newest game comes first. The slots' former positions are not looked up here, so a
    // recovered list is ordered by save time, not by the old slot order.
    std::sort(headers.begin(), headers.end(),
              [](const GameSavePtr& a, const GameSavePtr& b) { return a->UpdateAt > b->UpdateAt; });
    return headers;
}

} // namespace

LifeEngine::LifeEngine() = default;

// GameState holds a pointer to the engine without owning it (see initGameEvent), so it would
// dangle if left in place. The comparison leaves alone a state that something else installed
// since.
LifeEngine::~LifeEngine()
{
    if (GameState::Current().get() == static_cast<IGameState*>(this)) {
        GameState::SetCurrent(nullptr);
    }
}

// The clock and the shop stocks are made once here and are reset or cleared between games. The
// other stores are made afresh by CreateNewGame and LoadGameEntry, so a pointer to one of those
// goes stale when the next game starts.
void LifeEngine::Awake()
{
    SingletonMono<LifeEngine>::Awake();
    m_LifeTime = gameObject()->AddComponent<LifeTime>();
    m_LifeShops = gameObject()->AddComponent<Items::ShopStoreController>();
    LoadSaves();
}

// Works in three stages: read the list, or rebuild it from the entries when it is unreadable or
// absent; replace null slots; pad with empty ones. Without a store only the padding has an effect,
// so callers get usable slots in that case too.
void LifeEngine::LoadSaves()
{
    saves.clear();
    m_SavesUnreadable = false;
    auto* store = settingStore();
    if (store != nullptr) {
        if (auto text = store->GetObjectJson(SaveKeys::GameSave)) {
            try {
                saves = SaveJson::ReadWrapped<std::vector<GameSavePtr>>(*text, SaveKeys::GameSave);
            } catch (const SaveJsonError& e) {
                // Kept aside before any save can overwrite it, and the games it listed are found
                // again through their entries.
                m_SavesUnreadable = true;
                std::string backup = SaveKeys::GameSaveBackup;
                // Looks for a backup name that is free or already holds this same text. If the
                // plain name holds a different text, the copy goes to the name ending in ".1",
                // then ".2". A list that stays unreadable over several starts is therefore not
                // copied again each time.
                for (int i = 1; store->HasSetting(backup) && store->GetObjectJson(backup) != text; ++i) {
                    backup = std::string(SaveKeys::GameSaveBackup) + "." + std::to_string(i);
                }
                auto batch = store->BeginBatch();
                batch.SetString(backup, *text);
                batch.Commit();
                store->Save().Forget();
                saves = headersFromEntries(*store);
                Platform::Core::Log::Error(std::string("The save list cannot be read (") + e.what() +
                                           "); it is kept as '" + backup + "' and " + std::to_string(saves.size()) +
                                           " saved games were found again");
                HotfixFramework::Runtime::UIExtension::ShowToast("存档列表无法读取，已备份并从存档中恢复", 3000);
            }
        } else if (auto found = headersFromEntries(*store); !found.empty()) {
            // Every save writes the list with its entry, so saved games without a list mean the
            // list was lost; the games are found again as for an unreadable list.
            saves = std::move(found);
            Platform::Core::Log::Error(std::string("The save list ") + SaveKeys::GameSave + " is missing, though " +
                                       std::to_string(saves.size()) +
                                       " saved games were found again from their entries");
            HotfixFramework::Runtime::UIExtension::ShowToast("存档列表丢失，已从存档中恢复", 3000);
        }
    }
    // A null in the stored list becomes an empty slot instead of being erased, which keeps the
    // positions of the slots after it; SaveTitle takes its number from that position.
    for (auto& slot : saves) {
        if (!slot) {
            slot = std::make_shared<GameSave>();
            slot->IsEmpty = true;
        }
    }
    // A list of two slots gets three empty ones; a list longer than the minimum keeps its length.
    while (saves.size() < static_cast<size_t>(MinSaveSlots)) {
        auto slot = std::make_shared<GameSave>();
        slot->IsEmpty = true;
        saves.push_back(std::move(slot));
    }
}

// No value means that no recruit store was ever made, which differs from a store with nobody in
// it, for which the count is 0. The two getters below follow the same rule.
std::optional<int32_t> LifeEngine::GetRecruitedCharacterCount() const
{
    if (!m_LifeRecruit) {
        return std::nullopt;
    }
    return static_cast<int32_t>(m_LifeRecruit->RecruitedCharacters().size());
}

std::optional<int32_t> LifeEngine::GetTeamCount() const
{
    if (!m_LifeRecruit) {
        return std::nullopt;
    }
    return static_cast<int32_t>(m_LifeRecruit->Teams().size());
}

std::optional<int32_t> LifeEngine::GetCompletedExploreCount() const
{
    if (!m_LifeExplore) {
        return std::nullopt;
    }
    return m_LifeExplore->completedExploreCount;
}

void LifeEngine::assignEntryKey(GameSave& slot)
{
    // A slot that already has a key keeps it, even after its game was deleted. A new game in a
    // used slot therefore overwrites the old entry at its first save instead of leaving it behind
    // as an orphan.
    if (slot.EntryKey.empty()) {
        // Ids restart with every process: a key another slot holds is drawn again.
        slot.EntryKey = Utils::IDGenerator::GenerateEntryKey([this](std::string_view key) {
            return std::any_of(saves.begin(), saves.end(),
                               [&](const GameSavePtr& other) { return other && other->EntryKey == key; });
        });
    }
}

// This is not a coroutine: all the work is done before it returns, and a failure comes back as a
// failed task, not as an exception thrown at the caller. Any exception on the way goes through
// resetAfterFailure, so no half-built game stays installed.
Task<void> LifeEngine::CreateNewGame(GameSavePtr save)
{
    try {
        currentSave = std::move(save);
        m_MonthEndPending = false;
        // The game's slot is named from the start, not only by its first save: what reports the
        // running game ("game ready: ... slot K") names the slot its saves will go to.
        if (currentSave) {
            assignEntryKey(*currentSave);
        }
        m_LifeRecruit = std::make_shared<Recruit::RecruitStore>(3);
        m_LifeExplore = Escort::ExploreStore::CreateExploreStore();
        m_LifeDartExplore = Escort::ExploreStore::CreateDartExploreStore();
        m_LifeIndustry = std::make_shared<Items::IndustryStore>();
        m_OnGoingDartMgr = std::make_shared<Escort::OnGoingDartMgr>();
        m_DartBaseConfig = std::make_shared<Escort::DartBaseConfig>();
        m_LifeTime->Reset();
        m_LifeData = LifeData::CreateForPlayer();
        m_LifeData->DoForecast(*m_LifeTime);
        // The settlement store works on the player's own wallet, so the life has to exist first.
        // LoadGameEntry keeps the same order.
        m_LifeSettlement = std::make_shared<Settlement::SettlementStore>(m_LifeData->moneyInventory);
        const auto tables = Items::ItemConfig::Tables();
        if (!tables || !tables->TbPlace || !tables->TbCharacterGenRule) {
            throw std::runtime_error("the game tables are not loaded");
        }
        m_BornPlace = tables->TbPlace->Get(Platform::Core::Random::Default().Range(10001, 10050));
        const auto rule = Recruit::RecruitStore::getRandomCharacterGenRule(tables->TbCharacterGenRule->DataList());
        if (!rule) {
            throw std::runtime_error("the character generation table is empty");
        }
        isReady = true;
        m_LifeTime->SetStopped(false);
        // The player character must be the first recruit and must share m_LifeData: a load takes
        // the player's life from the front of the recruit list. Inserting anyone before it would
        // make that person the player after the next load.
        m_LifeRecruit->RecruitedCharacters().push_back(Recruit::RecruitCharacter::Create(
            *rule, m_LifeData, m_DartBaseConfig->characterCounter, m_DartBaseConfig->forgeCounter));
        initGameEvent();
    } catch (const std::exception& e) {
        resetAfterFailure();
        return Task<void>::FromException(
            std::make_exception_ptr(std::runtime_error(std::string("A new game cannot be created: ") + e.what())));
    }
    return Platform::Tasks::CompletedTask();
}

// Rebuilds in order of dependence: recruits, the player's life from the first recruit, the clock,
// the wallet's settlements, the industries derived from them, then the journeys that refer to
// teams. Like CreateNewGame it runs to its end before returning and reports errors through the
// task.
Task<void> LifeEngine::LoadGameEntry(GameSavePtr save, GameSaveEntryPtr entry)
{
    // Cleared before anything can fail, so that the notices and the reason belong to this load
    // alone.
    m_LoadNotices.clear();
    m_LoadFailure.clear();
    try {
        if (!save || !entry) {
            throw std::runtime_error("no save");
        }
        if (!entry->Recruit) {
            throw std::runtime_error("the save has no recruits");
        }
        currentSave = save;
        m_MonthEndPending = false;
        m_BornPlace = entry->BornPlace;
        if (!m_BornPlace) {
            throw std::runtime_error("the save has no home city");
        }
        // The recruits are moved out of the entry and the emptied member is reset, so an entry can
        // be loaded only once. A second attempt with the same object stops at the check above with
        // "the save has no recruits". A retry must read the entry again.
        m_LifeRecruit = std::make_shared<Recruit::RecruitStore>(std::move(*entry->Recruit), m_BornPlace);
        entry->Recruit.reset();
        m_LifeExplore = Escort::ExploreStore::CreateExploreStore();
        m_LifeDartExplore = Escort::ExploreStore::CreateDartExploreStore();
        m_LifeIndustry = std::make_shared<Items::IndustryStore>();
        m_OnGoingDartMgr = std::make_shared<Escort::OnGoingDartMgr>();
        // A save without this record gets a default one. The object is shared with the entry, not
        // copied.
        m_DartBaseConfig = entry->DartBaseConfig ? entry->DartBaseConfig : std::make_shared<Escort::DartBaseConfig>();
        const auto& hired = m_LifeRecruit->RecruitedCharacters();
        if (hired.empty() || !hired.front() || !hired.front()->LifeData) {
            throw std::runtime_error("the save has no player character");
        }
        m_LifeData = hired.front()->LifeData;
        // The clock is taken from the header inside the entry, which was written as part of the
        // same text as the game. The slot's header is used only when the entry has none.
        const auto& header = entry->bref ? *entry->bref : *save;
        m_LifeTime->Reset(header.LifeTime, header.TimeMinutes);
        // The life's chain is not saved: it starts again at the home city.
        auto node = LifeNode::CreateEmptyNode();
        node->Place = m_BornPlace;
        m_LifeData->current = node;
        node->Forecast();
        m_LifeSettlement = std::make_shared<Settlement::SettlementStore>(m_LifeData->moneyInventory);
        // rebuildIndustries reads its list from the settlement store, so the settlements must be
        // restored before it runs.
        m_LifeSettlement->OnLoadFromJson(entry->Settlements);
        rebuildIndustries();
        // Journeys are tied to the teams passed in here, so the recruit store has to be rebuilt
        // already.
        m_OnGoingDartMgr->OnLoadFromJson(entry->OnGoingTasks, m_LifeRecruit->Teams());
        Escort::ExploreTaskMgr::Instance().OnLoadFromJson(entry->OnGoingExplores, m_LifeRecruit->Teams());
        // States are keyed by their id: if a save holds two with one id, the later replaces the
        // earlier.
        for (const auto& area : entry->AreaStates) {
            mapAreaStates[area.id] = area;
        }
        for (const auto& city : entry->CityStates) {
            mapCityStates[city.id] = city;
        }
        // Set before initGameEvent because that runs the OnLifeStart and AfterLifeChange
        // callbacks, which then find a game that counts as running and can be saved.
        isReady = true;
        m_LifeTime->SetStopped(save->IsPaused);
        initGameEvent();
        // Comes after initGameEvent, so the statement is shown when the game state is installed
        // and the handlers are registered.
        resumeMonthEnd(*entry);
        tellLoadNotices(entry->LoadNotices);
    } catch (const std::exception& e) {
        // Resetting comes first and the reason is stored afterwards, so the player can be told why
        // while the engine is already back to no game.
        resetAfterFailure();
        m_LoadFailure = std::string("The save cannot be loaded: ") + e.what();
        return Task<void>::FromException(std::make_exception_ptr(std::runtime_error(m_LoadFailure)));
    }
    return Platform::Tasks::CompletedTask();
}

void LifeEngine::rebuildIndustries()
{
    const auto tables = Items::ItemConfig::Tables();
    for (const auto& income : m_LifeSettlement->Settlements()) {
        if (!income || income->sourceType != static_cast<int32_t>(Settlement::SettlementSourceType::Industry)) {
            continue;
        }
        // A null here covers both missing tables and an unknown rule. The next statement may use
        // the tables without testing them again, because a rule that was found proves they exist.
        const auto rule = tables && tables->TbPlacePurchaseRule
                              ? tables->TbPlacePurchaseRule->GetOrDefault(income->sourceId)
                              : nullptr;
        const auto place = rule && tables->TbPlace ? tables->TbPlace->GetOrDefault(rule->PlaceId) : nullptr;
        if (!place) {
            Platform::Core::Log::Warning(
                fmt::format("The industry of purchase rule {0} is not restored: the tables have no such rule or place",
                            income->sourceId));
            continue;
        }
        m_LifeIndustry->Add(Items::IndustryItem::Bought(rule, place));
    }
}

void LifeEngine::resumeMonthEnd(const GameSaveEntry& entry)
{
    // Only a month end's settlement counts payments; the answer's closing of the month resets them.
    const bool paidThisMonth =
        std::any_of(entry.Settlements.begin(), entry.Settlements.end(),
                    [](const Settlement::MoneySettlementPtr& s) { return s && s->curPaidTimes > 0; });
    // Either sign is enough. The flag is put back in memory as well, so a save taken before the
    // statement is answered records the pending month again.
    m_MonthEndPending = entry.monthEndPending || paidThisMonth;
    if (m_MonthEndPending) {
        NextMonthCommand::ShowStatement(*this);
    }
}

void LifeEngine::tellLoadNotices(std::vector<LoadNotice> notices)
{
    m_LoadNotices = std::move(notices);
    if (m_LoadNotices.empty()) {
        return;
    }
    // Each notice was logged when the save was read; the player reads the first few.
    constexpr size_t kShown = 4;
    std::string text = fmt::format("存档中有{}处内容已失效，已作如下处理：", m_LoadNotices.size());
    for (size_t i = 0; i < m_LoadNotices.size() && i < kShown; ++i) {
        text += "\n" + m_LoadNotices[i].Player;
    }
    if (m_LoadNotices.size() > kShown) {
        // Six notices give the headline with the full count of 6, the first four lines and this
        // ellipsis.
        text += "\n……";
    }
    const int lines = static_cast<int>(std::min(m_LoadNotices.size(), kShown));
    // One notice shows for 4000 ms and two for 5000 ms. Six show for 7000 ms, because only the
    // four lines displayed are counted.
    HotfixFramework::Runtime::UIExtension::ShowToast(text, LoadNoticeMilliseconds + 1000 * lines);
}

void LifeEngine::NoteLoadFailure(std::string reason)
{
    m_LoadFailure = std::move(reason);
}

void LifeEngine::resetAfterFailure()
{
    // The handlers go first, so that an event sent while the clock and the stores are being
    // emptied cannot reach onTimeChange or onInventoryChange and start a save. isReady is lowered
    // next, which makes PrepareSave return nothing for any other caller.
    removeGameEvent();
    isReady = false;
    m_MonthEndPending = false;
    if (m_LifeTime) {
        m_LifeTime->Reset();
    }
    clearForgedItems();
    emptyStores();
    if (GameState::Current().get() == static_cast<IGameState*>(this)) {
        GameState::SetCurrent(nullptr);
    }
}

// Also runs after a create or load that stopped halfway, so any store may still be null. It
// empties the store objects and does not drop them: the engine's pointers stay valid until the
// next game replaces them.
void LifeEngine::emptyStores()
{
    if (m_LifeShops) {
        m_LifeShops->CLear();
    }
    if (m_LifeRecruit) {
        m_LifeRecruit->Clear();
    }
    mapAreaStates.clear();
    mapCityStates.clear();
    if (m_OnGoingDartMgr) {
        m_OnGoingDartMgr->Clear();
    }
    // What the life's events were triggered with names the game's teams, whose members' lives hold
    // those events: let go of it, or the ended game keeps itself alive.
    if (m_LifeData) {
        m_LifeData->ReleaseEnvironments();
    }
    // The commissions and explorations belong to the game that made them.
    Escort::DartStoreMgr::Instance().CLear();
    Escort::ExploreTaskMgr::Instance().Clear();
    UI::DialogueHelper::ClearPending();
}

Platform::Tasks::SerialWorker& LifeEngine::saveWorker()
{
    if (!m_SaveWorker) {
        m_SaveWorker = std::make_unique<Platform::Tasks::SerialWorker>("LifeEngine save");
    }
    return *m_SaveWorker;
}

void LifeEngine::initGameEvent()
{
    // The worker's thread starts with the game, not inside the frame of its first save.
    saveWorker();
    // The callbacks below can outlive the engine, since the wallet, the properties and the
    // resolver keep them. They hold it weakly and do nothing, or give no property, once it is
    // gone.
    std::weak_ptr<LifeEngine> weak = std::dynamic_pointer_cast<LifeEngine>(shared_from_this());
    // Installed without a hold on the engine, which takes itself out again when it goes.
    GameState::SetCurrent(std::shared_ptr<IGameState>(std::shared_ptr<void>(), static_cast<IGameState*>(this)));
    Expression::ExpressionFieldResolver::SetPlayerPropertySource([weak]() -> std::shared_ptr<LifeProperty> {
        auto engine = weak.lock();
        return engine && engine->m_LifeData ? engine->m_LifeData->property : nullptr;
    });

    // 1. The wallet's and the properties' changes refresh the view.
    auto onChange = [weak] {
        if (auto engine = weak.lock(); engine && engine->AfterLifeChange.Count() > 0) {
            engine->refreshNextFrame();
        }
    };
    // The listeners of the previous game are taken off here because resetAfterFailure leaves them
    // on. An id is valid only for the object that issued it, which is why each id is kept beside a
    // weak pointer to its wallet or property.
    if (auto wallet = m_ListenedWallet.lock()) {
        wallet->OnInventoryChange().Remove(m_WalletListener);
    }
    if (auto property = m_ListenedProperty.lock()) {
        property->onPropertyChange().Remove(m_PropertyListener);
    }
    m_ListenedWallet = m_LifeData->moneyInventory;
    m_WalletListener = m_LifeData->moneyInventory->OnInventoryChange().Add(onChange);
    if (m_LifeData->property) {
        m_ListenedProperty = m_LifeData->property;
        m_PropertyListener = m_LifeData->property->onPropertyChange().Add([onChange](SubPropertyType) { onChange(); });
    }

    // 2. The handlers, in this order.
    removeGameEvent();
    m_Handlers = {
        {EventName::GAME_SELECTED_PLACE_CHANGE, RegistFunction::Bind(this, &LifeEngine::onSelectedPlaceChange)},
        {EventName::GAME_SELECTED_CHARACTER_CHANGE, RegistFunction::Bind(this, &LifeEngine::onSelectedCharacterChange)},
        {EventName::GAME_PLACE_CHANGE, RegistFunction::Bind(this, &LifeEngine::onPlaceChange)},
        {EventName::GAME_INVENTORY_CHANGE, RegistFunction::Bind(this, &LifeEngine::onInventoryChange)},
        {EventName::GAME_TIME_CHANGE, RegistFunction::Bind(this, &LifeEngine::onTimeChange)},
    };
    if (auto messenger = GameEntry::Messenger()) {
        for (const auto& [id, handler] : m_Handlers) {
            messenger->RegisterEvent(id, handler);
        }
    }

    // 3, 4.
    OnLifeStart.Invoke("OnLifeStart");
    AfterLifeChange.Invoke("AfterLifeChange");
}

void LifeEngine::removeGameEvent()
{
    // An empty list means nothing is registered, so a second call in a row has no effect. GameEnd,
    // resetAfterFailure and initGameEvent can all call this without knowing the current state.
    if (m_Handlers.empty()) {
        return;
    }
    if (auto messenger = GameEntry::Messenger()) {
        for (const auto& [id, handler] : m_Handlers) {
            messenger->UnRegisterEvent(id, handler);
        }
    }
    m_Handlers.clear();
}

// The order matters. isReady stays true until the stores are empty, so a save begun in between
// would overwrite the slot with an emptied game; unregistering the handlers first keeps events
// from starting one. Anything added here that saves must come before the clearing.
void LifeEngine::GameEnd()
{
    removeGameEvent();
    // The game procedure closes the forms and goes back to the main menu before anything below.
    if (auto messenger = GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_END);
    }
    // Battles still waiting for the view belong to this game: answer them now, not in the next.
    Battle::ConsoleBattleViewQueue::Clear();
    clearForgedItems();
    if (m_LifeShops) {
        m_LifeShops->CLear();
    }
    m_LifeTime->Reset();
    emptyStores();
    isReady = false;
    m_MonthEndPending = false;
    if (auto wallet = m_ListenedWallet.lock()) {
        wallet->OnInventoryChange().Remove(m_WalletListener);
    }
    if (auto property = m_ListenedProperty.lock()) {
        property->onPropertyChange().Remove(m_PropertyListener);
    }
    if (GameState::Current().get() == static_cast<IGameState*>(this)) {
        GameState::SetCurrent(nullptr);
    }
}

// Each call schedules a run of its own. Three changes in one frame run the callbacks three times
// in a later one, so a callback must bear being repeated.
void LifeEngine::refreshNextFrame()
{
    if (AfterLifeChange.Count() == 0) {
        return;
    }
    refreshLater(std::dynamic_pointer_cast<LifeEngine>(shared_from_this())).Forget();
}

// Static and given a weak pointer by value, so the waiting coroutine neither keeps the engine
// alive nor touches it after its end.
Task<void> LifeEngine::refreshLater(std::weak_ptr<LifeEngine> engine)
{
    co_await Platform::Tasks::NextFrame();
    if (auto alive = engine.lock()) {
        alive->AfterLifeChange.Invoke("AfterLifeChange");
    }
}

Object LifeEngine::onSelectedPlaceChange(const Object& place)
{
    m_SelectedPlace = place.As<cfg::GamePlace>();
    // At most one of place and character is selected: choosing either clears the other, and a
    // change of place clears both.
    m_SelectedCharacter = nullptr;
    refreshNextFrame();
    return Object();
}

Object LifeEngine::onSelectedCharacterChange(const Object& character)
{
    m_SelectedCharacter = character.As<cfg::GameCharacter>();
    m_SelectedPlace = nullptr;
    refreshNextFrame();
    return Object();
}

Object LifeEngine::onPlaceChange(const Object&)
{
    m_SelectedPlace = nullptr;
    m_SelectedCharacter = nullptr;
    refreshNextFrame();
    return Object();
}

Object LifeEngine::onInventoryChange(const Object&)
{
    refreshNextFrame();
    // With the last save at 10.0 seconds, a change at 12.5 is not saved and one at 13.1 is. A
    // skipped change is not queued; it reaches the disk with the next save from whatever occasion.
    // All saves move lastSaveTick, not only those started here.
    if (Platform::Engine::Time::time() - lastSaveTick > InventorySaveInterval) {
        SaveGame().Forget();
    }
    return Object();
}

Object LifeEngine::onTimeChange(const Object&)
{
    refreshNextFrame();
    SaveGame().Forget();
    return Object();
}

void LifeEngine::OnApplicationFocus(bool hasFocus)
{
    // Losing focus may be the last chance before the application is suspended or closed. With no
    // running game the call finds nothing to prepare and ends at once.
    if (!hasFocus) {
        SaveGame().Forget();
    }
}

std::string LifeEngine::SaveTitle(int32_t slotIndex) const
{
    std::string name = m_LifeData ? m_LifeData->name : std::string();
    // Without its first character (the family name), counted in characters, not bytes.
    const auto first = std::find_if(name.begin() + (name.empty() ? 0 : 1), name.end(),
                                    [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return "存档" + Utils::StringExtension::NumberToChinese(slotIndex + 1) + " " + std::string(first, name.end()) +
           "镖局";
}

std::string LifeEngine::SaveDesc() const
{
    const int32_t teams = m_LifeRecruit ? static_cast<int32_t>(m_LifeRecruit->Teams().size()) : 0;
    const int32_t hired = m_LifeRecruit ? static_cast<int32_t>(m_LifeRecruit->RecruitedCharacters().size()) : 0;
    const int32_t horse = m_DartBaseConfig ? m_DartBaseConfig->horseLevel : 0;
    // The room capacity follows from the level: level 0 gives 2 and level 3 gives 8. The hired
    // count shown beside it includes the player character, who is the first recruit.
    const int32_t rooms = m_DartBaseConfig ? m_DartBaseConfig->roomLevel * 2 + 2 : 0;
    const int64_t money = m_LifeData ? m_LifeData->moneyInventory->DefaultMoneyCount() : 0;
    return fmt::format("镖队 {0}/{1}   镖师 {2}/{3} 金钱  {4}", teams, horse, hired, rooms, money);
}

// Fills the slot header, gathers the live stores into an entry and turns both into text before
// returning. It reads objects the game keeps changing, so it has to run on the main thread; what
// it returns is plain text that another thread can write.
std::optional<PreparedSave> LifeEngine::PrepareSave()
{
    if (!currentSave || !isReady) {
        return std::nullopt;
    }
    // The slot is found by pointer, not by key or content. A slot that is not in the list is
    // appended, and the iterator is taken again because push_back may have moved the elements.
    auto at = std::find(saves.begin(), saves.end(), currentSave);
    if (at == saves.end()) {
        saves.push_back(currentSave);
        at = saves.end() - 1;
    }
    auto& slot = *currentSave;
    slot.Title = SaveTitle(static_cast<int32_t>(at - saves.begin()));
    slot.Desc = SaveDesc();
    slot.LifeTime = m_LifeTime->Time();
    slot.TimeMinutes = m_LifeTime->minutes;
    // The player's own pause only: a dialogue open at the moment of saving (the month's statement
    // among them) is not, and a game loaded from the save must not come up stopped for it.
    slot.IsPaused = m_LifeTime->PausedByPlayer();
    slot.IsEmpty = false;
    slot.UpdateAt = localNow();
    // Moved when the texts are prepared, not when they are stored, so a slow or failed write does
    // not make each further inventory change start another save.
    lastSaveTick = Platform::Engine::Time::time();
    assignEntryKey(slot);

    GameSaveEntry entry;
    // The header is the slot itself, so it must be completely filled, entry key included, before
    // the entry is written. headersFromEntries relies on this copy when the list is lost.
    entry.bref = currentSave;
    entry.Recruit = m_LifeRecruit->ToJson();
    entry.OnGoingTasks = m_OnGoingDartMgr->AllTasks();
    entry.OnGoingExplores = Escort::ExploreTaskMgr::Instance().AllExplore();
    entry.DartBaseConfig = m_DartBaseConfig;
    entry.BornPlace = m_BornPlace;
    for (const auto& [id, state] : mapAreaStates) {
        entry.AreaStates.push_back(state);
    }
    for (const auto& [id, state] : mapCityStates) {
        entry.CityStates.push_back(state);
    }
    entry.Settlements = m_LifeSettlement->Settlements();
    entry.versionId = 0;
    entry.monthEndPending = m_MonthEndPending;

    PreparedSave prepared;
    prepared.EntryKey = slot.EntryKey;
    prepared.EntryText = SaveJson::WriteWrapped(entry);
    // Written after the slot was updated, so the list and the entry carry the same header.
    prepared.SlotListText = SaveJson::WriteWrapped(saves);
    return prepared;
}

Task<void> LifeEngine::SaveGame()
{
    // No co_await comes before this, so the save captures the game as it stands at the call and
    // not as it is when the worker gets to it.
    auto prepared = PrepareSave();
    if (!prepared) {
        co_return;
    }
    co_await writeSave(std::move(*prepared));
}

// Static because it runs on the worker's thread: it works only on the database and the texts it is
// given and must not reach into the engine's members.
void LifeEngine::storeSave(const std::shared_ptr<Platform::Framework::SettingsDatabase>& database,
                           const PreparedSave& save)
{
    // The three keys change together: a crash leaves the old save or the new one.
    Platform::Framework::SettingBatch batch(database, Platform::Framework::SettingTable::Settings);
    batch.SetString(entryKeyOf(save.EntryKey), save.EntryText);
    batch.SetString(SaveKeys::GameSave, save.SlotListText);
    batch.SetString(SaveKeys::LastSaveKey, save.EntryKey);
    batch.Commit();
    // Blocks until the store is written out, which is why SaveGame leaves this to the worker. A
    // throw here fails the task the caller awaits.
    database->SaveAndWait(
        {Platform::Framework::SettingTable::Settings, Platform::Framework::SettingTable::PlayerPrefs});
}

Task<void> LifeEngine::writeSave(PreparedSave save)
{
    auto setting = GameEntry::Setting();
    if (!setting || !setting->Database()) {
        throw std::runtime_error("The game cannot be saved: there is no settings store");
    }
    // The texts are stored and synced on the worker; the frame goes on meanwhile.
    // The job is a named local: GCC 12 mishandles a capturing lambda made inside a co_await.
    auto shared = std::make_shared<PreparedSave>(std::move(save));
    std::function<void()> job = [database = setting->Database(), shared]() mutable {
        storeSave(database, *shared);
        shared.reset();
    };
    // Gives up the coroutine's own reference, leaving the texts to the job, which frees them as
    // soon as they are stored. Otherwise they would stay in memory until the awaiting coroutine
    // resumes and ends.
    shared.reset();
    auto stored = saveWorker().Run(std::move(job));
    co_await stored;
}

void LifeEngine::WaitForSaves()
{
    if (m_SaveWorker) {
        m_SaveWorker->WaitIdle();
    }
}

bool LifeEngine::SaveGameAndWait()
{
    try {
        auto prepared = PrepareSave();
        if (!prepared) {
            Platform::Core::Log::Warning("No game is running: nothing to save");
            return false;
        }
        auto setting = GameEntry::Setting();
        if (!setting || !setting->Database()) {
            throw std::runtime_error("there is no settings store");
        }
        // After the saves already started, so the order stays that of the starts.
        if (m_SaveWorker) {
            // A save still queued holds older texts. If it ran after this direct write, it would
            // put the older game back over the newer one.
            m_SaveWorker->WaitIdle();
        }
        storeSave(setting->Database(), *prepared);
        return true;
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("The game cannot be saved: ") + e.what());
        return false;
    }
}

void LifeEngine::SaveGameEntry()
{
    storeSlotList({});
}

void LifeEngine::DeleteSave(const GameSavePtr& slot)
{
    if (!slot) {
        return;
    }
    // A save still on its way to the disk would write the deleted game back after us.
    WaitForSaves();
    // Set before the list is stored, because storeSlotList both writes this flag and uses it to
    // decide whether the last key still names a slot in use.
    slot->IsEmpty = true;
    storeSlotList(slot->EntryKey.empty() ? std::string() : entryKeyOf(slot->EntryKey));
}

void LifeEngine::storeSlotList(const std::string& removeKey)
{
    auto setting = GameEntry::Setting();
    auto* store = setting ? setting->Settings() : nullptr;
    if (store == nullptr) {
        Platform::Core::Log::Warning("The save list cannot be stored: there is no settings store");
        return;
    }
    const std::string last = store->GetString(SaveKeys::LastSaveKey);
    auto batch = store->BeginBatch();
    batch.SetString(SaveKeys::GameSave, SaveJson::WriteWrapped(saves));
    // Deleting the game that was saved last makes its slot empty, so no slot in use matches the
    // stored key and the key is removed in the same batch. Deleting any other slot leaves it in
    // place.
    const bool lastInUse = std::any_of(saves.begin(), saves.end(), [&](const GameSavePtr& slot) {
        return slot && !slot->IsEmpty && slot->EntryKey == last;
    });
    if (!lastInUse && store->HasSetting(SaveKeys::LastSaveKey)) {
        batch.RemoveSetting(SaveKeys::LastSaveKey);
    }
    // The removal is added to the batch only when the setting exists: a slot can have an entry key
    // from the start of its game without ever having been saved.
    if (!removeKey.empty() && store->HasSetting(removeKey)) {
        batch.RemoveSetting(removeKey);
    }
    batch.Commit();
    setting->Save().Forget();
}

GameSaveEntryPtr LifeEngine::ReadSaveEntry(const GameSave& save, std::string* failure)
{
    const auto fail = [failure](std::string reason) -> GameSaveEntryPtr {
        // Logged first because the next step moves the text away. The caller may pass no failure
        // string; the log then remains the only record.
        Platform::Core::Log::Warning(reason);
        if (failure) {
            *failure = std::move(reason);
        }
        return nullptr;
    };
    auto* store = settingStore();
    if (store == nullptr) {
        return fail("The save cannot be read: there is no settings store");
    }
    if (save.EntryKey.empty()) {
        return fail("The slot '" + save.Title + "' names no saved game (its EntryKey is empty)");
    }
    const std::string key = entryKeyOf(save.EntryKey);
    auto text = store->GetObjectJson(key);
    if (!text) {
        return fail("The save " + key + " is missing: the slot list names " + save.EntryKey +
                    ", but the store holds no " + key);
    }
    // A read restores the save's forged items; those of an earlier game must not be mixed in.
    clearForgedItems();
    try {
        return SaveEntryCheck::ReadEntry(*text, save, key);
    } catch (const std::exception& e) {
        // A read that fails midway may already have restored some of the save's forged items; they
        // must not remain for whatever game comes next.
        clearForgedItems();
        return fail("The save " + key + " cannot be read: " + e.what());
    }
}

} // namespace HotfixGamePlay::Life
