// "PurchaseItem" and "SellItem": the shop and sell forms trade goods against a city market's
// stock for its currency item. Both take [shop rule id, inventory, item id, amount] and give a
// boxed true on success, none otherwise (nothing changed).
#pragma once

#include "HotfixGamePlay/Commands/ItemCommandResolver.h"

#include <cstdint>

namespace HotfixGamePlay::Commands {

// Buys `amount` units of a sale stack at its price into the target inventory (the knapsack or a
// team's goods). Stock or money short: the toast "银两不足". The target cannot take them all: the
// toast "仓库已满". An amount of 0 or less, or a price beyond what a wallet can count, is refused.
class PurchaseItemCommand : public ItemCommandResolver
{
public:
    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

// Sells `amount` units from the source inventory to a shop that stocks the item, for 0.9 of the
// stack's price each (the total truncated). The goods do not join the shop's stock.
class SellItemCommand : public ItemCommandResolver
{
public:
    // amount x price x 0.9, truncated; in double precision so 3 x 10 pays 27, not 26.
    static int64_t SalePrice(int32_t amount, int32_t price);

    Platform::Tasks::Task<Platform::Core::Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                                          Platform::Core::EnvPtr env) override;
};

} // namespace HotfixGamePlay::Commands
