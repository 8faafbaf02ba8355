// The registrations of the recruit, shop and industry commands and of the menus, in the order of
// the game's command list.
#include "HotfixGamePlay/Commands/MenuCommandRegistration.h"

#include "HotfixGamePlay/Commands/AgencyMenuCommands.h"
#include "HotfixGamePlay/Commands/CityMenuCommands.h"
#include "HotfixGamePlay/Commands/OpenTeamMenu.h"
#include "HotfixGamePlay/Commands/RecruitCommands.h"
#include "HotfixGamePlay/Commands/ShopIndustryCommands.h"
#include "HotfixGamePlay/Expression/CommandRegistration.h"

namespace HotfixGamePlay::Commands {

using Expression::AddCommand;

// Fills the given assembly with one entry per command class, each made of the class, its dotted
// full name and a short command name. The names are plain strings that the compiler does not check
// against the class, so renaming a class means changing its strings by hand. The calls don't
// depend on each other's results, and nothing is returned.
void RegisterMenuCommands(Platform::Core::Assembly& assembly)
{
    AddCommand<OpenRecruitUI>(assembly, "HotfixGamePlay.Commands.OpenRecruitUI", "OpenRecruitUI");
    AddCommand<OpenTeamUI>(assembly, "HotfixGamePlay.Commands.OpenTeamUI", "OpenTeamUI");
    AddCommand<OpenDartStore>(assembly, "HotfixGamePlay.Commands.OpenDartStore", "OpenDartStore");
    AddCommand<RecruitNPC>(assembly, "HotfixGamePlay.Commands.RecruitNPC", "RecruitNPC");
    // The short name differs from the class name here and in the next entry: the class is
    // RecruitChangeSalary, the command is ChangeSalary. Don't derive one from the other.
    AddCommand<RecruitChangeSalary>(assembly, "HotfixGamePlay.Commands.RecruitChangeSalary", "ChangeSalary");
    AddCommand<RecruitSelfDismiss>(assembly, "HotfixGamePlay.Commands.RecruitSelfDismiss", "SelfDismiss");
    AddCommand<DismissRecruit>(assembly, "HotfixGamePlay.Commands.DismissRecruit", "DismissRecruit");
    AddCommand<RefreshRecruit>(assembly, "HotfixGamePlay.Commands.RefreshRecruit", "RefreshRecruit");
    AddCommand<ShopToNPC>(assembly, "HotfixGamePlay.Commands.ShopToNPC", "ShopToNPC");
    AddCommand<TShopToNPC>(assembly, "HotfixGamePlay.Commands.TShopToNPC", "TShopToNPC");
    AddCommand<SShopToNPC>(assembly, "HotfixGamePlay.Commands.SShopToNPC", "SShopToNPC");
    AddCommand<PurchasePlace>(assembly, "HotfixGamePlay.Commands.PurchasePlace", "PurchasePlace");
    AddCommand<CanPurchasePlace>(assembly, "HotfixGamePlay.Commands.CanPurchasePlace", "CanPurchasePlace");
    AddCommand<OpenIndustry>(assembly, "HotfixGamePlay.Commands.OpenIndustry", "OpenIndustry");
    AddCommand<OpenPurchaseIndustry>(assembly, "HotfixGamePlay.Commands.OpenPurchaseIndustry", "OpenPurchaseIndustry");
    AddCommand<OpenTeamMenu>(assembly, "HotfixGamePlay.Commands.OpenTeamMenu", "OpenTeamMenu");
    // The trade entry of the team menu runs this command by its short name, so the string here and
    // the one in OpenTeamMenu::OpenTradingMenu must change together.
    AddCommand<OpenTradingMenu>(assembly, "HotfixGamePlay.Commands.OpenTradingMenu", "OpenTradingMenu");
    AddCommand<OpenYizhanMenu>(assembly, "HotfixGamePlay.Commands.OpenYizhanMenu", "OpenYizhanMenu");
    AddCommand<OpenAccountingMenu>(assembly, "HotfixGamePlay.Commands.OpenAccountingMenu", "OpenAccountingMenu");
    AddCommand<OpenSettingMenu>(assembly, "HotfixGamePlay.Commands.OpenSettingMenu", "OpenSettingMenu");
}

} // namespace HotfixGamePlay::Commands
