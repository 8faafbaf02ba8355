// Buying from and selling to a city market.
#include "HotfixGamePlay/Commands/ItemTradeCommands.h"

#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace HotfixGamePlay::Commands {

using Platform::Core::Object;
using Platform::Tasks::Task;
namespace Convert = Platform::Core::Convert;

namespace {

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

struct Trade
{
    Items::ShopStorePtr Shop;
    std::shared_ptr<Items::ItemInventory> Inventory;
    Items::GameItemPtr Item;
    Items::GameItemPtr Currency;
    int32_t Amount = 0;
};

// The shop, the trading inventory, the item and the currency; false when the call is to do
// nothing (too few arguments, no inventory, an amount of 0 or less). Ids the tables lack fail.
bool readTrade(const Platform::Core::ObjectListPtr& args, const char* command, Trade& trade)
{
    if (!args || args->size() < 4) {
        return false;
    }
    const auto engine = Life::LifeEngine::GetInstance();
    if (!engine || !engine->isReady || !engine->lifeShops()) {
        throw std::runtime_error(std::string(command) + ": no game is running");
    }
    trade.Shop = engine->lifeShops()->GetShopStore(Convert::ToInt32((*args)[0]));
    trade.Inventory = (*args)[1].As<Items::ItemInventory>();
    if (!trade.Inventory) {
        return false;
    }
    const auto& items = Items::ItemConfig::TbItem();
    trade.Item = items.Get(Convert::ToInt32((*args)[2]));
    trade.Currency = items.Get(trade.Shop->ShopRule()->Currency);
    trade.Amount = Convert::ToInt32((*args)[3]);
    // A negative amount would run every step backwards: the shop would pay for goods it hands out.
    return trade.Amount > 0;
}

std::shared_ptr<Items::SaleItemStack> saleStack(const Trade& trade)
{
    return std::dynamic_pointer_cast<Items::SaleItemStack>(trade.Shop->Inventory()->GetStack(trade.Item->Id));
}

} // namespace

Task<Object> PurchaseItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr /*env*/)
{
    Trade trade;
    if (!readTrade(args, "PurchaseItem", trade)) {
        return Task<Object>::FromResult(Object());
    }
    const auto wallet = RequireWallet("PurchaseItem");
    const auto stock = saleStack(trade);
    // Counted in 64 bits: a total a wallet cannot hold is never affordable.
    const int64_t total = stock ? static_cast<int64_t>(trade.Amount) * stock->Price : 0;
    if (!stock || stock->Count() < trade.Amount || total < 0 || total > kMaxCount ||
        wallet->CountItem(trade.Currency) < total) {
        Items::ItemNotices::Toast("银两不足");
        return Task<Object>::FromResult(Object());
    }
    if (!trade.Inventory->StoreItem(trade.Item, trade.Amount)) {
        Items::ItemNotices::Toast("仓库已满");
        return Task<Object>::FromResult(Object());
    }
    trade.Shop->Inventory()->DiscardItem(trade.Item, trade.Amount);
    wallet->DiscardItem(trade.Currency, static_cast<int32_t>(total));
    Items::ItemNotices::SendInventoryChange();
    return Task<Object>::FromResult(Object(true));
}

int64_t SellItemCommand::SalePrice(int32_t amount, int32_t price)
{
    return static_cast<int64_t>(std::trunc(static_cast<double>(amount) * static_cast<double>(price) * 0.9));
}

Task<Object> SellItemCommand::Resolve(std::string /*arg*/, Platform::Core::ObjectListPtr args,
                                      Platform::Core::EnvPtr /*env*/)
{
    Trade trade;
    if (!readTrade(args, "SellItem", trade)) {
        return Task<Object>::FromResult(Object());
    }
    const auto wallet = RequireWallet("SellItem");
    const auto stock = saleStack(trade);
    if (!stock || trade.Inventory->CountItem(trade.Item) < trade.Amount) {
        return Task<Object>::FromResult(Object());
    }
    const int64_t pay = SalePrice(trade.Amount, stock->Price);
    if (pay < 0 || pay > kMaxCount || !trade.Inventory->DiscardItem(trade.Item, trade.Amount)) {
        return Task<Object>::FromResult(Object());
    }
    if (!wallet->StoreItem(trade.Currency, static_cast<int32_t>(pay))) {
        // A wallet that cannot take the money gets the goods back: nothing is sold for nothing.
        trade.Inventory->StoreItem(trade.Item, trade.Amount);
        Platform::Core::Log::Warning("SellItem: the wallet cannot take " + std::to_string(pay) + " of item " +
                                     std::to_string(trade.Currency->Id) + "; nothing was sold");
        return Task<Object>::FromResult(Object());
    }
    Items::ItemNotices::SendInventoryChange();
    return Task<Object>::FromResult(Object(true));
}

} // namespace HotfixGamePlay::Commands
