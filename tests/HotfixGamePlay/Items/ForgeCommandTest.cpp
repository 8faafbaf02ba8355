// The forge command on a running game: the weighted recipe pick, repeated forges in order, the
// knapsack that must take the product once the materials are out, a stack picked in two slots,
// and the forge forms' openers and menus.
#include "ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Items/DoForge.h"
#include "HotfixGamePlay/UI/OpenForgeArgs.h"

using namespace ItemCommandsTests;
using HotfixGamePlay::Items::DoForge;

namespace {

constexpr int32_t kWeapon = 1;
constexpr int32_t kMedicine = 31;

class ForgeCommandTest : public ItemCommandsTest
{
protected:
    nlohmann::json ForgeRows() const override
    {
        return nlohmann::json::array({
            // Weapons: three ore make a sword.
            ForgeRule(1, kWeapon, {kOre}, {3}, kSwordTemplate, 1.0f),
            // Medicine: one herb makes a pill or, three times as often, a plain sword.
            ForgeRule(2, kMedicine, {kHerb}, {1}, kPill, 1.0f),
            ForgeRule(3, kMedicine, {kHerb}, {1}, kSword, 3.0f),
            // Never picked: weight 0; and a rule of another type with the same materials.
            ForgeRule(4, kMedicine, {kHerb}, {1}, kGloves, 0.0f),
            ForgeRule(5, 6, {kHerb}, {1}, kHelmet, 5.0f),
            // Needs more ore than a stack of 3 holds.
            ForgeRule(6, 51, {kOre}, {4}, kPill, 1.0f),
        });
    }

    // Runs "DoForge" as the forge form does; it finishes at once with null.
    void Forge(int32_t type, std::vector<ItemStackPtr> stacks, bool repeat)
    {
        ObjectList picked;
        for (auto& stack : stacks) {
            picked.push_back(Object(stack));
        }
        auto task = Run("DoForge", Args({Object(type), Object(std::move(picked)), Object(repeat ? 1.0 : 0.0)}));
        EXPECT_TRUE(Result(task).IsNull());
    }
    int32_t Counter() const { return Game->dartBaseConfig()->forgeCounter; }
};

TEST_F(ForgeCommandTest, TheSecondOfTwoRulesWithWeightsOneAndThreeIsPickedThreeTimesAsOften)
{
    const auto herbs = StackOf(kHerb, 99);
    ASSERT_TRUE(herbs);
    int pills = 0, swords = 0;
    for (int i = 0; i < 80; ++i) {
        CloseForms();
        Requests().clear();
        Forge(kMedicine, {herbs}, false);
        const auto received = Received();
        ASSERT_EQ(received.size(), 1u);
        ASSERT_EQ(received[0]->Items.size(), 1u);
        const int32_t made = received[0]->Items[0]->itemId();
        ASSERT_TRUE(made == kPill || made == kSword) << made;
        (made == kPill ? pills : swords)++;
        if (made == kSword) {
            // Swords do not stack: make room for the next one.
            Knapsack->DiscardItem(Get(kSword), 1);
        }
    }
    EXPECT_EQ(Held(kHerb), 99 - 80);
    EXPECT_EQ(pills + swords, 80);
    EXPECT_GT(swords, 2 * pills) << pills << " pills, " << swords << " swords";
    EXPECT_LT(swords, 5 * pills) << pills << " pills, " << swords << " swords";
}

TEST_F(ForgeCommandTest, RepeatedForgesMakeOneProductEachInOrderUntilTheMaterialsAreUsedUp)
{
    const auto ore = StackOf(kOre, 9);
    ASSERT_TRUE(ore);
    const int32_t counter = Counter();
    Forge(kWeapon, {ore}, true);
    const auto received = Received();
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0]->Items.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        const auto& stack = received[0]->Items[static_cast<size_t>(i)];
        EXPECT_EQ(stack->Count(), 1);
        EXPECT_EQ(stack->itemId(), 80000001 + counter + i) << "forging order";
        EXPECT_EQ(Knapsack->CountItem(stack->item()), 1);
    }
    EXPECT_EQ(Held(kOre), 0);
    EXPECT_EQ(Counter(), counter + 3);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ForgeCommandTest, AProductTheKnapsackCannotTakeUsesNothing)
{
    struct Case
    {
        const char* Name;
        int32_t Slots, Ore;
        bool Repeat;
        size_t Made;
        int32_t OreLeft;
        std::vector<std::string> Toasts;
    };
    const std::vector<Case> cases = {
        // The ore stack keeps 3 units and the only slot: no room, nothing consumed.
        {"no room once the ore is out", 1, 6, false, 0, 6, {"仓库已满"}},
        // The ore stack empties and its slot takes the sword.
        {"the freed slot counts", 1, 3, false, 1, 0, {}},
        // One sword fits; the second would not: the form shows the first, the rest is kept.
        {"repeat stops when the knapsack is full", 2, 9, true, 1, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        CloseForms();
        LimitKnapsack(c.Slots);
        Requests().clear();
        const auto ore = StackOf(kOre, c.Ore);
        ASSERT_TRUE(ore);
        const int32_t counter = Counter();
        Forge(kWeapon, {ore}, c.Repeat);
        const auto received = Received();
        EXPECT_EQ(received.empty() ? 0u : received[0]->Items.size(), c.Made);
        EXPECT_EQ(Held(kOre), c.OreLeft);
        EXPECT_EQ(Toasts(), c.Toasts);
        EXPECT_EQ(Counter(), counter + static_cast<int32_t>(c.Made)) << "no record is made for a refused product";
    }
}

TEST_F(ForgeCommandTest, AStackPickedInTwoSlotsCountsOnce)
{
    const auto ore = StackOf(kOre, 3);
    ASSERT_TRUE(ore);
    // Counted twice the 3 ore would pass the recipe for 4.
    Forge(51, {ore, ore}, false);
    EXPECT_EQ(Held(kOre), 3);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"所需材料不足"});

    Requests().clear();
    Forge(kWeapon, {ore, ore}, true);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0]->Items.size(), 1u) << "one forge of the three ore, not two";
    EXPECT_EQ(Held(kOre), 0);
}

