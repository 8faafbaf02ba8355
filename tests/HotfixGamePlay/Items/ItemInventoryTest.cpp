// The inventory: all-or-nothing multi-unit stores and discards with one change event, the fill
// order, the sign flip, the single-unit rules, replacing stacks and the saved form.
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyInventory.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "ItemsTestSupport.h"

#include <limits>

namespace ItemsTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixFramework::Runtime::Json::SaveJson;

// Checks how an inventory spreads units over its list of stacks, by driving ItemInventory and
// MoneyInventory through stores, discards and replacements and comparing the counts in slot order
// with hand-worked ones. Watch counts change events in a fixture field, which tells a refused or
// neutral call from a real change, and one announced operation from one event per stack. The
// expected numbers rest on the test items' limits: 10 silk, 5 tea or 1 seal to a stack, while a
// coin stack runs up to the 32-bit limit. The last test saves an owner to JSON and reads it back,
// listeners included.
std::vector<int32_t> counts(const ItemInventory& inventory)
{
    std::vector<int32_t> out;
    for (const auto& stack : inventory.Stacks()) {
        out.push_back(stack->Count());
    }
    return out;
}

class ItemInventoryTest : public ItemsTest
{
protected:
    // Counts the inventory's change events.
    int Watch(ItemInventory& inventory)
    {
        // The handler captures the fixture, so two watched inventories add to the same counter; a
        // test that watches several must expect the running total.
        inventory.OnInventoryChange().Add([this] { ++Events; });
        return 0;
    }
    // googletest builds a new fixture object for each test, so the count starts at zero without a
    // reset.
    int Events = 0;
};

TEST_F(ItemInventoryTest, AMultiUnitStoreFitsWholeOrNotAtAll)
{
    // Two slots of 10 silk give room for 20, so the request for 30 is refused whole instead of
    // storing 20 and dropping the rest.
    ItemInventory small(2);
    Watch(small);
    EXPECT_FALSE(small.StoreItem(Item(kSilk), 30));
    EXPECT_EQ(small.CountItem(Item(kSilk)), 0);
    EXPECT_EQ(Events, 0);

    ItemInventory room(3);
    Watch(room);
    EXPECT_TRUE(room.StoreItem(Item(kSilk), 30));
    EXPECT_EQ(counts(room), (std::vector<int32_t>{10, 10, 10}));
    // Three stacks were filled, yet the listener ran once: the event belongs to the whole store,
    // not to each stack touched.
    EXPECT_EQ(Events, 1);
    EXPECT_FALSE(room.StoreItem(Item(kSilk), 1));
    EXPECT_EQ(Events, 1);

    // The failed store left bound empty stacks behind; a later store of another item still works
    // and is still announced.
    EXPECT_TRUE(small.StoreItem(Item(kTea)));
    EXPECT_EQ(small.CountItem(Item(kTea)), 1);
    // The total carries over from the other inventory: one event from `room`, then this one from
    // `small`.
    EXPECT_EQ(Events, 2);
}

TEST_F(ItemInventoryTest, TheFullestStackIsFilledFirst)
{
    ItemInventory inventory(5);
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk), 2));
    ASSERT_TRUE(inventory.StoreItem(Item(kTea), 1));
    // Goes to the stack directly to get a second, partly filled silk stack; a store through the
    // inventory would have topped up the first one instead.
    ASSERT_TRUE(inventory.InitializeNewStack()->StoreItem(Item(kSilk), 8));
    EXPECT_EQ(counts(inventory), (std::vector<int32_t>{2, 1, 8}));
    EXPECT_TRUE(inventory.StoreItem(Item(kSilk), 5));
    // The stack of 8 takes 2 units and reaches 10, then the remaining 3 go to the stack of 2,
    // which ends at 5. Filling in slot order would have given 7 and 8.
    EXPECT_EQ(counts(inventory), (std::vector<int32_t>{5, 1, 10}));
    EXPECT_EQ(inventory.CountItem(Item(kSilk)), 15);
}

