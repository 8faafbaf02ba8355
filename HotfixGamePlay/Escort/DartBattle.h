// One encounter of an escort journey: a road event or, without one, a band of robbers, at a point
// of one road of the journey. Drawn anew whenever the journey is added (at its start and after a
// load), so it is never saved.
#pragma once

#include "HotfixCommon/Config/GameBattleRule.h"
#include "HotfixCommon/Config/GameEvent.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "Platform/Core/RefObject.h"

#include <memory>

namespace HotfixGamePlay::Escort {

class DartBattle : public Platform::Core::RefObject
{
public:
    // The journey's own road record it lies on; compared by identity with the current road.
    std::shared_ptr<cfg::GamePlaceRoad> road;
    // The robbers' battle (also carried by a road event, whose effects may start it).
    std::shared_ptr<cfg::GameBattleRule> battleRule;
    // Present: the encounter is this road event; none: a robbery.
    std::shared_ptr<cfg::GameEvent> battleEvent;
    // Map units along its road at which it is met.
    float battlePos = 0.0f;
    bool completed = false;
};

using DartBattlePtr = std::shared_ptr<DartBattle>;

} // namespace HotfixGamePlay::Escort
