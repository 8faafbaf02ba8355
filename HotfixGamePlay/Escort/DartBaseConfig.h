// The agency's base levels (rooms, stable, storage), its running counters and the one-time gift
// flag: one per game, saved whole with it.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/RefObject.h"

#include <cstdint>

namespace HotfixGamePlay::Escort {

class DartBaseConfig : public Platform::Core::RefObject
{
public:
    static constexpr int32_t MaxRoomLevel = 18;
    static constexpr int32_t MaxHorseLevel = 6;
    static constexpr int32_t MaxInventoryLevel = 16;
    // Upgrade costs per level, in the default money item.
    static constexpr int32_t RoomCostPerLevel = 5000;
    static constexpr int32_t HorseCostPerLevel = 20000;
    static constexpr int32_t InventoryCostPerLevel = 2000;

    // At most roomLevel x 2 + 2 hired recruits.
    int32_t roomLevel = 1;
    // At most horseLevel teams.
    int32_t horseLevel = 1;
    // Each upgrade adds 10 knapsack places when it is bought.
    int32_t inventoryLevel = 1;
    int32_t forgeCounter = 0;
    int32_t characterCounter = 0;
    bool firstAdRewarded = false;
    // Nothing changes these two; they are kept for the save.
    bool aiSelectMultipleChoice = false;
    bool aiSelectSalaryEvent = false;

    // The hired-recruit cap of the present room level.
    int32_t MaxRecruitCount() const { return roomLevel * 2 + 2; }

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Escort.DartBaseConfig";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<DartBaseConfig>& f)
    {
        f.Field("roomLevel", &DartBaseConfig::roomLevel)
            .Field("horseLevel", &DartBaseConfig::horseLevel)
            .Field("inventoryLevel", &DartBaseConfig::inventoryLevel)
            .Field("forgeCounter", &DartBaseConfig::forgeCounter)
            .Field("characterCounter", &DartBaseConfig::characterCounter)
            .Field("firstAdRewarded", &DartBaseConfig::firstAdRewarded)
            .Field("aiSelectMultipleChoice", &DartBaseConfig::aiSelectMultipleChoice)
            .Field("aiSelectSalaryEvent", &DartBaseConfig::aiSelectSalaryEvent);
    }
};

} // namespace HotfixGamePlay::Escort
