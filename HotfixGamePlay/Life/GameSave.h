// The save slots and what a slot's game holds. A slot header (GameSave) is what the slot list and
// the menus show; the game itself (GameSaveEntry) is stored apart under "GameSave." + EntryKey.
// Both are written through the save's JSON conventions (HotfixFramework.Runtime/Json/SaveJson.h).
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixFramework.Runtime/Config/ConfigSaveRecords.h"
#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Escort/DartBaseConfig.h"
#include "HotfixGamePlay/Escort/ExploreTask.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Life/LoadNotice.h"
#include "HotfixGamePlay/Life/MapCityState.h"
#include "HotfixGamePlay/Life/TimeSpanSave.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/Settlement/MoneySettlement.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixGamePlay::Life {

// The settings keys of the saves.
struct SaveKeys
{
    // The slot list.
    static constexpr const char* GameSave = "GameSave";
    // A slot's game is under GameSave + "." + its entry key.
    static constexpr const char* EntryPrefix = "GameSave.";
    // The entry key of the slot saved last (plain text).
    static constexpr const char* LastSaveKey = "LastSaveKey";
    // Where an unreadable slot list is kept before a save replaces it.
    static constexpr const char* GameSaveBackup = "GameSave.unreadable";
};

// Which map areas the player has unlocked.
struct MapAreaState
{
    int32_t id = 0;
    bool active = false;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.MapAreaState";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<MapAreaState>& f)
    {
        f.Field("id", &MapAreaState::id).Field("active", &MapAreaState::active);
    }
};

// One slot's header.
class GameSave : public Platform::Core::RefObject
{
public:
    // "存档" + the slot number in Chinese numerals + " " + the player's name without its first
    // character + "镖局".
    std::string Title;
    // The device's local time of the last save.
    HotfixFramework::Runtime::Json::DateTime UpdateAt{};
    TimeSpan LifeTime;
    int32_t TimeMinutes = 0;
    std::string Desc;
    // "Save_{id}", given at the slot's first save and kept for good.
    std::string EntryKey;
    bool IsEmpty = false;
    bool IsPaused = false;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.GameSave";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<GameSave>& f)
    {
        f.Field("Title", &GameSave::Title)
            .Field("UpdateAt", &GameSave::UpdateAt)
            .Field("LifeTime", &GameSave::LifeTime)
            .Field("TimeMinutes", &GameSave::TimeMinutes)
            .Field("Desc", &GameSave::Desc)
            .Field("EntryKey", &GameSave::EntryKey)
            .Field("IsEmpty", &GameSave::IsEmpty)
            .Field("IsPaused", &GameSave::IsPaused);
    }
};

using GameSavePtr = std::shared_ptr<GameSave>;

// One slot's game.
class GameSaveEntry : public Platform::Core::RefObject
{
public:
    GameSavePtr bref;
    std::optional<Recruit::RecruitStoreJson> Recruit;
    std::vector<std::shared_ptr<Escort::OnGoingRouteTask>> OnGoingTasks;
    std::vector<std::shared_ptr<Escort::OnGoingExploreTask>> OnGoingExplores;
    std::shared_ptr<Escort::DartBaseConfig> DartBaseConfig;
    std::shared_ptr<cfg::GamePlace> BornPlace;
    std::vector<MapAreaState> AreaStates;
    std::vector<MapCityState> CityStates;
    std::vector<Settlement::MoneySettlementPtr> Settlements;
    int32_t versionId = 0;
    // The save was taken while a month's end waited for its statement to be answered: the month's
    // settlement is charged (Settlements hold its payments), the calendar not yet moved on. The
    // load shows the statement again and its answer closes the month. Written only when true, so
    // every other save reads and writes as before.
    bool monthEndPending = false;
    // Not stored: what the reader replaced or dropped because the tables or the save lacked it.
    std::vector<LoadNotice> LoadNotices;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.GameSaveEntry";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<GameSaveEntry>& f)
    {
        f.Field("bref", &GameSaveEntry::bref)
            .Field("Recruit", &GameSaveEntry::Recruit)
            .Field("OnGoingTasks", &GameSaveEntry::OnGoingTasks)
            .Field("OnGoingExplores", &GameSaveEntry::OnGoingExplores)
            .Field("DartBaseConfig", &GameSaveEntry::DartBaseConfig)
            .Field("BornPlace", &GameSaveEntry::BornPlace)
            .Field("AreaStates", &GameSaveEntry::AreaStates)
            .Field("CityStates", &GameSaveEntry::CityStates)
            .Field("Settlements", &GameSaveEntry::Settlements)
            .Field("versionId", &GameSaveEntry::versionId)
            .Field("monthEndPending", &GameSaveEntry::monthEndPending);
    }
};

using GameSaveEntryPtr = std::shared_ptr<GameSaveEntry>;

} // namespace HotfixGamePlay::Life
