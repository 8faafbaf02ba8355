// The item commands on a running game: giving and taking money and goods with their tip, counting,
// random rewards, the usage closer, the knapsack form and handing items over through the selector.
#include "ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Items/ItemUsage.h"

#include <limits>
#include <set>

using namespace ItemCommandsTests;

namespace {

class ItemCommandsGiveTest : public ItemCommandsTest
{
protected:
    // Rules 801 to 803 can each give goods, 804 has a condition that does not hold, and 805 has
    // the amount range 0 to 0.
    nlohmann::json GenRows() const override
    {
        return nlohmann::json::array({GenRule(801, kSilk, 1, 3, "", 1, 0.5f), GenRule(802, kOre, 2, 2, "", 1, 1.0f),
                                      GenRule(803, kHerb, 1, 1, "", 1, 0.25f),
                                      GenRule(804, kPill, 1, 1, "TimeMonth > 100", 1, 1.0f),
                                      GenRule(805, kStone, 0, 0, "", 1, 1.0f)});
    }
};

TEST_F(ItemCommandsGiveTest, ReceiveItemPutsMoneyInTheWalletAndGoodsInTheKnapsackWithOneTip)
{
    // Arguments are a flat list of id and amount pairs, passed as doubles: 5 of item 1, then 2 of
    // item 2701.
    auto task = Run("ReceiveItem", Args({Object(1.0), Object(5.0), Object(2701.0), Object(2.0)}));
    const auto result = Result(task).As<ItemCommandResult>();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isLost);
    ASSERT_EQ(result->Items.size(), 2u);
    EXPECT_EQ(result->Items[0]->itemId(), kCoin);
    EXPECT_EQ(result->Items[0]->Count(), 5);
    EXPECT_EQ(result->Items[1]->itemId(), kSword);
    EXPECT_EQ(result->Items[1]->Count(), 2);
    // The result's own text and the tip are formatted separately: this one has no colours and puts
    // spaces around the x.
    EXPECT_EQ(result->ToString(), "【银两 x 5】 【长剑 x 2】");
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Held(kSword), 2);
    EXPECT_EQ(Held(kCoin), 0) << "money never goes into the knapsack";
    EXPECT_EQ(Tips(),
              std::vector<std::string>{"获得物品: <color=#FFFFFF>[银两x5]</color>,<color=#B590FF>[长剑x2]</color>"});
    EXPECT_TRUE(RequestsOf(EUIFormId::UIReceiveItem).empty());
}

TEST_F(ItemCommandsGiveTest, ReceiveItemListsOnlyWhatWasStored)
{
    // An empty Listed means that the command must answer null and show no tip.
    struct Case
    {
        const char* Name;
        ObjectList Args;
        std::vector<int32_t> Listed;
        int32_t Swords, Silk;
    };
    // In the last case three swords need three slots and there are two. The pair is refused as a
    // whole, with no two swords kept, and the silk after it is still stored.
    const std::vector<Case> cases = {
        {"unknown id skipped", {Object(424242.0), Object(3.0), Object(1001.0), Object(2.0)}, {kSilk}, 0, 2},
        {"amount 0 lists nothing", {Object(1001.0), Object(0.0)}, {}, 0, 0},
        {"negative amount discards", {Object(1001.0), Object(-1.0)}, {}, 0, 0},
        {"a pair that does not fit is left out",
         {Object(2701.0), Object(3.0), Object(1001.0), Object(1.0)},
         {kSilk},
         0,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // This must also leave the knapsack empty: the first case ends with 2 silk and the second
        // expects 0.
        LimitKnapsack(2);
        Requests().clear();
        // The discard needs something to take: the one silk stored here and the amount -1 end at
        // 0.
        if (std::string(c.Name) == "negative amount discards") {
            ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 1));
        }
        auto value = Result(Run("ReceiveItem", c.Args));
        std::vector<int32_t> listed;
        if (auto result = value.As<ItemCommandResult>()) {
            for (const auto& stack : result->Items) {
                listed.push_back(stack->itemId());
            }
        } else {
            EXPECT_TRUE(value.IsNull());
        }
        EXPECT_EQ(listed, c.Listed);
        EXPECT_EQ(Held(kSword), c.Swords);
        EXPECT_EQ(Held(kSilk), c.Silk);
        EXPECT_EQ(Tips().size(), c.Listed.empty() ? 0u : 1u);
    }
}