TEST_F(ItemInventoryTest, AMultiUnitStoreClosesUpTheListFirst)
{
    ItemInventory inventory(5);
    ASSERT_TRUE(inventory.StoreItem(Item(kTea), 5));
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk), 3));
    ASSERT_TRUE(inventory.StoreItem(Item(kTea), 5)); // a second stack of tea
    ASSERT_TRUE(inventory.DiscardItem(Item(kSilk), 3));
    // The emptied silk slot stays in the middle of the list until the next multi-unit store.
    ASSERT_EQ(counts(inventory), (std::vector<int32_t>{5, 0, 5}));
    EXPECT_TRUE(inventory.StoreItem(Item(kSilk), 2));
    // The second tea stack has moved up into the gap and the silk comes after it. Without the
    // closing up, the silk would sit in the middle as 5, 2, 5, so a slot index kept across such a
    // store may point at another stack.
    EXPECT_EQ(counts(inventory), (std::vector<int32_t>{5, 5, 2}));
}

TEST_F(ItemInventoryTest, ADiscardThatCannotBeMetRemovesNothing)
{
    ItemInventory inventory(4);
    ASSERT_TRUE(inventory.StoreItem(Item(kTea), 4));
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk), 12));
    Watch(inventory);
    EXPECT_FALSE(inventory.DiscardItem(Item(kTea), 5));
    EXPECT_EQ(inventory.CountItem(Item(kTea)), 4);
    EXPECT_EQ(Events, 0);
    // The 12 silk lie in stacks of 10 and 2; emptying both is still announced once.
    EXPECT_TRUE(inventory.DiscardItem(Item(kSilk), 12));
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(counts(inventory), (std::vector<int32_t>{4, 0, 0})); // emptied stacks stay as free slots
    // Emptiness is judged by the units held, not by the length of the list: the 4 tea keep this
    // false, and once they go it turns true although the slots remain.
    EXPECT_FALSE(inventory.Empty());
    EXPECT_TRUE(inventory.DiscardItem(Item(kTea), 4));
    EXPECT_TRUE(inventory.Empty());
}

TEST_F(ItemInventoryTest, NegativeCountsFlipBetweenStoreAndDiscard)
{
    ItemInventory inventory(3);
    Watch(inventory);
    // Discarding -12 stores 12, and storing -5 below discards 5, which leaves 7. Each flipped call
    // raises its one event.
    EXPECT_TRUE(inventory.DiscardItem(Item(kSilk), -12));
    EXPECT_EQ(inventory.CountItem(Item(kSilk)), 12);
    EXPECT_TRUE(inventory.StoreItem(Item(kSilk), -5));
    EXPECT_EQ(inventory.CountItem(Item(kSilk)), 7);
    // A count of zero succeeds as a no-op without an event, unlike a single stack, which answers
    // false to it.
    EXPECT_TRUE(inventory.StoreItem(Item(kSilk), 0));
    EXPECT_TRUE(inventory.DiscardItem(Item(kSilk), 0));
    EXPECT_EQ(Events, 2);
    // The one count without a positive counterpart is refused.
    EXPECT_FALSE(inventory.StoreItem(Item(kSilk), std::numeric_limits<int32_t>::min()));
    // Negating the smallest 32-bit value would overflow, so the flip has to be ruled out before
    // the sign is changed.
    EXPECT_FALSE(inventory.DiscardItem(Item(kSilk), std::numeric_limits<int32_t>::min()));
    EXPECT_FALSE(inventory.StoreItem(nullptr, 3));
    EXPECT_FALSE(inventory.DiscardItem(nullptr, 3));
    EXPECT_EQ(inventory.CountItem(nullptr), 0);
    EXPECT_EQ(inventory.CountItem(Item(kSilk)), 7);
}

TEST_F(ItemInventoryTest, SingleUnitsOfUnstackableItemsTakeAFreeSlot)
{
    ItemInventory inventory(3);
    Watch(inventory);
    ASSERT_TRUE(inventory.StoreItem(Item(kSeal)));
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk)));
    EXPECT_TRUE(inventory.StoreItem(Item(kSeal))); // never joins the first seal
    EXPECT_EQ(counts(inventory), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(Events, 3);
    // All three slots hold units and a seal cannot share one, so there is no place left.
    EXPECT_FALSE(inventory.StoreItem(Item(kSeal)));

    ASSERT_TRUE(inventory.DiscardItem(Item(kSeal), 1)); // the first slot is free again
    EXPECT_TRUE(inventory.StoreItem(Item(kTea)));
    // Single units reuse the free slot where it lies: tea lands at index 0 and the silk keeps
    // index 1. The list is not closed up as it is for a multi-unit store.
    EXPECT_EQ(inventory.Stacks()[0]->item(), Item(kTea));

    // A stackable single unit joins its stack.
    EXPECT_TRUE(inventory.StoreItem(Item(kSilk)));
    EXPECT_EQ(inventory.Stacks()[1]->Count(), 2);
}

