// A battle's result, passed to callers as an integer.
#pragma once

#include <cstdint>

namespace HotfixGamePlay::Battle {

enum class BattleState : int32_t
{
    // Only team 0 has living fighters, or nobody is alive.
    Win = 0,
    // Only one team other than 0 has living fighters.
    Lose = 1,
    InProgress = 2,
    // The loop stopped on an exception, on the turn cap or on its caller's cancellation.
    Canceled = 3,
};

} // namespace HotfixGamePlay::Battle
