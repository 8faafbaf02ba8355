// Whether an event may happen (its uniqueness against the player's history, then its exclusion
// and inclusion conditions) and whether a condition text holds.
#pragma once

#include "HotfixCommon/Config/GameEvent.h"
#include "Platform/Core/Env.h"

#include <memory>
#include <string_view>

namespace HotfixGamePlay::Utils {

class GameEventHelper
{
public:
    static bool IsGameEventValid(const std::shared_ptr<cfg::GameEvent>& evt);
    // False when the event is unique and already in the player's history (no condition runs
    // then); else both Exclude and Include run, in that order, whatever the first gives, since
    // their commands may act. False when Exclude gives true or Include gives false.
    static bool IsGameEventValid(const std::shared_ptr<cfg::GameEvent>& evt, const Platform::Core::EnvPtr& env);
    // True for an empty condition; else true only when the condition gives true (a finished
    // command's true included). An unfinished or failed command counts as not true.
    static bool IsConditionValid(std::string_view condition, const Platform::Core::EnvPtr& env);
};

} // namespace HotfixGamePlay::Utils
