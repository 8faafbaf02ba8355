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
#include "HotfixGamePlay/Expression/CommandRegistration.h"
#include "HotfixGamePlay/Items/DoForge.h"
#include "Platform/Core/TypeRegistry.h"

namespace HotfixGamePlay::Commands {

using Expression::AddCommand;
using Expression::CommandResolver;
using Expression::ICommandResolver;

// Builds the registration list through which a command name in a configuration row or form leads
// to the class that runs it. The AddCommand calls pass the command class, an optional base class,
// the full type name and the short command name. The shared base ItemCommandResolver goes in
// first, and the commands that build on it name it as their second template argument. The two
// strings are separate keys: the full one follows the namespace and class, the short one is what
// data refers to, so renaming a class must leave the short one alone.
void RegisterItemCommands(Platform::Core::Assembly& assembly)
{
    // Registered with Add and not AddCommand: the base gets a type name and its own bases but no
    // command name, so data cannot run it.
    assembly.Add<ItemCommandResolver, CommandResolver, ICommandResolver>("HotfixGamePlay.Commands.ItemCommandResolver");
    AddCommand<ReceiveItemCommand, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.ReceiveItemCommand",
                                                        "ReceiveItem");
    // The short name drops the class's "Command" ending, as with the other classes here that carry
    // one.
    AddCommand<ReceiveRandomItemCommand, ItemCommandResolver>(
        assembly, "HotfixGamePlay.Commands.ReceiveRandomItemCommand", "ReceiveRandomItem");
    AddCommand<LostItemCommand, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.LostItemCommand", "LostItem");
    AddCommand<CountItemCommand, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.CountItemCommand",
                                                      "CountItem");
    AddCommand<PurchaseItemCommand, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.PurchaseItemCommand",
                                                         "PurchaseItem");
    // OpenKnapsackCommand derives straight from CommandResolver, so no second template argument is
    // given; the argument has to match the base in the class declaration.
    AddCommand<OpenKnapsackCommand>(assembly, "HotfixGamePlay.Commands.OpenKnapsackCommand", "OpenKnapsack");
    AddCommand<SellItemCommand, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.SellItemCommand", "SellItem");
    // Here the short name drops "Resolver": rows run this class as "ItemUsage".
    AddCommand<ItemUsageResolver>(assembly, "HotfixGamePlay.Commands.ItemUsageResolver", "ItemUsage");
    AddCommand<HasAnyItem, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.HasAnyItem", "HasAnyItem");
    AddCommand<ExchangeItem, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.ExchangeItem", "ExchangeItem");
    // Forging.
    AddCommand<MakeWeapon>(assembly, "HotfixGamePlay.Commands.MakeWeapon", "MakeWeapon");
    AddCommand<MakeMedicine>(assembly, "HotfixGamePlay.Commands.MakeMedicine", "MakeMedicine");
    AddCommand<MakeFood>(assembly, "HotfixGamePlay.Commands.MakeFood", "MakeFood");
    // The class lives in the Items namespace, and its type name says so. Its static ForgeItem also
    // serves ItemCommandResolver::Handout.
    AddCommand<Items::DoForge>(assembly, "HotfixGamePlay.Items.DoForge", "DoForge");
    AddCommand<OpenForgeEquipMenu>(assembly, "HotfixGamePlay.Commands.OpenForgeEquipMenu", "OpenForgeEquipMenu");
    AddCommand<OpenForgeMedicineMenu>(assembly, "HotfixGamePlay.Commands.OpenForgeMedicineMenu",
                                      "OpenForgeMedicineMenu");
    // Breaking down.
    AddCommand<BreakItem, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.BreakItem", "BreakItem");
    AddCommand<BreakItemSelector, ItemCommandResolver>(assembly, "HotfixGamePlay.Commands.BreakItemSelector",
                                                       "BreakItemSelector");
}

} // namespace HotfixGamePlay::Commands
