// The choice of the team that goes exploring, shared by the post-station menu's commission entry
// and "ExploreNearby": a dialogue listing the agency's idle teams, each opening the exploration
// form for that team with the agency's Assassination offers.
#pragma once

#include "HotfixGamePlay/Recruit/RecruitTeam.h"

namespace HotfixGamePlay::Commands {

class ExploreTeamSelect
{
public:
    // The idle teams of the agency, in list order and wherever they stand, as one choice each
    // (the team's name); without an idle team the toast "没有空闲的镖队".
    static void selectExploreTeam();
    // Refreshes the exploration offers (not forced) and opens the exploration form for `team`
    // with the offers of the Assassination kind, in offer order.
    static void OpenExplorePanel(const Recruit::RecruitTeamPtr& team);
};

} // namespace HotfixGamePlay::Commands
