// The base of the commands that give, take, count and trade the player's items: the running
// game's knapsack and wallet, where an item lives (money in the wallet, anything else in the
// knapsack), templates forged into their own record before they are handed out, and the item tip.
#pragma once

#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Items/ItemCommandResult.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"

#include <memory>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Commands {

class ItemCommandResolver : public Expression::CommandResolver
{
public:
    // "获得物品: " (or, for a loss, "失去物品: ") and the stacks as "<color=c>[name x n]</color>"
    // joined with ",", c the colour of the item's quality level (empty when it has none).
    static std::string ItemTipText(const Items::ItemCommandResult& result);

protected:
    // The running game's knapsack and wallet; null while no game runs.
    static std::shared_ptr<Items::ItemInventory> Knapsack();
    static std::shared_ptr<Items::MoneyInventory> Wallet();
    // The same, failing the command (std::runtime_error naming it) while no game runs.
    static std::shared_ptr<Items::ItemInventory> RequireKnapsack(std::string_view command);
    static std::shared_ptr<Items::MoneyInventory> RequireWallet(std::string_view command);
    // The wallet for money (ItemType 1), the knapsack for anything else.
    static std::shared_ptr<Items::ItemInventory> Destination(const Items::GameItemPtr& item, std::string_view command);
    // A template's new forged record; any other item as it is.
    static Items::GameItemPtr Handout(const Items::GameItemPtr& item);
    // A display stack of `amount` units (empty for 0 or less), part of no inventory.
    static Items::ItemStackPtr DisplayStack(const Items::GameItemPtr& item, int32_t amount);
};

} // namespace HotfixGamePlay::Commands
