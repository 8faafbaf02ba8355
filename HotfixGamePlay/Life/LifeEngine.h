// The root of a running game: the clock, the player's life, the agency's recruits and teams, its
// shops, industries and monthly settlements, the journeys on the roads, the agency's levels, the
// home city, the map's area and city states and what the player has selected; and the list of
// save slots. One per process, on an engine object of its own that outlives scene changes; it
// builds a new game, rebuilds a saved one, saves on the right occasions and ends a game.
#pragma once

#include "HotfixCommon/Config/GameCharacter.h"
#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/ExploreStore.h"
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/Items/ShopStoreController.h"
#include "HotfixGamePlay/Life/GameSave.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Settlement/SettlementStore.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/Singleton/SingletonMono.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Tasks/SerialWorker.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {
class SettingsDatabase;
}

namespace HotfixGamePlay::Life {

// A save as the main thread takes it: the texts of the entry and of the slot list (every record's
// before-write step has run and every live list has been read). Storing them and syncing the
// store to disk is the save worker's.
struct PreparedSave
{
    std::string EntryKey;
    std::string EntryText;
    std::string SlotListText;
};

class LifeEngine : public Main::Runtime::SingletonMono<LifeEngine>, public IGameState
{
public:
    // Callbacks without arguments, run in the order they were added.
    using Callbacks = Platform::Engine::CallbackList<>;

    // The slot list always has at least this many slots.
    static constexpr int32_t MinSaveSlots = 5;
    // Inventory changes save at most once per this many seconds of engine time.
    static constexpr double InventorySaveInterval = 3.0;

    LifeEngine();
    ~LifeEngine() override;

    // The game clock, the shop stocks: components on the engine's own object, made with it.
    const std::shared_ptr<LifeTime>& lifeTime() const { return m_LifeTime; }
    const std::shared_ptr<Items::ShopStoreController>& lifeShops() const { return m_LifeShops; }
    // The player's life: the life of the first hired fighter.
    const std::shared_ptr<LifeData>& lifeData() const { return m_LifeData; }
    const std::shared_ptr<Recruit::RecruitStore>& lifeRecruit() const { return m_LifeRecruit; }
    // Team explorations on offer (Assassination, Suppress, Rescue) and the road events escorts
    // draw (Entertainment, Exchange, Resources, Event), 6 per refresh each.
    const std::shared_ptr<Escort::ExploreStore>& lifeExplore() const { return m_LifeExplore; }
    const std::shared_ptr<Escort::ExploreStore>& lifeDartExplore() const { return m_LifeDartExplore; }
    const std::shared_ptr<Items::IndustryStore>& lifeIndustry() const { return m_LifeIndustry; }
    const std::shared_ptr<Settlement::SettlementStore>& lifeSettlement() const { return m_LifeSettlement; }
    const std::shared_ptr<cfg::GameCharacter>& selectedCharacter() const { return m_SelectedCharacter; }
    const std::shared_ptr<Escort::OnGoingDartMgr>& onGoingDartMgr() const { return m_OnGoingDartMgr; }
    const std::shared_ptr<cfg::GamePlace>& selectedPlace() const { return m_SelectedPlace; }
    // The agency's home city.
    const std::shared_ptr<cfg::GamePlace>& bornPlace() const { return m_BornPlace; }
    const std::shared_ptr<Escort::DartBaseConfig>& dartBaseConfig() const { return m_DartBaseConfig; }

    // The save slots, at least five, in slot order.
    std::vector<GameSavePtr> saves;
    // The slot of the running game; null until the first game is created or loaded.
    GameSavePtr currentSave;
    std::map<int32_t, MapAreaState> mapAreaStates;
    std::map<int32_t, MapCityState> mapCityStates;
    // True while a created or loaded game runs; saving does nothing while it is false.
    bool isReady = false;
    // True from a month end's settlement until its statement is answered (the month closes then);
    // a save taken meanwhile records it, and its load shows the statement again.
    bool MonthEndPending() const { return m_MonthEndPending; }
    void SetMonthEndPending(bool pending) { m_MonthEndPending = pending; }
    // Whether SaveGame would write: a game runs in a slot.
    bool CanSave() const { return currentSave != nullptr && isReady; }
    // The game view must refresh.
    Callbacks AfterLifeChange;
    // A game has started.
    Callbacks OnLifeStart;

