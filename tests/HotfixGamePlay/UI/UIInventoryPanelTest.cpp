// The storeroom and team goods forms in a running game: the tabs and the room line, the tab kept
// over openings, following the inventory live, the detail form each card opens (with a plain stack
// of a usable item made usable in place), and the team's goods with their totals.
#include "UIItemFormsTestSupport.h"

namespace {

using namespace ItemFormsTests;
using HotfixGamePlay::Items::UsableItemStack;
using HotfixGamePlay::UI::Card_Item_2;
using HotfixGamePlay::UI::OpenItemDetailArgs;
using HotfixGamePlay::UI::UIInventoryPanel;
using HotfixGamePlay::UI::UITeamInventory;

// The storeroom and team forms run for real, while the three detail forms are only recorded. A
// click on a card can therefore be judged by the request it leaves behind, without a detail form
// acting on the stack.
class UIInventoryPanelTest : public ItemFormsTest
{
protected:
    void WriteTemplates() override
    {
        // The base templates are written first, and the recorded forms are added to them.
        ItemFormsTest::WriteTemplates();
        // The detail forms are recorded: which one a card opens, and with what.
        record<EUIFormId::UIItemDetail>("UIItemDetail", "UIItemDetail");
        record<EUIFormId::UIUsageDetail>("UIUsageDetail", "UIUsageDetail");
        record<EUIFormId::UIEquipmentDetail>("UIEquipmentDetail", "UIEquipmentDetail");
    }
    std::vector<const char*> FormNames() const override { return {"UIInventoryPanel", "UITeamInventory"}; }

    std::shared_ptr<UIInventoryPanel> Panel() const { return Form<UIInventoryPanel>(EUIFormId::UIInventoryPanel); }
    // The item ids of the open tab in the order of the panel's list, which is also the order of
    // the grid's rows.
    std::vector<int32_t> Listed() const
    {
        std::vector<int32_t> ids;
        for (const auto& stack : Panel()->List()) {
            ids.push_back(stack->itemId());
        }
        return ids;
    }
    // The card of the listed stack holding the item.
    std::shared_ptr<Card_Item_2> CardOf(int32_t id) const
    {
        // A position in List() doubles as the row number in the grid, so the lookup depends on
        // both having the same order. The first stack of the item wins, and an item the current
        // tab does not list gives nullptr.
        const auto& list = Panel()->List();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->itemId() == id) {
                return Row<Card_Item_2>(Panel()->m_VGridS_Items, static_cast<int>(i));
            }
        }
        return nullptr;
    }
    static bool Highlighted(const std::shared_ptr<Main::Runtime::UIButtonSuper>& tab)
    {
        auto image = tab->gameObject()->GetComponent<Platform::UI::Image>();
        // The second comparison matters for a tab whose pressed and normal colours are equal: the
        // first alone would call it highlighted at all times.
        return image->color() == tab->colors().pressedColor && !(image->color() == tab->colors().normalColor);
    }
};

TEST_F(UIInventoryPanelTest, TheTabsListTheirKindAndTheRoomLineCountsTheWholeInventory)
{
    // Three items make three stacks. The room line counts stacks and not pieces, so 5 + 1 + 3
    // pieces still read 3/40.
    Knapsack->Capacity = 40;
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 5));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSword), 1));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kHerb), 3));
    Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
    auto panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextOf(panel->m_TxtM_Title), "库房");

    struct Case
    {
        std::shared_ptr<Main::Runtime::UIButtonSuper> tab;
        std::vector<int32_t> listed;
    };
    // The basic tab comes last on purpose for the checks after the loop: it lists all three items,
    // so the sword's card can be found there. It also follows an empty tab, which shows that the
    // grid fills again and the empty notice goes away.
    for (const auto& c : std::vector<Case>{{panel->m_Btn_Equip, {kSword}},
                                           {panel->m_Btn_Medicine, {}},
                                           {panel->m_Btn_Material, {kHerb}},
                                           {panel->m_Btn_Skill, {}},
                                           {panel->m_Btn_Basic, {kSilk, kSword, kHerb}}}) {
        SCOPED_TRACE(c.tab->gameObject()->name());
        Click(c.tab);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(TextOf(panel->m_TxtM_StackState), "空间 3/40") << "the room line counts every tab's stacks";
        // The notice has to be shown exactly when the tab lists nothing, so both directions are
        // checked over the five cases.
        EXPECT_EQ(Shown(panel->m_TxtM_Empty), c.listed.empty());
        EXPECT_EQ(panel->m_VGridS_Items->ItemTotalCount(), static_cast<int>(c.listed.size()));
        // Checks all five tabs after each click, so a tab left highlighted from the click before
        // is caught as well as a missing highlight.
        for (const auto& tab : {panel->m_Btn_Basic, panel->m_Btn_Equip, panel->m_Btn_Medicine, panel->m_Btn_Material,
                                panel->m_Btn_Skill}) {
            EXPECT_EQ(Highlighted(tab), tab == c.tab) << tab->gameObject()->name();
        }
    }
    auto card = CardOf(kSword);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Name),
              "<color=" + HotfixGamePlay::UI::ItemForms::QualityColour(Get(kSword)) + ">长剑</color>");
    EXPECT_EQ(TextOf(card->m_TxtM_Count), "x1");
}

