// Item stacks: what each kind accepts, discarding and releasing, binding, the change event, the
// 32-bit guard of unlimited stacks and the saved form with its kind marker.
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/MoneyStack.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/Items/UniqueItemStack.h"
#include "ItemsTestSupport.h"

#include <functional>
#include <limits>

namespace ItemsTests {
namespace {

using namespace HotfixGamePlay::Items;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixFramework::Runtime::Json::SaveJsonError;

using StackFactory = std::function<ItemStackPtr()>;

// Runs the stack classes one at a time, without relying on an inventory's own rules, to fix what a
// single stack accepts, when it lets go of its item and what survives a save. Rules common to all
// kinds go through a table of factories, so that each kind starts from a fresh stack; limits that
// differ are checked class by class. A stack is either unbound, bound without units, or holding
// units of one item, and the tests move it between these states. The save tests read stacks back
// through a small holder, including entries whose item or forge template cannot be found.
std::vector<std::pair<std::string, StackFactory>> allKinds()
{
    return {
        {"ItemStack", [] { return std::make_shared<ItemStack>(); }},
        {"UniqueItemStack", [] { return std::make_shared<UniqueItemStack>(); }},
        {"SaleItemStack", [] { return std::make_shared<SaleItemStack>(); }},
        {"InfiniteItemStack", [] { return std::make_shared<InfiniteItemStack>(); }},
        {"MoneyStack", [] { return std::make_shared<MoneyStack>(); }},
    };
}

class ItemStackTest : public ItemsTest
{
};

TEST_F(ItemStackTest, NoKindStoresNothingNoneOrANegativeCount)
{
    // Coins are the item used here because a money stack accepts nothing but money, while the
    // other kinds take a coin as well.
    for (const auto& [name, make] : allKinds()) {
        SCOPED_TRACE(name);
        const auto stack = make();
        int events = 0;
        stack->OnStackChange().Add([&] { ++events; });
        EXPECT_FALSE(stack->StoreItem(Item(kCoin), 0));
        EXPECT_FALSE(stack->StoreItem(nullptr, 1));
        EXPECT_FALSE(stack->StoreItem(Item(kCoin), -3));
        EXPECT_FALSE(stack->DiscardItem(0));
        EXPECT_EQ(stack->Count(), 0);
        // A refused store must not bind the stack either, or it would turn away other items later.
        EXPECT_EQ(stack->item(), nullptr);
        EXPECT_EQ(events, 0);
        // A stack with units still refuses a non-positive discard.
        ASSERT_TRUE(stack->StoreItem(Item(kCoin), 1));
        EXPECT_FALSE(stack->DiscardItem(-1));
        EXPECT_EQ(stack->Count(), 1);
    }
}

TEST_F(ItemStackTest, CapacityLimitsPlainAndUniqueStacksButNotUnlimitedOnes)
{
    ItemStack tea;
    ASSERT_TRUE(tea.StoreItem(Item(kTea), 3));
    // With 3 of 5 held, 3 more are refused whole; the stack does not take the 2 that would fit.
    EXPECT_FALSE(tea.StoreItem(Item(kTea), 3));
    EXPECT_TRUE(tea.StoreItem(Item(kTea), 2));
    EXPECT_TRUE(tea.Full());
    EXPECT_FALSE(tea.StoreItem(Item(kSilk), 1)); // another item

    ItemStack plain;
    EXPECT_FALSE(plain.StoreItem(Item(kTea), 6)); // more than StackCount at once

    UniqueItemStack unique;
    ASSERT_TRUE(unique.StoreItem(Item(kSilk), 1));
    // The limit of 1 comes from the stack's kind, not from the item, since silk would otherwise
    // stack to 10.
    EXPECT_FALSE(unique.StoreItem(Item(kSilk), 1));
    EXPECT_EQ(unique.Capacity(), 1);

    InfiniteItemStack infinite;
    EXPECT_TRUE(infinite.StoreItem(Item(kTea), 500));
    EXPECT_EQ(infinite.Count(), 500);
    // Unlimited means the count alone; the stack still holds one item at a time.
    EXPECT_FALSE(infinite.StoreItem(Item(kSilk), 1));

    MoneyStack money;
    EXPECT_FALSE(money.StoreItem(Item(kSilk), 1)); // no money, even while empty
    EXPECT_TRUE(money.StoreItem(Item(kCoin), 1000000));
    EXPECT_EQ(money.Count(), 1000000);
}

TEST_F(ItemStackTest, UnlimitedStacksRefuseToPassTheThirtyTwoBitLimit)
{
    const int32_t max = std::numeric_limits<int32_t>::max();
    MoneyStack money;
    ASSERT_TRUE(money.StoreItem(Item(kCoin), max - 1));
    // One unit fits below the limit, so a store of 2 is refused and the count stays put. Here a
    // stack differs from the inventory's total, which saturates.
    EXPECT_FALSE(money.StoreItem(Item(kCoin), 2));
    EXPECT_EQ(money.Count(), max - 1);
    EXPECT_TRUE(money.StoreItem(Item(kCoin), 1));
    EXPECT_EQ(money.Count(), max);
    // Adding the maximum to a full stack would wrap a plain 32-bit sum to -2, which a simple
    // comparison with the limit would let through.
    EXPECT_FALSE(money.StoreItem(Item(kCoin), max));
}

TEST_F(ItemStackTest, DiscardingEverythingReleasesTheItemAfterTheEvent)
{
    ItemStack stack;
    ASSERT_TRUE(stack.StoreItem(Item(kSilk), 4));
    GameItemPtr seen;
    // Reads the item from inside the event, which is how the test learns what listeners see at
    // that moment.
    stack.OnStackChange().Add([&] { seen = stack.item(); });
    EXPECT_FALSE(stack.DiscardItem(5));
    EXPECT_EQ(stack.Count(), 4);
    // Still null means the listener did not run: the stack holds silk throughout, so a call would
    // have recorded it.
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(stack.DiscardItem(4));
    EXPECT_EQ(seen, Item(kSilk)); // listeners still see the item
    // The item is released once the listeners have returned. Clearing it earlier would leave them
    // unable to tell what was removed.
    EXPECT_EQ(stack.item(), nullptr);
    EXPECT_EQ(stack.itemId(), 0);
    EXPECT_TRUE(stack.Empty());
    EXPECT_TRUE(stack.StoreItem(Item(kTea), 1)); // free for any item again
}

TEST_F(ItemStackTest, ABoundStackIsEmptyButKeepsItsItem)
{
    ItemStack stack;
    ASSERT_TRUE(stack.SetItem(Item(kSilk)));
    EXPECT_TRUE(stack.Empty());
    // A binding counts even with no units in the stack: neither another SetItem nor a store can
    // switch it to tea.
    EXPECT_FALSE(stack.SetItem(Item(kTea)));
    EXPECT_FALSE(stack.StoreItem(Item(kTea), 1));
    EXPECT_TRUE(stack.StoreItem(Item(kSilk), 2));
    EXPECT_EQ(stack.Count(), 2);
}

TEST_F(ItemStackTest, SplittingMovesUnitsIntoANewPlainStack)
{
    InfiniteItemStack stack;
    ASSERT_TRUE(stack.StoreItem(Item(kSilk), 30));
    // Asking for more than the stack holds yields null and takes nothing, as the full split of 30
    // on the next step confirms.
    EXPECT_EQ(stack.SplitItem(31), nullptr);
    const auto split = stack.SplitItem(30);
    ASSERT_NE(split, nullptr);
    // The new stack receives all 30 units, although an ordinary store into a plain silk stack
    // stops at 10.
    EXPECT_EQ(split->Count(), 30);
    EXPECT_EQ(split->item(), Item(kSilk));
    // Splitting off everything releases the item, just as a discard of the last unit does.
    EXPECT_EQ(stack.item(), nullptr);
}

// Gives the save code a list of base-class pointers, the case in which the kind of each stack must
// be recorded to survive.
struct Holder
{
    std::vector<ItemStackPtr> Stacks;
    static constexpr const char* SaveTypeName = "Tests.StackHolder";
    static void DescribeSave(HotfixFramework::Runtime::Json::SaveFields<Holder>& f)
    {
        f.Field("Stacks", &Holder::Stacks);
    }
};

TEST_F(ItemStackTest, TheSavedFormKeepsEachKindAndLooksTheItemsUpAgain)
{
    Holder holder;
    auto sale = std::make_shared<SaleItemStack>();
    sale->Price = 35;
    ASSERT_TRUE(sale->StoreItem(Item(kSilk), 7));
    auto money = std::make_shared<MoneyStack>();
    ASSERT_TRUE(money->StoreItem(Item(kCoin), 3000));
    auto plain = std::make_shared<ItemStack>();
    ASSERT_TRUE(plain->StoreItem(Item(kTea), 2));
    holder.Stacks = {sale, money, plain, std::make_shared<UniqueItemStack>()};

    const std::string text = SaveJson::Write(holder);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json["Stacks"][0]["<>RealType"], "HotfixGamePlay.Items.SaleItemStack");
    // For a marked stack the fields sit one level down, under "<>Object", whereas the plain stack
    // below has them directly in its entry.
    EXPECT_EQ(json["Stacks"][0]["<>Object"]["Price"], 35);
    EXPECT_EQ(json["Stacks"][0]["<>Object"]["itemId"], kSilk);
    EXPECT_EQ(json["Stacks"][0]["<>Object"]["Count"], 7);
    EXPECT_FALSE(json["Stacks"][0]["<>Object"].contains("itemForge"));  // table items keep no forge record
    EXPECT_EQ(json["Stacks"][2]["itemId"], kTea);                       // a plain stack carries no marker
    EXPECT_EQ(json["Stacks"][3]["<>Object"], nlohmann::json::object()); // defaults are left out

