// Registration of the item commands (giving, taking, counting, trading, exchanging, item use),
// forging and breaking down, each with the name configuration rows and forms run it by.
#include "HotfixGamePlay/Commands/ItemCommandRegistry.h"

#include "HotfixGamePlay/Commands/BreakItemCommands.h"
#include "HotfixGamePlay/Commands/ForgeMenuCommands.h"
#include "HotfixGamePlay/Commands/ItemCountCommands.h"
#include "HotfixGamePlay/Commands/ItemExchange.h"
#include "HotfixGamePlay/Commands/ItemKnapsackCommand.h"
#include "HotfixGamePlay/Commands/ItemReceiveCommands.h"
#include "HotfixGamePlay/Commands/ItemTradeCommands.h"
#include "HotfixGamePlay/Commands/ItemUsageResolver.h"
#include "HotfixGamePlay/Expression/CommandResolverHandler.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Commands {

namespace {

using Expression::CommandResolver;
using Expression::CommandResolverHandler;
using Expression::ICommandResolver;

template <typename T> void addCommand(Platform::Core::Assembly& assembly, const char* fullName, const char* command)
{
    assembly.Add<T, CommandResolver, ICommandResolver>(fullName).Mark(CommandResolverHandler::MarkName, command);
}

template <typename T> void addItemCommand(Platform::Core::Assembly& assembly, const char* fullName, const char* command)
{
    assembly.Add<T, ItemCommandResolver, CommandResolver, ICommandResolver>(fullName).Mark(
        CommandResolverHandler::MarkName, command);
}

} // namespace

void RegisterItemCommands(Platform::Core::Assembly& assembly)
{
    assembly.Add<ItemCommandResolver, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ItemCommandResolver");
    addItemCommand<ReceiveItemCommand>(assembly, "HotfixGamePlay.Commands.ReceiveItemCommand", "ReceiveItem");
    addItemCommand<ReceiveRandomItemCommand>(assembly, "HotfixGamePlay.Commands.ReceiveRandomItemCommand",
                                             "ReceiveRandomItem");
    addItemCommand<LostItemCommand>(assembly, "HotfixGamePlay.Commands.LostItemCommand", "LostItem");
    addItemCommand<CountItemCommand>(assembly, "HotfixGamePlay.Commands.CountItemCommand", "CountItem");
    addItemCommand<PurchaseItemCommand>(assembly, "HotfixGamePlay.Commands.PurchaseItemCommand", "PurchaseItem");
    addCommand<OpenKnapsackCommand>(assembly, "HotfixGamePlay.Commands.OpenKnapsackCommand", "OpenKnapsack");
    addItemCommand<SellItemCommand>(assembly, "HotfixGamePlay.Commands.SellItemCommand", "SellItem");
    addCommand<ItemUsageResolver>(assembly, "HotfixGamePlay.Commands.ItemUsageResolver", "ItemUsage");
    addItemCommand<HasAnyItem>(assembly, "HotfixGamePlay.Commands.HasAnyItem", "HasAnyItem");
    addItemCommand<ExchangeItem>(assembly, "HotfixGamePlay.Commands.ExchangeItem", "ExchangeItem");
    // Forging.
    addCommand<MakeWeapon>(assembly, "HotfixGamePlay.Commands.MakeWeapon", "MakeWeapon");
    addCommand<MakeMedicine>(assembly, "HotfixGamePlay.Commands.MakeMedicine", "MakeMedicine");
    addCommand<MakeFood>(assembly, "HotfixGamePlay.Commands.MakeFood", "MakeFood");
    addCommand<Items::DoForge>(assembly, "HotfixGamePlay.Items.DoForge", "DoForge");
    addCommand<OpenForgeEquipMenu>(assembly, "HotfixGamePlay.Commands.OpenForgeEquipMenu", "OpenForgeEquipMenu");
    addCommand<OpenForgeMedicineMenu>(assembly, "HotfixGamePlay.Commands.OpenForgeMedicineMenu",
                                      "OpenForgeMedicineMenu");
    // Breaking down.
    addItemCommand<BreakItem>(assembly, "HotfixGamePlay.Commands.BreakItem", "BreakItem");
    addItemCommand<BreakItemSelector>(assembly, "HotfixGamePlay.Commands.BreakItemSelector", "BreakItemSelector");
}

} // namespace HotfixGamePlay::Commands