TEST_F(ItemCommandsGiveTest, ReceiveItemOfATemplateGivesANewForgedItemAndAMissingAmountFails)
{
    // The game may already have forged items, so the expected id and counter are taken relative to
    // this value.
    const int32_t counter = Game->dartBaseConfig()->forgeCounter;
    const auto result = Result(Run("ReceiveItem", Args({Object(2801.0), Object(1.0)}))).As<ItemCommandResult>();
    ASSERT_TRUE(result);
    ASSERT_EQ(result->Items.size(), 1u);
    const auto forged = result->Items[0]->item();
    EXPECT_EQ(forged->Id, 80000001 + counter);
    EXPECT_EQ(forged->Name, "青锋剑");
    EXPECT_EQ(forged->IsTemplate, 0);
    EXPECT_EQ(Knapsack->CountItem(forged), 1);
    // The template itself must not be stored; the forged copy has a different id and is counted
    // through its own record.
    EXPECT_EQ(Held(kSwordTemplate), 0);
    EXPECT_EQ(Game->dartBaseConfig()->forgeCounter, counter + 1);

    // The last id has no amount: the pair before it is given, then the command fails.
    auto odd = Run("ReceiveItem", Args({Object(1001.0), Object(2.0), Object(1001.0)}));
    // The command does not undo earlier pairs when it fails, so a caller can see a fault and still
    // hold the 2 silk.
    EXPECT_TRUE(odd.IsFaulted());
    EXPECT_EQ(Held(kSilk), 2);
}

TEST_F(ItemCommandsGiveTest, LostItemTakesWhatIsHeldAndNeverGives)
{
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 30));
    const auto result = Result(Run("LostItem", Args({Object(1001.0), Object(100.0)}))).As<ItemCommandResult>();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->isLost);
    ASSERT_EQ(result->Items.size(), 1u);
    // The result reports what was really taken, 30, and not the 100 asked for; the tip uses the
    // same number.
    EXPECT_EQ(result->Items[0]->Count(), 30);
    EXPECT_EQ(Held(kSilk), 0);
    EXPECT_EQ(Tips(), std::vector<std::string>{"失去物品: <color=#F4EAD2>[丝绸x30]</color>"});

    // Clearing here makes the tip count at the end cover the three calls below, of which only the
    // coin loss may show a tip.
    Requests().clear();
    EXPECT_TRUE(Result(Run("LostItem", Args({Object(1001.0), Object(5.0)}))).IsNull()) << "nothing held";
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 4));
    EXPECT_TRUE(Result(Run("LostItem", Args({Object(1001.0), Object(-3.0)}))).IsNull());
    EXPECT_EQ(Held(kSilk), 4) << "a negative loss is no gift";
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 7));
    EXPECT_TRUE(Result(Run("LostItem", Args({Object(1.0), Object(3.0)}))).As<ItemCommandResult>());
    // 7 coins less 3 leaves 4.
    EXPECT_EQ(Coins(), 4) << "money is taken from the wallet";
    EXPECT_EQ(Tips().size(), 1u);
}

TEST_F(ItemCommandsGiveTest, CountItemAndHasAnyItemGiveIntegers)
{
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 12));
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 40));
    const auto count = Result(Run("CountItem", Args({Object(1001.0)})));
    // Arguments come in as doubles, but the answer is compared with an int32_t object, so the type
    // of the result is checked along with its value.
    EXPECT_EQ(count, Object(int32_t{12}));
    // The id decides where to look: the coins are counted in the wallet, though the command is the
    // same as for silk.
    EXPECT_EQ(Result(Run("CountItem", Args({Object(1.0)}))), Object(int32_t{40}));
    EXPECT_EQ(Result(Run("CountItem", Args({Object(424242.0)}))), Object(int32_t{0}));
    // One held item among the ids is enough, and the unknown id in front does not stop the search.
    // The answer is 1 or 0, not an amount.
    EXPECT_EQ(Result(Run("HasAnyItem", Args({Object(424242.0), Object(2701.0), Object(1001.0)}))), Object(int32_t{1}));
    EXPECT_EQ(Result(Run("HasAnyItem", Args({Object(2701.0), Object(3101.0)}))), Object(int32_t{0}));
}

TEST_F(ItemCommandsGiveTest, ReceiveRandomItemNeverDrawsARuleTwiceAndSkipsFailedConditions)
{
    // Collects the items over all rounds, since a single round can show only two of the three
    // candidates.
    std::set<int32_t> seen;
    for (int round = 0; round < 30; ++round) {
        // Starting each round empty lets the held amount be compared with the amount listed in
        // that round alone.
        EmptyKnapsack();
        // The first argument is the number of draws, the rest are rule ids. Rule 804 fails its
        // condition and 999 has no row, which leaves 801, 802 and 803 for two draws.
        auto value =
            Result(Run("ReceiveRandomItem",
                       Args({Object(2.0), Object(801.0), Object(802.0), Object(803.0), Object(804.0), Object(999.0)})));
        const auto result = value.As<ItemCommandResult>();
        ASSERT_TRUE(result);
        ASSERT_EQ(result->Items.size(), 2u) << "two of three candidates, each at most once";
        EXPECT_NE(result->Items[0]->itemId(), result->Items[1]->itemId());
        for (const auto& stack : result->Items) {
            seen.insert(stack->itemId());
            EXPECT_NE(stack->itemId(), kPill) << "its condition does not hold";
            EXPECT_EQ(Held(stack->itemId()), stack->Count());
        }
    }
    EXPECT_EQ(seen, (std::set<int32_t>{kSilk, kOre, kHerb}));
    // A rule that only draws 0 stays a candidate and is drawn 2 x n times at most; nothing listed.
    Requests().clear();
    // Three draws are asked for but the only rule gives amount 0, so the command must end with
    // null instead of waiting for three goods.
    EXPECT_TRUE(Result(Run("ReceiveRandomItem", Args({Object(3.0), Object(805.0)}))).IsNull());
    EXPECT_TRUE(Tips().empty());
}