TEST_F(UIInventoryPanelTest, AReopenedFormKeepsTheTabAndTheOpenFormFollowsItsInventory)
{
    Knapsack->Capacity = 40;
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 5));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kTonic), 2));
    Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
    // Leaves the basic tab before closing. The silk is listed only there, so its absence after
    // reopening shows that the tab was kept.
    Click(Panel()->m_Btn_Medicine);
    Click(Panel()->m_Btn_Close);
    ASSERT_FALSE(IsOpen(EUIFormId::UIInventoryPanel));

    Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
    auto panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->ItemType(), 5);
    EXPECT_EQ(Listed(), std::vector<int32_t>{kTonic});
    EXPECT_TRUE(Highlighted(panel->m_Btn_Medicine));
    EXPECT_FALSE(Highlighted(panel->m_Btn_Basic));

    // A purchase into the knapsack, a discard elsewhere: the grid and the room line follow.
    ASSERT_TRUE(Knapsack->StoreItem(Get(kBlank), 4));
    Frames(1);
    // The new item belongs to the open tab and joins the list behind the tonic. The room line goes
    // from 2 to 3 because it counts the silk as well, which this tab does not list.
    EXPECT_EQ(Listed(), (std::vector<int32_t>{kTonic, kBlank}));
    EXPECT_EQ(TextOf(panel->m_TxtM_StackState), "空间 3/40");
    // Takes both pieces of the tonic, so its stack is gone from the list and the room line drops
    // from 3 to 2.
    ASSERT_TRUE(Knapsack->DiscardItem(Get(kTonic), 2));
    Frames(1);
    EXPECT_EQ(Listed(), std::vector<int32_t>{kBlank});
    EXPECT_EQ(TextOf(panel->m_TxtM_StackState), "空间 2/40");

    // Closed, it no longer listens.
    Click(panel->m_Btn_Close);
    // The item stored would belong to the tab that was open. The checks go through the pointer
    // taken before closing: the form has let go of its list and its inventory and does not fill up
    // again.
    ASSERT_TRUE(Knapsack->StoreItem(Get(kTonic), 1));
    EXPECT_TRUE(panel->List().empty());
    EXPECT_FALSE(panel->Inventory());
}

TEST_F(UIInventoryPanelTest, EachCardOpensTheDetailFormThatFitsItsItem)
{
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSword), 1));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 5));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kBlank), 2));
    Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
    struct Case
    {
        int32_t item;
        EUIFormId form;
        bool canBreak;
    };
    // The sword is the only one of the three that can be broken. The blank shares the plain detail
    // form with the silk, although it has a usage, because that usage has no effects.
    for (const auto& c : std::vector<Case>{{kSword, EUIFormId::UIEquipmentDetail, true},
                                           {kSilk, EUIFormId::UIItemDetail, false},
                                           {kBlank, EUIFormId::UIItemDetail, false}}) {
        SCOPED_TRACE(c.item);
        // Silk and blank expect the same form, so without this a click that opened nothing could
        // be answered by the request of the case before.
        Requests().clear();
        auto card = CardOf(c.item);
        ASSERT_TRUE(card);
        Click(card->CardButton());
        auto args = LastRequest<OpenItemDetailArgs>(c.form);
        ASSERT_TRUE(args) << "an effectless usage is no use: the plain detail form";
        // Compares pointers: the detail form gets the very stack of the knapsack and not a copy,
        // so a change made there reaches the inventory.
        EXPECT_EQ(args->ItemStack, Knapsack->GetStack(c.item));
        EXPECT_TRUE(args->Mutation);
        EXPECT_EQ(args->CanBreak, c.canBreak);
        // No separate inventory is passed along with the stack when the storeroom opens a detail
        // form.
        EXPECT_FALSE(args->ItemInventory);
        CloseAll(c.form);
    }
}

