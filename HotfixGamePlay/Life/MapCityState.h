// What the game keeps of one city over a game: its martial challenge level. Saved with the game.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"

#include <cstdint>

namespace HotfixGamePlay::Life {

struct MapCityState
{
    // The city's place id.
    int32_t id = 0;
    // 0 for a new state; each won martial challenge raises it.
    int32_t challengeLevel = 0;

    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.MapCityState";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<MapCityState>& f)
    {
        f.Field("id", &MapCityState::id).Field("challengeLevel", &MapCityState::challengeLevel);
    }
};

} // namespace HotfixGamePlay::Life