    // Builds a new game in `save`. The task is complete when it returns; it fails (the engine left
    // with no game) when a lookup fails.
    Platform::Tasks::Task<void> CreateNewGame(GameSavePtr save);
    // Rebuilds the saved game `entry` in slot `save`. Complete when it returns; a save that cannot
    // be rebuilt fails it and leaves no game.
    Platform::Tasks::Task<void> LoadGameEntry(GameSavePtr save, GameSaveEntryPtr entry);
    // Saves the running game into its slot: the texts are made now, on the main thread, and the
    // settings store's worker writes them, with the slot list and the last key, in one
    // transaction. Complete at once when no game runs. Fails when the texts cannot be made or the
    // disk refuses; the keys then keep what they held.
    Platform::Tasks::Task<void> SaveGame();
    // Blocks until every save started so far is stored (their tasks complete at the next frames).
    void WaitForSaves();
    // The same, waiting for the disk on this thread (the end of an automated run); false, with the
    // reason logged, when nothing was saved.
    bool SaveGameAndWait();
    // Stores the slot list after a slot was emptied, and drops the last key when it names no
    // slot in use any more.
    void SaveGameEntry();
    // The player deletes a slot: it becomes empty and its game ("GameSave." + its entry key) is
    // removed with the slot list's rewrite, in one store write, so neither the slot nor the
    // recovery of an unreadable slot list can bring the deleted game back. The entry key stays
    // with the slot for its next game.
    void DeleteSave(const GameSavePtr& slot);
    // Ends the running game (see the order in the source).
    void GameEnd();

    // What a save of the running game writes, with the slot header filled for it; none while no
    // game runs. SaveGame uses it; benchmarks and tests call it directly.
    std::optional<PreparedSave> PrepareSave();

    // Reads "GameSave." + the slot's entry key, checked (SaveEntryCheck); none when it is missing,
    // unreadable or holds what no save can hold: the reason, naming the key and field, is logged
    // and given in `failure`. The game tables must be loaded.
    static GameSaveEntryPtr ReadSaveEntry(const GameSave& save, std::string* failure = nullptr);

    // The slot title and description the next save writes.
    std::string SaveTitle(int32_t slotIndex) const;
    std::string SaveDesc() const;

    // IGameState: the running game to the life core and the expression fields.
    std::shared_ptr<LifeData> GetLifeData() const override { return m_LifeData; }
    std::shared_ptr<LifeTime> GetLifeTime() const override { return m_LifeTime; }
    const std::map<int32_t, MapCityState>* GetMapCityStates() const override { return &mapCityStates; }
    std::optional<int32_t> GetRecruitedCharacterCount() const override;
    std::optional<int32_t> GetTeamCount() const override;
    std::optional<int32_t> GetCompletedExploreCount() const override;
    std::shared_ptr<cfg::GamePlace> GetSelectedPlace() const override { return m_SelectedPlace; }
    std::shared_ptr<cfg::GameCharacter> GetSelectedCharacter() const override { return m_SelectedCharacter; }

    // Messenger handlers.
    Platform::Core::Object onSelectedPlaceChange(const Platform::Core::Object& place);
    Platform::Core::Object onSelectedCharacterChange(const Platform::Core::Object& character);
    Platform::Core::Object onPlaceChange(const Platform::Core::Object& sender);
    Platform::Core::Object onInventoryChange(const Platform::Core::Object& sender);
    Platform::Core::Object onTimeChange(const Platform::Core::Object& sender);

    void OnApplicationFocus(bool hasFocus) override;

    // What the last load of a saved game replaced or dropped because the tables or the save lacked
    // it (each was logged when the save was read); the player was shown them in a notice.
    const std::vector<LoadNotice>& loadNotices() const { return m_LoadNotices; }
    // The notice of a load shows this long, and a second longer for each line (milliseconds).
    static constexpr int LoadNoticeMilliseconds = 3000;
    // Why the last continue or load of a saved game failed, naming the key; empty when the last
    // load succeeded or none was tried.
    const std::string& loadFailure() const { return m_LoadFailure; }
    // A continue that found nothing to load records why.
    void NoteLoadFailure(std::string reason);

