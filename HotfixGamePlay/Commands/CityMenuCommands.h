// The menus of a city's buildings, both titled "操作" in the dialogue form and both finishing with
// null as soon as the form is asked for. "OpenTradingMenu" [place id, teams]: the market, "买入"
// and "卖出" through "ShopToNPC" with the place id as the shop rule. "OpenYizhanMenu" [place id,
// teams]: the post station, "住店" (the inn for the teams given), "委托" (a commissioned
// exploration for one of the agency's idle teams) and "招募" (the recruit form).
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"

namespace HotfixGamePlay::Commands {

class OpenTradingMenu : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

class OpenYizhanMenu : public Expression::CommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The choice of the idle team that explores ("没有空闲的镖队" without one).
    static void selectExploreTeam();
    // The exploration form for the team, with the agency's Assassination offers.
    static void OpenExplorePanel(const Recruit::RecruitTeamPtr& team);
};

} // namespace HotfixGamePlay::Commands
