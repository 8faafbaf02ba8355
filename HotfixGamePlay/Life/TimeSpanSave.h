// The saved form of a calendar value, {"Year", "Month"} (each left out when 0, as every number).
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "HotfixGamePlay/Life/LifeTime.h"

namespace HotfixFramework::Runtime::Json {

template <> struct SaveRecord<HotfixGamePlay::Life::TimeSpan>
{
    static constexpr const char* TypeName = "HotfixGamePlay.Life.TimeSpan";
    static void Describe(SaveFields<HotfixGamePlay::Life::TimeSpan>& f)
    {
        f.Field("Year", &HotfixGamePlay::Life::TimeSpan::Year).Field("Month", &HotfixGamePlay::Life::TimeSpan::Month);
    }
};

} // namespace HotfixFramework::Runtime::Json