TEST_F(UIInventoryPanelTest, APlainStackOfAUsableItemBecomesAUsableStackInItsPlace)
{
    // Stored first so that the tonic is not at the front. A replacement put at the wrong end would
    // change the order checked below.
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 5));
    auto plain = StackOf(kTonic, 7);
    ASSERT_TRUE(plain);
    ASSERT_FALSE(std::dynamic_pointer_cast<UsableItemStack>(plain));
    const auto& stacks = Knapsack->Stacks();
    // Kept as an index, because the click puts a different stack object at this position and a
    // search for the old pointer would no longer find it.
    const auto place = std::find(stacks.begin(), stacks.end(), plain) - stacks.begin();
    Open(EUIFormId::UIInventoryPanel, Object(Knapsack));
    Click(CardOf(kTonic)->CardButton());

    auto usable = std::dynamic_pointer_cast<UsableItemStack>(Knapsack->Stacks()[static_cast<size_t>(place)]);
    ASSERT_TRUE(usable) << "the usable stack holds the same place";
    EXPECT_EQ(usable->itemId(), kTonic);
    EXPECT_EQ(usable->Count(), 7);
    // The seven pieces move over: 0 in the old stack and 7 in the new one. The total held stays 7,
    // where a copy that left the old stack full would have doubled them.
    EXPECT_EQ(plain->Count(), 0) << "the old stack gave up its pieces";
    EXPECT_EQ(Held(kTonic), 7) << "nothing was lost or doubled";
    auto args = LastRequest<OpenItemDetailArgs>(EUIFormId::UIUsageDetail);
    ASSERT_TRUE(args);
    EXPECT_EQ(args->ItemStack, usable);
    EXPECT_TRUE(args->Mutation);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{kSilk, kTonic})) << "the grid shows the new stack";

    // A second click finds the usable stack and converts nothing.
    CloseAll(EUIFormId::UIUsageDetail);
    Click(CardOf(kTonic)->CardButton());
    // The same pointer as after the first click, so the stack already usable is kept and not
    // wrapped or replaced again.
    EXPECT_EQ(Knapsack->Stacks()[static_cast<size_t>(place)], usable);

    // A stack the inventory does not hold cannot be put in its place: it keeps its pieces.
    CloseAll(EUIFormId::UIUsageDetail);
    auto loose = std::make_shared<HotfixGamePlay::Items::ItemStack>();
    ASSERT_TRUE(loose->StoreItem(Get(kTonic), 3));
    // The handler is called directly, since a stack outside the inventory has no card to click.
    // The loose stack keeps its 3 pieces and the knapsack stays at 7, not 10.
    Panel()->onItemClick(loose);
    Frames(2);
    EXPECT_EQ(loose->Count(), 3);
    EXPECT_EQ(Held(kTonic), 7);
}

TEST_F(UIInventoryPanelTest, ATeamsGoodsShowTheTotalOfEachItemAndNoDealButton)
{
    auto team = TeamAtShop("甲队");
    // Two stacks of one item: 10 and 4.
    ASSERT_TRUE(team->inventory->StoreItem(Get(kOre), 10));
    ASSERT_TRUE(team->inventory->StoreItem(Get(kOre), 4));
    ASSERT_TRUE(team->inventory->StoreItem(Get(kSilk), 2));
    Open(EUIFormId::UITeamInventory, Object(team->inventory));
    auto form = Form<UITeamInventory>(EUIFormId::UITeamInventory);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->Items().size(), 3u);
    // There is one card per stack, but each shows the total of its item: both ore cards read 10 +
    // 4 = 14, and the silk card reads 2.
    for (int i = 0; i < 3; ++i) {
        auto card = Row<Card_Item>(form->m_VListS_Store, i);
        ASSERT_TRUE(card);
        EXPECT_EQ(TextOf(card->m_TxtM_Count), i < 2 ? "x14" : "x2") << i;
        EXPECT_EQ(TextOf(card->m_TxtM_Price), "") << "a team's plain stacks have no price";
        EXPECT_FALSE(Shown(card->PurchaseBtn()));
    }
    EXPECT_FALSE(Shown(form->m_TxtM_Empty));
    // The 14 pieces span both ore stacks, so a single discard has to empty the two of them. With
    // the silk gone too, the open form must end up with no cards and its empty notice.
    ASSERT_TRUE(team->inventory->DiscardItem(Get(kOre), 14));
    ASSERT_TRUE(team->inventory->DiscardItem(Get(kSilk), 2));
    Frames(1);
    EXPECT_TRUE(form->Items().empty());
    EXPECT_TRUE(Shown(form->m_TxtM_Empty));
}

TEST_F(UIInventoryPanelTest, AnythingButAnInventoryClosesEitherForm)
{
    for (auto id : {EUIFormId::UIInventoryPanel, EUIFormId::UITeamInventory}) {
        // A string stands for a wrong argument. Each form has to close itself during the opening,
        // since nothing here closes it.
        Open(id, Object(std::string("库房")));
        EXPECT_FALSE(IsOpen(id)) << static_cast<int>(id);
    }
}

} // namespace
