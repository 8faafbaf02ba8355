// City markets: the controller's one shop per rule, the restock table (interval, draws, counts,
// prices, conditions), buying and selling against a shop's stock, and the industry store.
#include "ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Items/IndustryStore.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "Main.Runtime/Messenger/RegistFunction.h"

#include <limits>
#include <set>

using namespace ItemCommandsTests;
using HotfixGamePlay::Items::SaleItemStack;
using HotfixGamePlay::Items::ShopStore;
using HotfixGamePlay::Life::TimeSpan;

namespace {

// Takes a city shop through restocking, buying and selling, with the shop's rules supplied by the
// GenRows and ShopItems overrides. Shop() fetches the store from the controller and Sale() reads
// one of its stacks, while trades run as named commands with Object arguments. The restock table
// test queues its random numbers, which fixes every draw and its order. Trade tests set stock and
// price with Stock(), then compare coins, held goods, stock, toasts and change events. The last
// test covers IndustryStore on its own.
class ShopTradeTest : public ItemCommandsTest
{
protected:
    // After the item come minimum, maximum, condition, base price and draw probability. Silk is
    // therefore drawn every time and herb only on exactly 0, while the condition on ore is false
    // at the times used here.
    nlohmann::json GenRows() const override
    {
        return nlohmann::json::array({GenRule(901, kSilk, 1, 3, "", 7, 1.0f), GenRule(902, kHerb, 2, 2, "", 3, 0.0f),
                                      GenRule(903, kOre, 1, 1, "TimeMonth > 100", 5, 1.0f)});
    }
    // 999 has no row in GenRows, so four ids give three rules and 903 moves to index 2.
    std::vector<int> ShopItems() const override { return {901, 902, 999, 903}; }

