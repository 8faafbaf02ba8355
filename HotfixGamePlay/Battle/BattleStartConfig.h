// One battle's set-up: the fighters of both sides, the rule, and the view's and loop's options.
#pragma once

#include "HotfixCommon/Config/GameBattleRule.h"
#include "HotfixGamePlay/Battle/BattleCharacter.h"
#include "Platform/Core/RefObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Battle {

class BattleStartConfig : public Platform::Core::RefObject
{
public:
    // Both sides, in the order given; the view splits them into team 0 and the others.
    std::vector<BattleCharacterPtr> Roles;
    std::shared_ptr<cfg::GameBattleRule> Rule;
    // Called by the view when it closes, with the integer result.
    std::function<void(int32_t)> onBattleEnd;
    bool autoRecovery = false;
    // Milliseconds; the view closes itself this long after the end when above 0.
    int32_t closeTimeoutOnEnd = 0;
    // Frames waited after every action; 0 or less means 12.
    int32_t loopInterval = 0;
    // Milliseconds of scaled time after every AI action; 0 or less means 50.
    int32_t aiActionInterval = 0;

    // What closing the battle does to the fighters: with autoRecovery hit points and Energy back
    // at their caps, without it hit points raised to 1 when below.
    void RestoreFighters() const;
};

} // namespace HotfixGamePlay::Battle
