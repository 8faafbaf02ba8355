// The market and post-station menus.
#include "HotfixGamePlay/Commands/CityMenuCommands.h"

#include "HotfixGamePlay/Commands/CommandMenu.h"
#include "HotfixGamePlay/Commands/ExploreTeamSelect.h"
#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "Platform/Core/Convert.h"

namespace HotfixGamePlay::Commands {

using Expression::CommandHelper;
using Platform::Core::EnvPtr;
using Platform::Core::MakeList;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

Task<Object> OpenTradingMenu::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t placeId = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "OpenTradingMenu"));
    // A city's market is the shop rule of the city's place id, whatever teams were passed.
    CommandMenu::Show("操作", {CommandMenu::Runs("买入", "ShopToNPC", "", MakeList(placeId, false)),
                               CommandMenu::Runs("卖出", "ShopToNPC", "", MakeList(placeId, true))});
    return CommandHelper::Done(this);
}

Task<Object> OpenYizhanMenu::Resolve(std::string /*arg*/, ObjectListPtr args, EnvPtr /*env*/)
{
    const int32_t placeId = Platform::Core::Convert::ToInt32(CommandHelper::Argument(args, 0, "OpenYizhanMenu"));
    UI::DialogueChoice inn{"住店", [placeId, args] {
                               // Read when picked: a call without the teams fails here, and nobody
                               // is healed or charged.
                               const Object teams = CommandHelper::Argument(args, 1, "OpenYizhanMenu");
                               CommandMenu::Run("RecoveryTeam", "", MakeList(placeId, teams));
                           }};
    CommandMenu::Show("操作",
                      {std::move(inn), UI::DialogueChoice{"委托", [] { selectExploreTeam(); }},
                       CommandMenu::Runs("招募", "OpenRecruitUI", "", std::make_shared<Platform::Core::ObjectList>())});
    return CommandHelper::Done(this);
}

void OpenYizhanMenu::selectExploreTeam()
{
    ExploreTeamSelect::selectExploreTeam();
}

void OpenYizhanMenu::OpenExplorePanel(const Recruit::RecruitTeamPtr& team)
{
    ExploreTeamSelect::OpenExplorePanel(team);
}

} // namespace HotfixGamePlay::Commands
