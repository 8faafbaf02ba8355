// The registrations of the recruit, shop and industry commands and of the menus, in the order of
// the game's command list.
#include "HotfixGamePlay/Commands/MenuCommandRegistration.h"

#include "HotfixGamePlay/Commands/AgencyMenuCommands.h"
#include "HotfixGamePlay/Commands/CityMenuCommands.h"
#include "HotfixGamePlay/Commands/OpenTeamMenu.h"
#include "HotfixGamePlay/Commands/RecruitCommands.h"
#include "HotfixGamePlay/Commands/ShopIndustryCommands.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"

namespace HotfixGamePlay::Commands {

namespace {

template <typename T> void add(Platform::Core::Assembly& assembly, const char* fullName, const char* commandName)
{
    assembly.Add<T, Expression::CommandResolver, Expression::ICommandResolver>(fullName).Mark(
        Expression::CommandResolverHandler::MarkName, commandName);
}

} // namespace

void RegisterMenuCommands(Platform::Core::Assembly& assembly)
{
    add<OpenRecruitUI>(assembly, "HotfixGamePlay.Commands.OpenRecruitUI", "OpenRecruitUI");
    add<OpenTeamUI>(assembly, "HotfixGamePlay.Commands.OpenTeamUI", "OpenTeamUI");
    add<OpenDartStore>(assembly, "HotfixGamePlay.Commands.OpenDartStore", "OpenDartStore");
    add<RecruitNPC>(assembly, "HotfixGamePlay.Commands.RecruitNPC", "RecruitNPC");
    add<RecruitChangeSalary>(assembly, "HotfixGamePlay.Commands.RecruitChangeSalary", "ChangeSalary");
    add<RecruitSelfDismiss>(assembly, "HotfixGamePlay.Commands.RecruitSelfDismiss", "SelfDismiss");
    add<DismissRecruit>(assembly, "HotfixGamePlay.Commands.DismissRecruit", "DismissRecruit");
    add<RefreshRecruit>(assembly, "HotfixGamePlay.Commands.RefreshRecruit", "RefreshRecruit");
    add<ShopToNPC>(assembly, "HotfixGamePlay.Commands.ShopToNPC", "ShopToNPC");
    add<TShopToNPC>(assembly, "HotfixGamePlay.Commands.TShopToNPC", "TShopToNPC");
    add<SShopToNPC>(assembly, "HotfixGamePlay.Commands.SShopToNPC", "SShopToNPC");
    add<PurchasePlace>(assembly, "HotfixGamePlay.Commands.PurchasePlace", "PurchasePlace");
    add<CanPurchasePlace>(assembly, "HotfixGamePlay.Commands.CanPurchasePlace", "CanPurchasePlace");
    add<OpenIndustry>(assembly, "HotfixGamePlay.Commands.OpenIndustry", "OpenIndustry");
    add<OpenPurchaseIndustry>(assembly, "HotfixGamePlay.Commands.OpenPurchaseIndustry", "OpenPurchaseIndustry");
    add<OpenTeamMenu>(assembly, "HotfixGamePlay.Commands.OpenTeamMenu", "OpenTeamMenu");
    add<OpenTradingMenu>(assembly, "HotfixGamePlay.Commands.OpenTradingMenu", "OpenTradingMenu");
    add<OpenYizhanMenu>(assembly, "HotfixGamePlay.Commands.OpenYizhanMenu", "OpenYizhanMenu");
    add<OpenAccountingMenu>(assembly, "HotfixGamePlay.Commands.OpenAccountingMenu", "OpenAccountingMenu");
    add<OpenSettingMenu>(assembly, "HotfixGamePlay.Commands.OpenSettingMenu", "OpenSettingMenu");
}

} // namespace HotfixGamePlay::Commands