    std::shared_ptr<ShopStore> Shop() const { return Game->lifeShops()->GetShopStore(kTestShop); }
    // The shop's sale stack of an item, or null.
    std::shared_ptr<SaleItemStack> Sale(int32_t id) const
    {
        // The cast gives null for a stack of another kind as well as for no stack.
        return std::dynamic_pointer_cast<SaleItemStack>(Shop()->Inventory()->GetStack(id));
    }
    // Stocks `count` units of silk at `price`.
    void Stock(int32_t count, int32_t price) const
    {
        // A failed assertion leaves only this helper; the calling test would run on.
        ASSERT_TRUE(Shop()->Inventory()->StoreItem(Get(kSilk), count));
        auto sale = Sale(kSilk);
        ASSERT_TRUE(sale);
        // The goods were stored directly and not by a restock, so the test sets the price itself.
        sale->Price = price;
    }
    // Counts GAME_INVENTORY_CHANGE.
    int32_t InventoryChanges = 0;
    // Counting starts only with this call. The handler is kept in a member because unregistering
    // needs it again.
    void ListenForChanges()
    {
        m_Handler = Main::Runtime::RegistFunction::Bind(this, &ShopTradeTest::heard);
        Messenger->RegisterEvent(HotfixGamePlay::EventName::GAME_INVENTORY_CHANGE, m_Handler);
        m_Listening = true;
    }
    // Unregisters before the base teardown, while Messenger is still in use; the handler is bound
    // to this fixture and must not be called once it is gone.
    void TearDown() override
    {
        if (m_Listening) {
            Messenger->UnRegisterEvent(HotfixGamePlay::EventName::GAME_INVENTORY_CHANGE, m_Handler);
        }
        ItemCommandsTest::TearDown();
    }

private:
    Object heard(const Object&)
    {
        ++InventoryChanges;
        return Object();
    }
    Main::Runtime::RegistFunction m_Handler;
    bool m_Listening = false;
};

TEST_F(ShopTradeTest, TheControllerKeepsOneShopPerRuleUntilCleared)
{
    const auto shop = Shop();
    EXPECT_EQ(Shop(), shop);
    EXPECT_EQ(shop->ShopRule()->Id, kTestShop);
    EXPECT_TRUE(shop->Inventory()->Empty());
    EXPECT_EQ(shop->Inventory()->Capacity, 100);
    ASSERT_EQ(shop->ItemGenRules().size(), 3u) << "the missing rule 999 is skipped";
    EXPECT_EQ(shop->ItemGenRules()[2]->Id, 903);
    EXPECT_TRUE(shop->GetDartStore());
    Game->lifeShops()->CLear();
    // The local pointer keeps the old store alive, so the new one cannot reuse its address and the
    // comparison is meaningful.
    EXPECT_NE(Shop(), shop);
    EXPECT_THROW(Game->lifeShops()->GetShopStore(4242), cfg::MissingKeyError);
}

TEST_F(ShopTradeTest, TheRestockFollowsItsTable)
{
    const auto shop = Shop();
    // Ore is put in beforehand, so the test can tell a restock that removes the item from one that
    // merely adds none.
    ASSERT_TRUE(shop->Inventory()->StoreItem(Get(kOre), 2));
    auto scripted = std::make_shared<Platform::Core::ScriptedRandom>();
    Platform::Core::Random::SetDefault(scripted);

    // Month 0 of year 0 is one month after creation: below the interval of 2, nothing is drawn.
    shop->Refresh(TimeSpan{0, 0}, 0.8f, 1.3f);
    EXPECT_EQ(shop->priceScale, 0.0f);
    EXPECT_EQ(shop->Inventory()->CountItem(Get(kOre)), 2);

    // Scale 0.8; silk drawn at r = 1 (probability 1) with 4 units, one above its maximum of 3;
    // herb drawn only because r is exactly 0; ore drawn but its condition is false.
    scripted->QueueFloat(0.8f).QueueFloat(1.0f).QueueInt(4).QueueFloat(0.0f).QueueInt(3).QueueFloat(0.5f);
    // One float sets the scale, then each rule takes a float in list order, followed by an integer
    // where its item is stocked. Ore takes no integer because its condition fails.
    shop->Refresh(TimeSpan{0, 1}, 0.8f, 1.3f);
    // An empty queue shows that the refresh made all the expected draws.
    EXPECT_EQ(scripted->PendingFloats() + scripted->PendingInts(), 0u);
    EXPECT_FLOAT_EQ(shop->priceScale, 0.8f);
    ASSERT_TRUE(Sale(kSilk));
    EXPECT_EQ(Sale(kSilk)->Count(), 4);
    EXPECT_EQ(Sale(kSilk)->Price, 5) << "0.8 x 7 truncated";
    ASSERT_TRUE(Sale(kHerb));
    EXPECT_EQ(Sale(kHerb)->Count(), 3);
    // 0.8 x 3 = 2.4, truncated to 2.
    EXPECT_EQ(Sale(kHerb)->Price, 2);
    EXPECT_FALSE(Sale(kOre)) << "a false condition takes the item out of the shop";
    EXPECT_EQ(shop->lastRefreshTime, (TimeSpan{0, 1}));

    // One month later: not due.
    shop->Refresh(TimeSpan{0, 2}, 0.8f, 1.3f);
    // Two months later: silk restocked at the new scale; herb not drawn keeps units and price.
    scripted->QueueFloat(1.0f).QueueFloat(0.5f).QueueInt(1).QueueFloat(0.01f).QueueFloat(0.0f);
    // Due again because this is two months after the refresh at {0, 1}; the call at {0, 2} did not
    // move that time.
    shop->Refresh(TimeSpan{0, 3}, 0.8f, 1.3f);
    EXPECT_EQ(scripted->PendingFloats() + scripted->PendingInts(), 0u);
    // The new count replaces the old 4 and is not added to it.
    EXPECT_EQ(Sale(kSilk)->Count(), 1);
    EXPECT_EQ(Sale(kSilk)->Price, 7);
    EXPECT_EQ(Sale(kHerb)->Count(), 3);
    EXPECT_EQ(Sale(kHerb)->Price, 2);
    EXPECT_FALSE(Sale(kOre));
}

TEST_F(ShopTradeTest, RestockCountsRunFromTheMinimumToOneAboveTheMaximum)
{
    const auto shop = Shop();
    std::set<int32_t> counts;
    for (int32_t i = 0; i < 60; ++i) {
        // Steps of a year keep each refresh past the interval of two months, and silk's
        // probability of 1 puts it in stock each time.
        shop->Refresh(TimeSpan{i + 1, 0}, 0.8f, 1.3f);
        ASSERT_TRUE(Sale(kSilk));
        counts.insert(Sale(kSilk)->Count());
        EXPECT_GE(shop->priceScale, 0.8f);
        EXPECT_LE(shop->priceScale, 1.3f);
    }
    // If the draws are even, 60 rounds miss a given count with probability (3/4)^60, about 1 in 30
    // million.
    EXPECT_EQ(counts, (std::set<int32_t>{1, 2, 3, 4}));
}

TEST_F(ShopTradeTest, PurchaseTakesStockAndMoneyOnlyWhenBothSuffice)
{
    // Listening starts before the goods and coins are stored, and the count is still 0 further
    // down: storing directly sends no event here.
    ListenForChanges();
    Stock(10, 10);
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 29));
    // Commands take their numbers as doubles, and 1001.0 is kSilk. The result is null when nothing
    // was bought.
    const auto buy = [&](const std::shared_ptr<ItemInventory>& into, double amount) {
        return Result(
            Run("PurchaseItem", Args({Object(double(kTestShop)), Object(into), Object(1001.0), Object(amount)})));
    };

    // 3 x 10 = 30 against 29 coins.
    EXPECT_TRUE(buy(Knapsack, 3).IsNull()) << "one coin short";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"银两不足"});
    EXPECT_EQ(Coins(), 29);
    EXPECT_EQ(Sale(kSilk)->Count(), 10);
    EXPECT_EQ(Held(kSilk), 0);

    // Clearing the requests also empties Toasts(), so the next check sees only new messages.
    Requests().clear();
    // 11 units would cost 110, so money falls short as well, and the toast is the same one.
    EXPECT_TRUE(buy(Knapsack, 11).IsNull()) << "more than the stock";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"银两不足"});

    // Amounts of 0 or less change nothing and say nothing.
    Requests().clear();
    for (double amount : {0.0, -2.0}) {
        EXPECT_TRUE(buy(Knapsack, amount).IsNull());
    }
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Coins(), 29);
    EXPECT_EQ(Sale(kSilk)->Count(), 10);

    // A full team inventory takes neither stock nor money.
    auto team = std::make_shared<ItemInventory>(1);
    // The stone fills the only slot. One silk at 10 is covered by both the wallet and the stock,
    // so space is the one thing lacking.
    ASSERT_TRUE(team->StoreItem(Get(kStone)));
    EXPECT_TRUE(buy(team, 1).IsNull());
    EXPECT_EQ(Coins(), 29);
    EXPECT_EQ(Sale(kSilk)->Count(), 10);
    EXPECT_EQ(InventoryChanges, 0);

    // Exactly enough money empties the wallet of the currency.
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 1));
    EXPECT_EQ(buy(Knapsack, 3), Object(true));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Held(kSilk), 3);
    EXPECT_EQ(Sale(kSilk)->Count(), 7);
    EXPECT_EQ(InventoryChanges, 1);
}