TEST_F(ItemInventoryTest, AFreeSlotStillBoundToAnotherItemMakesWay)
{
    ItemInventory inventory(2);
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk)));
    // Fills the second and last slot with a stack that has an item but no units, so the seal below
    // can fit only if that binding gives way.
    ASSERT_TRUE(inventory.InitializeNewStack()->SetItem(Item(kTea))); // bound, empty
    Watch(inventory);
    EXPECT_TRUE(inventory.StoreItem(Item(kSeal)));
    ASSERT_EQ(inventory.Stacks().size(), 2u);
    EXPECT_EQ(inventory.Stacks()[1]->item(), Item(kSeal));
    EXPECT_EQ(Events, 1);
}

TEST_F(ItemInventoryTest, ReplacingAStackMovesTheListener)
{
    ItemInventory inventory(3);
    ASSERT_TRUE(inventory.StoreItem(Item(kSilk), 4));
    const auto old = inventory.Stacks()[0];
    Watch(inventory);
    // Four refusals: the stack already in that slot, an index one past the end, a negative index
    // and a null stack. Replacing cannot be used to append.
    EXPECT_FALSE(inventory.ReplaceStack(0, old));
    EXPECT_FALSE(inventory.ReplaceStack(1, std::make_shared<ItemStack>())); // index == number of stacks
    EXPECT_FALSE(inventory.ReplaceStack(-1, std::make_shared<ItemStack>()));
    EXPECT_FALSE(inventory.ReplaceStack(0, nullptr));
    EXPECT_EQ(Events, 0);

    const auto fresh = std::make_shared<ItemStack>();
    EXPECT_TRUE(inventory.ReplaceStack(0, fresh));
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(inventory.Stacks()[0], fresh);
    old->DiscardItem(1); // no longer the inventory's
    EXPECT_EQ(Events, 1);
    // The new stack reports through the inventory although it was filled directly, which shows the
    // listener was attached during the replacement.
    fresh->StoreItem(Item(kSilk), 4);
    EXPECT_EQ(Events, 2);
    EXPECT_EQ(inventory.GetStack(kSilk), fresh);
    EXPECT_EQ(inventory.GetStack(kTea), nullptr);
}

TEST_F(ItemInventoryTest, AWalletOfferedSomethingThatIsNoMoneyStaysAsItWas)
{
    MoneyInventory wallet;
    EXPECT_EQ(wallet.DefaultMoneyItem(), Item(kCoin));
    EXPECT_EQ(wallet.DefaultMoneyCount(), 0);
    Watch(wallet);
    // Tried with a count and without one, since multi-unit and single-unit stores follow different
    // rules and both must turn silk away.
    EXPECT_FALSE(wallet.StoreItem(Item(kSilk), 20));
    EXPECT_FALSE(wallet.StoreItem(Item(kSilk)));
    EXPECT_EQ(wallet.CountItem(Item(kSilk)), 0);
    EXPECT_EQ(Events, 0);
    EXPECT_TRUE(wallet.StoreItem(Item(kCoin), 3000));
    EXPECT_TRUE(wallet.StoreItem(Item(kGold), 2));
    EXPECT_EQ(wallet.DefaultMoneyCount(), 3000);
    EXPECT_EQ(Events, 2);
    // One unlimited stack per coin.
    EXPECT_TRUE(wallet.StoreItem(Item(kCoin), 1000000));
    EXPECT_EQ(wallet.Stacks().size(), 2u);
    EXPECT_EQ(wallet.DefaultMoneyCount(), 1003000);
}

TEST_F(ItemInventoryTest, RoomNearTheThirtyTwoBitLimitIsSummedWithoutOverflow)
{
    const int32_t max = std::numeric_limits<int32_t>::max();
    MoneyInventory wallet;
    // Leaves exactly 10 units of room in the first coin stack.
    ASSERT_TRUE(wallet.StoreItem(Item(kCoin), max - 10));
    // 10 units of room in the first stack plus a whole new one: the sum passes the 32-bit range.
    EXPECT_TRUE(wallet.StoreItem(Item(kCoin), 100));
    // Of the 100 coins, 10 bring the first stack to the limit and 90 open a second one.
    EXPECT_EQ(counts(wallet), (std::vector<int32_t>{max, 90}));
    // Fills the second stack as well, so the true total is twice the 32-bit maximum while the
    // reported count stops at that maximum.
    EXPECT_TRUE(wallet.StoreItem(Item(kCoin), max - 90));
    EXPECT_EQ(wallet.CountItem(Item(kCoin)), max); // the count saturates instead of wrapping
    EXPECT_TRUE(wallet.DiscardItem(Item(kCoin), max));
    // The discard drew on the first stack alone. The units above the reported count are still
    // there, so a saturated count must not be taken for the exact holding.
    EXPECT_EQ(counts(wallet), (std::vector<int32_t>{0, max}));
}

