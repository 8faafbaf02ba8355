// The world map form's argument: the team whose roads to show, the roads, the saved area states
// to apply, and whether to rebuild the map.
#pragma once

#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixGamePlay/Life/GameSave.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Core/RefObject.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::UI {

class OpenMapPanelParam : public Platform::Core::RefObject
{
public:
    std::shared_ptr<Recruit::RecruitTeam> dartTeam;
    std::vector<std::shared_ptr<cfg::GamePlaceRoad>> dartRoads;
    std::vector<Life::MapAreaState> areaStates;
    bool reload = false;
};

} // namespace HotfixGamePlay::UI