TEST_F(ShopTradeTest, APriceBeyondWhatAWalletCountsIsRefused)
{
    // 1 << 30 still fits an int32_t; it is the product with the amount that goes beyond it.
    Stock(10, 1 << 30);
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 100));
    // 4 x 2^30 is 0 in 32-bit arithmetic: counted so it would be free.
    EXPECT_TRUE(
        Result(Run("PurchaseItem", Args({Object(double(kTestShop)), Object(Knapsack), Object(1001.0), Object(4.0)})))
            .IsNull());
    EXPECT_EQ(Held(kSilk), 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Sale(kSilk)->Count(), 10);
}

TEST_F(ShopTradeTest, PurchaseArgumentsThatDoNothingOrFail)
{
    Stock(5, 1);
    // The amount is missing here, and in the next call a number stands where the inventory
    // belongs; both end quietly with null.
    EXPECT_TRUE(
        Result(Run("PurchaseItem", Args({Object(double(kTestShop)), Object(Knapsack), Object(1001.0)}))).IsNull());
    EXPECT_TRUE(Result(Run("PurchaseItem", Args({Object(double(kTestShop)), Object(3.0), Object(1001.0), Object(1.0)})))
                    .IsNull());
    // An unknown item or shop id is reported differently: the result is faulted, and no exception
    // leaves Run.
    EXPECT_TRUE(Run("PurchaseItem", Args({Object(double(kTestShop)), Object(Knapsack), Object(424242.0), Object(1.0)}))
                    .IsFaulted());
    EXPECT_TRUE(Run("PurchaseItem", Args({Object(4242.0), Object(Knapsack), Object(1001.0), Object(1.0)})).IsFaulted());
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ShopTradeTest, SellingPaysNineTenthsOfThePriceToAShopThatStocksTheItem)
{
    ListenForChanges();
    const auto sell = [&](double amount) {
        return Result(
            Run("SellItem", Args({Object(double(kTestShop)), Object(Knapsack), Object(1001.0), Object(amount)})));
    };
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 5));
    EXPECT_TRUE(sell(3).IsNull()) << "the shop has no stack of silk";
    // One unit is enough for the shop to buy silk; its stock sets no limit, since three are sold
    // to it below.
    Stock(1, 10);
    EXPECT_TRUE(sell(6).IsNull()) << "more than is held";
    EXPECT_TRUE(sell(0).IsNull());
    EXPECT_TRUE(sell(-3).IsNull());
    EXPECT_EQ(Held(kSilk), 5);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(InventoryChanges, 0);

    EXPECT_EQ(sell(3), Object(true));
    // 3 x 10 x 0.9 = 27.
    EXPECT_EQ(Coins(), 27);
    EXPECT_EQ(Held(kSilk), 2);
    EXPECT_EQ(Sale(kSilk)->Count(), 1) << "sold goods do not join the shop's stock";
    EXPECT_EQ(InventoryChanges, 1);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ShopTradeTest, TheIndustryStoreRefusesAnIndustryItOwns)
{
    HotfixGamePlay::Items::IndustryStore store;
    EXPECT_TRUE(store.Industries().empty());
    // Asking a new store for its industries gives an empty list and leaves the optional member
    // unset.
    EXPECT_FALSE(store.industries.has_value());
    auto rule = std::make_shared<cfg::GamePlacePurchaseRule>();
    rule->Id = 7;
    auto first = std::make_shared<HotfixGamePlay::Items::IndustryItem>();
    first->rule = rule;
    // A separate object with the same rule: the store refuses by rule, not by object identity.
    auto again = std::make_shared<HotfixGamePlay::Items::IndustryItem>();
    again->rule = rule;
    EXPECT_TRUE(store.Add(first));
    EXPECT_FALSE(store.Add(again));
    EXPECT_FALSE(store.Add(std::make_shared<HotfixGamePlay::Items::IndustryItem>())) << "no rule";
    EXPECT_TRUE(store.ContainsIndustry(7));
    ASSERT_EQ(store.Industries().size(), 1u);
    EXPECT_EQ(store.Industries()[0], first);
    // The test never sets the type, so this is its default.
    EXPECT_EQ(first->industryType, HotfixGamePlay::Items::IndustryType::Restaurant);
}

} // namespace