    // The slot list as stored: read, kept aside when unreadable, padded to five. Done when the
    // engine is created; tests call it again after changing the store.
    void LoadSaves();
    // True when the stored slot list could not be read at the last LoadSaves (it is kept under
    // SaveKeys::GameSaveBackup and the player is told).
    bool savesUnreadable() const { return m_SavesUnreadable; }

protected:
    void Awake() override;

private:
    // The common last step of creating and loading.
    void initGameEvent();
    // The save worker, started on first need.
    Platform::Tasks::SerialWorker& saveWorker();
    // Gives a slot that has none its entry key, one no other slot holds.
    void assignEntryKey(GameSave& slot);
    // Writes the slot list, drops the last key when no slot in use has it, and removes the
    // settings `removeKey` (when not empty), in one batch.
    void storeSlotList(const std::string& removeKey);
    void removeGameEvent();
    // Runs the view's refresh callbacks once, a frame later.
    void refreshNextFrame();
    // A load's step after the settlements: the industries are not saved, but each left its income
    // settlement (source Industry, source id = the purchase rule's id), in order of purchase; each
    // is bought again from it, nothing paid. An income whose rule or place the tables no longer
    // have keeps being paid; its industry is left out, with a warning.
    void rebuildIndustries();
    // The last step of a load: a month end the save caught before its statement was answered
    // (recorded so, or, in a save from before that record, a settlement already paid for the
    // month) is finished: the statement is shown again from the restored settlements, and its
    // answer closes the month without charging it again.
    void resumeMonthEnd(const GameSaveEntry& entry);
    // Back to "no game" after a failed create or load: clock reset and stopped, not ready, forged
    // items removed, the running stores emptied.
    void resetAfterFailure();
    // Keeps the notices of the load and shows them to the player.
    void tellLoadNotices(std::vector<LoadNotice> notices);
    void emptyStores();

    static Platform::Tasks::Task<void> refreshLater(std::weak_ptr<LifeEngine> engine);
    // Stores the three keys in one batch and writes the store to its file, waiting for the disk;
    // run by the save worker (or by the caller of SaveGameAndWait).
    static void storeSave(const std::shared_ptr<Platform::Framework::SettingsDatabase>& database,
                          const PreparedSave& save);
    Platform::Tasks::Task<void> writeSave(PreparedSave save);

    std::shared_ptr<LifeTime> m_LifeTime;
    std::shared_ptr<LifeData> m_LifeData;
    std::shared_ptr<Items::ShopStoreController> m_LifeShops;
    std::shared_ptr<Recruit::RecruitStore> m_LifeRecruit;
    std::shared_ptr<Escort::ExploreStore> m_LifeExplore;
    std::shared_ptr<Escort::ExploreStore> m_LifeDartExplore;
    std::shared_ptr<Items::IndustryStore> m_LifeIndustry;
    std::shared_ptr<Settlement::SettlementStore> m_LifeSettlement;
    std::shared_ptr<cfg::GameCharacter> m_SelectedCharacter;
    std::shared_ptr<Escort::OnGoingDartMgr> m_OnGoingDartMgr;
    std::shared_ptr<cfg::GamePlace> m_SelectedPlace;
    std::shared_ptr<cfg::GamePlace> m_BornPlace;
    std::shared_ptr<Escort::DartBaseConfig> m_DartBaseConfig;

    // Saves are written one at a time, in the order they were started.
    std::unique_ptr<Platform::Tasks::SerialWorker> m_SaveWorker;
    // Engine seconds at which the last save began.
    double lastSaveTick = 0.0;
    bool m_SavesUnreadable = false;
    bool m_MonthEndPending = false;
    std::vector<LoadNotice> m_LoadNotices;
    std::string m_LoadFailure;

    // Registered while a game runs.
    std::vector<std::pair<uint32_t, Main::Runtime::RegistFunction>> m_Handlers;
    // The change listeners on the running game's wallet and properties.
    std::weak_ptr<Items::MoneyInventory> m_ListenedWallet;
    std::weak_ptr<LifeProperty> m_ListenedProperty;
    Platform::Engine::CallbackId m_WalletListener{};
    Platform::Engine::CallbackId m_PropertyListener{};
};

} // namespace HotfixGamePlay::Life