    const auto back = SaveJson::Read<Holder>(text, "knapsack");
    ASSERT_EQ(back.Stacks.size(), 4u);
    // The cast checks the real class of the object; the fields alone could look right on a plain
    // stack.
    const auto readSale = std::dynamic_pointer_cast<SaleItemStack>(back.Stacks[0]);
    ASSERT_NE(readSale, nullptr);
    EXPECT_EQ(readSale->Price, 35);
    EXPECT_EQ(readSale->item(), Item(kSilk));
    EXPECT_EQ(readSale->Count(), 7);
    ASSERT_NE(std::dynamic_pointer_cast<MoneyStack>(back.Stacks[1]), nullptr);
    EXPECT_FALSE(back.Stacks[1]->StoreItem(Item(kSilk), 1)); // still a wallet stack
    EXPECT_EQ(back.Stacks[2]->item(), Item(kTea));
    // The empty unique stack wrote no fields at all, so its marker is the one thing that brings
    // its kind back.
    EXPECT_NE(std::dynamic_pointer_cast<UniqueItemStack>(back.Stacks[3]), nullptr);
    EXPECT_TRUE(back.Stacks[3]->Empty());
}

TEST_F(ItemStackTest, AStackOfAnItemTheTableLostReadsBackEmpty)
{
    const std::string text = R"({"Stacks": [{"itemId": 424242, "Count": 9}, {"itemId": 1001, "Count": 3},
                                            {"Count": 5}, {"itemId": 1001, "Count": -4}]})";
    const auto back = SaveJson::Read<Holder>(text, "knapsack");
    // Each of the four entries keeps its place, so a bad one cannot shift the slots of those after
    // it.
    ASSERT_EQ(back.Stacks.size(), 4u);
    EXPECT_EQ(back.Stacks[0]->item(), nullptr);
    EXPECT_EQ(back.Stacks[0]->itemId(), 0);
    EXPECT_EQ(back.Stacks[0]->Count(), 0);
    EXPECT_EQ(back.Stacks[1]->Count(), 3);
    EXPECT_EQ(back.Stacks[2]->Count(), 0); // a count without an item
    EXPECT_EQ(back.Stacks[3]->Count(), 0);
    // A negative count is read as zero but the known item stays, which leaves a bound stack
    // without units.
    EXPECT_EQ(back.Stacks[3]->item(), Item(kSilk));
}

TEST_F(ItemStackTest, AForgedItemWhoseTemplateIsGoneFailsTheLoad)
{
    // A forged item is described in the save itself and refers to a table row as its template; 777
    // names a row that the table does not have.
    const std::string text =
        R"({"Stacks": [{"itemId": 80000003, "itemForge": {"ItemId": 80000003, "TemplateId": 777, "ItemEffect": "x"}, "Count": 1}]})";
    try {
        (void)SaveJson::Read<Holder>(text, "knapsack");
        FAIL() << "the load went on without the template";
    } catch (const SaveJsonError& e) {
        // The error must lead to the damaged entry: the name passed to Read comes first, then the
        // field and the index in the list.
        EXPECT_NE(std::string(e.what()).find("knapsack.Stacks[0]"), std::string::npos) << e.what();
    }
    // The failed load must not leave the forged item behind in the shared item table, where later
    // lookups would find it.
    EXPECT_EQ(Tables->TbItem->GetOrDefault(80000003), nullptr);
}

} // namespace
} // namespace ItemsTests