TEST_F(ForgeCommandTest, NoValidRuleSaysTheMaterialsAreShort)
{
    const auto herb = StackOf(kHerb, 2);
    for (auto stacks : {std::vector<ItemStackPtr>{}, std::vector<ItemStackPtr>{herb}}) {
        Requests().clear();
        Forge(kWeapon, stacks, false);
        EXPECT_EQ(Toasts(), std::vector<std::string>{"所需材料不足"});
    }
    Requests().clear();
    EXPECT_TRUE(Result(Run("DoForge", Args({Object(kMedicine), Object(3.0)}))).IsNull()) << "no list: no materials";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"所需材料不足"});
    EXPECT_EQ(Held(kHerb), 2);
    EXPECT_TRUE(Run("DoForge", {}).IsFaulted());
}

TEST_F(ForgeCommandTest, TheOpenersAskForTheirFormWithTheForgeType)
{
    const struct
    {
        const char* Command;
        EUIFormId Form;
        int32_t Type;
    } cases[] = {{"MakeWeapon", EUIFormId::UIForge, 1},
                 {"MakeMedicine", EUIFormId::UIForgeMedicine, 31},
                 {"MakeFood", EUIFormId::UIForgeFood, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Requests().clear();
        EXPECT_TRUE(Result(Run(c.Command, {})).IsNull());
        const auto opened = RequestsOf(c.Form);
        ASSERT_EQ(opened.size(), 1u);
        const auto args = opened[0].As<HotfixGamePlay::UI::OpenForgeArgs>();
        ASSERT_TRUE(args);
        EXPECT_EQ(args->ForgeType, c.Type);
    }
}

TEST_F(ForgeCommandTest, TheForgeMenusRunTheirChoicesByName)
{
    EXPECT_TRUE(Result(Run("OpenForgeEquipMenu", {})).IsNull());
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "操作");
    EXPECT_TRUE(Dialog()->Line->text.empty());
    ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
    EXPECT_EQ(Dialog()->Line->choices[0].text, "锻造");
    EXPECT_EQ(Dialog()->Line->choices[1].text, "回炉");
    Dialog()->Choose(1);
    Frames(3);
    const auto selector = RequestsOf(EUIFormId::UIForgeItemSelector);
    ASSERT_EQ(selector.size(), 1u) << "re-smelting opens the break-down selector";

    EXPECT_TRUE(Result(Run("OpenForgeEquipMenu", {})).IsNull());
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(RequestsOf(EUIFormId::UIForge).size(), 1u);

    EXPECT_TRUE(Result(Run("OpenForgeMedicineMenu", {})).IsNull());
    ASSERT_EQ(Dialog()->Line->choices.size(), 1u);
    EXPECT_EQ(Dialog()->Line->choices[0].text, "制药");
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(RequestsOf(EUIFormId::UIForgeMedicine).size(), 1u);
}

} // namespace
