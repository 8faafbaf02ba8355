// "OpenTeamMenu" [team]: what the player can do with one escort team, as a menu in the dialogue
// form, "镖队操作". Entries by the team's state: a commission, a commissioned exploration and trade
// while idle in a city; a member change while idle; its cargo, the map and the automatic-escort
// toggle always; the event-dialogue toggle for every team but the agency's first; dismissal while
// idle. Toggle labels show the state when the menu is built. Each entry acts on the team of the call
// that showed it. Null, as soon as the form is asked for.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/DialogueLine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::Commands {

class OpenTeamMenu : public Expression::CommandResolver
{
public:
    // The most members a team can have.
    static constexpr int32_t MaxMembers = 6;

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;

    // The menu's entries for the team, in order, with their actions.
    static std::vector<UI::DialogueChoice> Entries(const Recruit::RecruitTeamPtr& team);

    // "接镖": the commission form of the team's city.
    static void BeginDart(const Recruit::RecruitTeamPtr& team);
    // "委托": the agency's exploration offers of the Assassination kind for the team.
    static void BeginCommission(const Recruit::RecruitTeamPtr& team);
    // "买卖商品": the market menu of the team's city for this team alone.
    static void OpenTradingMenu(const Recruit::RecruitTeamPtr& team);
    // "调整队伍": the character selector over the hired fighters; fighters in any team are not offered.
    static void BeginChangeRole(const Recruit::RecruitTeamPtr& team);
    // The selector's confirmation: the chosen fighters become the members, in hired-list order;
    // former members not chosen leave the team. GAME_RECRUITED_CHANGE. The selector offers only
    // free fighters and at most MaxMembers; a choice that names a fighter of another team or more
    // than MaxMembers hired fighters (a script's, a table row's) is refused whole: false, logged,
    // nothing changes.
    static bool ApplyChangeRole(const Recruit::RecruitTeamPtr& team,
                                const std::vector<std::shared_ptr<cfg::GameCharacter>>& chosen);
    // "管理货物": the team's cargo form.
    static void ManageInventory(const Recruit::RecruitTeamPtr& team);
    // "跟踪当前位置": the world map following the team; the team list closes.
    static void ViewDartMap(const Recruit::RecruitTeamPtr& team);
    // The two toggles, each with "已开启" or "已关闭" by the new value.
    static void SwitchTeamAIState(const Recruit::RecruitTeamPtr& team);
    static void SwitchTeamInteractState(const Recruit::RecruitTeamPtr& team);
    // "解散": asks "确认解散" with "确认" (DoDismiss) and "取消".
    static void BeginDismiss(const Recruit::RecruitTeamPtr& team);
    // Drops the team from the agency's list (its cargo goes with it) and frees its members;
    // GAME_RECRUITED_CHANGE. Nothing for a team no longer listed.
    static void DoDismiss(const Recruit::RecruitTeamPtr& team);
    // A hired fighter is not offered for a team while it belongs to one.
    static bool isCharacterInvalid(const Recruit::RecruitCharacter& character);
};

} // namespace HotfixGamePlay::Commands
