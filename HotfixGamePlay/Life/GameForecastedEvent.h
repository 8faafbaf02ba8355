// A queued event of a life: the event's id and the entries copied into the current node's
// environment when it starts. Saved with the life.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJson.h"
#include "Platform/Core/Env.h"

#include <cstdint>

namespace HotfixGamePlay::Life {

struct GameForecastedEvent
{
    // Id of the event in TbEvent.
    int32_t id = 0;
    // May be null.
    Platform::Core::EnvPtr env;

    // {"id": ..., "env": {name: wrapped value}}; a null env is left out.
    static constexpr const char* SaveTypeName = "HotfixGamePlay.Life.GameForecastedEvent";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<GameForecastedEvent>& f);
};

} // namespace HotfixGamePlay::Life