TEST_F(ItemCommandsGiveTest, ItemUsageGathersTheUsageEffectsBeforeIt)
{
    // ItemUsage closes the list and collects the effects before it. Its arguments are the use
    // limit and a flag, so [3, 1] means three uses and then destroyed.
    const auto value = HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpression(
        "(ChangePropertyEffect@[\"HitPoint\", 5]&RecoveryPropertyEffect@[\"HitPoint\", 3]&ItemUsage@[3, 1])", nullptr);
    const auto usage = value.As<HotfixGamePlay::Items::ItemUsage>();
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->effects.size(), 2u);
    EXPECT_EQ(usage->UseLimit, 3);
    EXPECT_TRUE(usage->DestroyOnUsedUp);
    const auto kept = HotfixGamePlay::Expression::ExpressionHelper::ExecuteExpression(
                          "(ChangePropertyEffect@[\"HitPoint\", 5]&ItemUsage@[1, 0])", nullptr)
                          .As<HotfixGamePlay::Items::ItemUsage>();
    ASSERT_TRUE(kept);
    // A flag of 0 keeps the item once its uses are spent.
    EXPECT_FALSE(kept->DestroyOnUsedUp);
}

TEST_F(ItemCommandsGiveTest, OpenKnapsackAsksForTheKnapsackForm)
{
    EXPECT_TRUE(Result(Run("OpenKnapsack", {})).IsNull());
    const auto opened = RequestsOf(EUIFormId::UIInventoryPanel);
    ASSERT_EQ(opened.size(), 1u);
    // The form receives the live inventory object itself, not a copy of its stacks.
    EXPECT_EQ(opened[0].As<ItemInventory>(), Knapsack);
}

TEST_F(ItemCommandsGiveTest, ExchangeItemHandsOverThePickedStacksThroughTheSelector)
{
    const auto silk = StackOf(kSilk, 6);
    const auto sword = StackOf(kSword, 1);
    ASSERT_TRUE(silk && sword);

    // The first argument is the number the selector asks for, the rest are the accepted item ids.
    // Silk is on the list, the held sword is not.
    auto declined = Run("ExchangeItem", Args({Object(1.0), Object(1001.0), Object(3101.0)}));
    EXPECT_FALSE(declined.IsCompleted()) << "it waits for the player";
    auto requests = RequestsOf(EUIFormId::UIForgeItemSelector);
    ASSERT_EQ(requests.size(), 1u);
    auto args = requests[0].As<HotfixGamePlay::UI::OpenForgeItemSelectorArgs>();
    ASSERT_TRUE(args && args->predictFunc && args->onSelect && args->onCancel);
    EXPECT_EQ(args->count, 1);
    // The selector filters through this function, so the accepted ids reach the form only as a yes
    // or no per stack.
    EXPECT_TRUE(args->predictFunc(silk));
    EXPECT_FALSE(args->predictFunc(sword));
    args->onCancel();
    // The answer given to the form reaches the waiting command when frames run, so the result is
    // read only after them.
    Frames(2);
    // 1 means that the player declined and 0 that the goods were handed over.
    EXPECT_EQ(Result(declined), Object(int32_t{1}));
    EXPECT_EQ(Held(kSilk), 6);

    const struct
    {
        const char* Name;
        bool PickSilk;
        int32_t Answer;
        // The order of the cases matters: both use the same silk stack, and the second one empties
        // it. Although the count asked for is 2, one picked stack of 6 goes completely, because
        // stacks are handed over whole.
        int32_t SilkLeft;
    } cases[] = {{"empty selection declines", false, 1, 6}, {"a pick hands the whole stack over", true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForms();
        Requests().clear();
        auto task = Run("ExchangeItem", Args({Object(2.0), Object(1001.0)}));
        auto selector = RequestsOf(EUIFormId::UIForgeItemSelector);
        ASSERT_EQ(selector.size(), 1u);
        auto select = selector[0].As<HotfixGamePlay::UI::OpenForgeItemSelectorArgs>();
        ASSERT_TRUE(select);
        // Confirming with no stack counts as declining, with the same answer as a cancel.
        select->onSelect(c.PickSilk ? std::vector<ItemStackPtr>{silk} : std::vector<ItemStackPtr>{});
        Frames(2);
        EXPECT_EQ(Result(task), Object(c.Answer));
        EXPECT_EQ(Held(kSilk), c.SilkLeft);
    }
    // Without any item id the command finishes at once with null, so a caller must not take null
    // for either answer.
    EXPECT_TRUE(Result(Run("ExchangeItem", Args({Object(1.0)}))).IsNull()) << "fewer than two arguments";
}

} // namespace