TEST_F(ItemInventoryTest, StacksThatOutliveTheirInventoryStopCallingIt)
{
    ItemStackPtr kept;
    {
        ItemInventory inventory(2);
        ASSERT_TRUE(inventory.StoreItem(Item(kSilk), 3));
        // Shared ownership keeps this stack alive after the inventory is destroyed at the end of
        // the block.
        kept = inventory.Stacks()[0];
    }
    EXPECT_TRUE(kept->DiscardItem(1));
    // A handler left behind would call into a destroyed inventory at the next change of the stack,
    // so the inventory has to detach itself when it goes.
    EXPECT_EQ(kept->OnStackChange().Count(), 0u);
}

struct Owner
{
    std::shared_ptr<ItemInventory> Knapsack;
    std::shared_ptr<MoneyInventory> Wallet;
    static constexpr const char* SaveTypeName = "Tests.InventoryOwner";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<Owner>& f)
    {
        f.Field("Knapsack", &Owner::Knapsack).Field("Wallet", &Owner::Wallet);
    }
};

TEST_F(ItemInventoryTest, AnInventoryReadBackListensAgainOnceItsOwnerAsks)
{
    Owner owner;
    owner.Knapsack = std::make_shared<ItemInventory>(40);
    ASSERT_TRUE(owner.Knapsack->StoreItem(Item(kSilk), 13));
    owner.Wallet = std::make_shared<MoneyInventory>();
    ASSERT_TRUE(owner.Wallet->StoreItem(Item(kCoin), 3000));
    const std::string text = SaveJson::Write(owner);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["Knapsack"]["Capacity"], 40);
    EXPECT_EQ(json["Wallet"]["DefaultMoneyItemId"], kCoin);
    // The list is declared over the base stack type, so a derived stack needs this marker to come
    // back as a money stack.
    EXPECT_EQ(json["Wallet"]["Stacks"][0]["<>RealType"], "HotfixGamePlay.Items.MoneyStack");

    auto back = SaveJson::Read<Owner>(text, "GameSave.1");
    ASSERT_NE(back.Knapsack, nullptr);
    EXPECT_EQ(back.Knapsack->Capacity, 40);
    EXPECT_EQ(back.Knapsack->CountItem(Item(kSilk)), 13);
    EXPECT_EQ(back.Wallet->DefaultMoneyCount(), 3000);
    EXPECT_EQ(back.Wallet->DefaultMoneyItem(), Item(kCoin));

    int events = 0;
    back.Knapsack->OnInventoryChange().Add([&] { ++events; });
    back.Knapsack->Stacks()[0]->DiscardItem(1);
    EXPECT_EQ(events, 0); // the reader adds no listener
    back.Knapsack->OnLoadFromJson();
    back.Knapsack->OnLoadFromJson(); // twice is once
    back.Knapsack->Stacks()[0]->DiscardItem(1);
    // Exactly one event shows both that the listener is attached now and that the second call did
    // not add another, which would have made it two.
    EXPECT_EQ(events, 1);

    // A damaged list loses its null entries instead of breaking later operations.
    auto damaged = SaveJson::Read<Owner>(
        R"({"Knapsack": {"Capacity": 3, "Stacks": [null, {"itemId": 1001, "Count": 2}]}})", "GameSave.2");
    // Dropping the null entry also frees its slot: the 9 silk bring the stack of 2 to 10 and put
    // the last unit in a new one.
    ASSERT_EQ(damaged.Knapsack->Stacks().size(), 1u);
    EXPECT_TRUE(damaged.Knapsack->StoreItem(Item(kSilk), 9));
    EXPECT_EQ(damaged.Knapsack->CountItem(Item(kSilk)), 11);
}

} // namespace
} // namespace ItemsTests
