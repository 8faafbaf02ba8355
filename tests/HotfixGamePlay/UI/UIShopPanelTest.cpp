// The buy and sell forms with the amount chooser in a running game: what the cards offer, deals
// through the item commands, the teams that may trade, and the clock the forms stop.
#include "UIItemFormsTestSupport.h"

#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Screen.h"
#include "Platform/UI/UIDrawContext.h"

namespace {

using namespace ItemFormsTests;

// Drives the buy and sell forms and their amount chooser from the outside, through cards, sliders,
// buttons and mouse events, and checks what each deal does to the goods, the coins, the shop's
// stock and the toasts. A test stocks the shop and fills the knapsack or the purse, then opens a
// form with either a trade argument or the bare shop. A click on a card opens the chooser; its
// slider sets the amount, and confirming runs the deal and closes it. Pausing the clock is a
// separate concern, checked on opening and closing alone.
class UIShopPanelTest : public ItemFormsTest
{
protected:
    // The form is looked up by its id on each call, so a test asserts the result before reading
    // widgets from it.
    std::shared_ptr<UIShopPanel> ShopForm() const { return Form<UIShopPanel>(EUIFormId::UIShopPanel); }
    std::shared_ptr<UISellPanel> SellForm() const { return Form<UISellPanel>(EUIFormId::UISellPanel); }
};

TEST_F(UIShopPanelTest, BuyingFourOfAStackOfFiveMovesGoodsAndMoneyAndKeepsOnePieceInTheShop)
{
    // Five pieces at 10 each: one stays in the shop, so four are on offer, and 100 coins cover
    // their 40.
    Stock(kSilk, 5, 10);
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 100));
    Open(EUIFormId::UIShopPanel, Object(KnapsackTrade()));
    auto shop = ShopForm();
    ASSERT_TRUE(shop);
    EXPECT_FALSE(Shown(shop->m_TDrop_Teams)) << "the knapsack trades: no team to choose";
    auto card = Row<Card_Item>(shop->m_VListS_Store, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Name), "丝绸");
    EXPECT_EQ(TextOf(card->m_TxtM_Count), "x4") << "the shop keeps one piece back";
    EXPECT_EQ(TextOf(card->m_TxtM_Price), "价格: 10");
    EXPECT_EQ(TextOf(card->m_TxtM_Purchase), "购买");

    Click(card->PurchaseBtn());
    auto slider = Slider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(TextOf(slider->m_TxtM_Title), "购买");
    EXPECT_EQ(TextOf(slider->m_TxtM_TotalAmount), "x0");
    EXPECT_FALSE(slider->m_Btn_Confirm->interactable()) << "nothing to confirm at 0";
    // The chooser offers 0 to 4, truncating: at 0.6 of 4 the amount is 2.
    for (auto [value, amount] : std::vector<std::pair<float, int>>{{0.6f, 2}, {0.2f, 0}, {1.0f, 4}}) {
        // The steps show truncation rather than rounding: 0.2 of 4 is 0.8 and still gives 0. The
        // last step must stay 1.0, because the checks after the loop and the purchase itself rely
        // on the amount it leaves, 4.
        Slide(value);
        EXPECT_EQ(slider->amount(), amount) << value;
    }
    EXPECT_EQ(TextOf(slider->m_TxtM_TotalAmount), "x4");
    EXPECT_EQ(TextOf(slider->m_TxtM_TotalPrice), "40");
    EXPECT_TRUE(slider->m_Btn_Confirm->interactable());
    Click(slider->m_Btn_Confirm);

    EXPECT_FALSE(IsOpen(EUIFormId::UIItemAmountSlider));
    EXPECT_EQ(Held(kSilk), 4);
    EXPECT_EQ(Coins(), 60);
    EXPECT_EQ(InShop(kSilk), 1);
    // The whole list is compared, so a second toast for the same deal would fail here.
    EXPECT_EQ(Toasts(), std::vector<std::string>{"购买成功"});
    EXPECT_TRUE(IsOpen(EUIFormId::UIShopPanel)) << "the form stays open after a deal";
    // After the deal the shop holds 5 - 4 = 1 piece, and 1 less the piece kept back is 0, so the
    // card goes and the empty text takes its place.
    EXPECT_EQ(shop->ListedItems().size(), 0u) << "a single piece left has nothing on offer";
    EXPECT_TRUE(Shown(shop->m_TxtM_Empty));
}

// The chooser worked with the mouse, as a player does: a drag of the slider, held still first and
// let go over 确定, chooses an amount and buys nothing; only a click on 确定 buys.
TEST_F(UIShopPanelTest, ADragOfTheSliderEndingOnConfirmBuysNothingUntilConfirmIsClicked)
{
    Stock(kSilk, 5, 10);
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 100));
    Open(EUIFormId::UIShopPanel, Object(KnapsackTrade()));
    auto shop = ShopForm();
    ASSERT_TRUE(shop);
    Click(Row<Card_Item>(shop->m_VListS_Store, 0)->PurchaseBtn());
    auto slider = Slider();
    ASSERT_TRUE(slider && slider->m_Slider_Amount && slider->m_Btn_Confirm);
    // The chooser has just opened; it gets two frames before its rectangles are measured below.
    Frames(2);
    // Centres in screen pixels, y down as the backends report them.
    const auto centre = [](const auto& component) {
        // World rectangles count y upwards from the bottom, mouse events downwards from the top,
        // so the centre is flipped by the screen height. On a screen 1080 high, a rectangle at y
        // 100 with height 40 has its centre at 120, which becomes 960.
        const auto rect = Platform::UI::WorldRectOf(
            *std::static_pointer_cast<Platform::Engine::RectTransform>(component->gameObject()->transform()));
        return Platform::Engine::Vector2{rect.x + rect.width / 2,
                                         static_cast<float>(Platform::Engine::Screen::height()) -
                                             (rect.y + rect.height / 2)};
    };
    const auto mouse = [](Platform::Engine::InputEventType type, Platform::Engine::Vector2 at) {
        Platform::Engine::InputEvent e;
        e.Type = type;
        e.Position = at;
        // The event is only queued here; the frames run afterwards let the interface take it up.
        Platform::Engine::Input::QueueEvent(e);
    };
    using Platform::Engine::InputEventType;
    const auto from = centre(slider->m_Slider_Amount);
    const auto to = centre(slider->m_Btn_Confirm);
    mouse(InputEventType::MouseMove, from);
    // The press lands on the middle of the slider and is not released until the drag has reached
    // the button.
    mouse(InputEventType::MouseButtonDown, from);
    // Five frames with the pointer on the same spot make a press that does not move at first, so
    // the drag begins well after the button went down.
    for (int held = 0; held < 5; ++held) {
        Frames(1);
        mouse(InputEventType::MouseMove, from);
    }
    for (int step = 1; step <= 10; ++step) {
        // t runs from 0.1 to 1.0, so step 5 is halfway and the last step lies on the centre of the
        // button. One frame for each step makes this a drag of ten moves instead of a single jump.
        const float t = step / 10.0f;
        mouse(InputEventType::MouseMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frames(1);
    }
    mouse(InputEventType::MouseButtonUp, to);
    // Thirty frames leave time for a late click or purchase to show itself; without them the
    // checks that nothing was bought would prove little.
    Frames(30);
    EXPECT_GT(slider->amount(), 0) << "the drag chose an amount";
    EXPECT_TRUE(IsOpen(EUIFormId::UIItemAmountSlider)) << "the chooser waits for 确定";
    EXPECT_EQ(Held(kSilk), 0);
    EXPECT_EQ(Coins(), 100);
    // A click on 确定 buys what the drag chose.
    const int chosen = slider->amount();
    // Press and release both fall on the button this time, which is what makes it a click, unlike
    // the release that ended the drag. The amount was read beforehand because the chooser is gone
    // afterwards.
    mouse(InputEventType::MouseMove, to);
    mouse(InputEventType::MouseButtonDown, to);
    mouse(InputEventType::MouseButtonUp, to);
    Frames(3);
    EXPECT_FALSE(IsOpen(EUIFormId::UIItemAmountSlider));
    EXPECT_EQ(Held(kSilk), chosen);
    // The exact amount depends on the layout, so the price is worked out from it: 3 pieces would
    // leave 70 coins.
    EXPECT_EQ(Coins(), 100 - 10 * chosen);
}

TEST_F(UIShopPanelTest, AnAmountOfZeroIsNeverConfirmedAndAFailedPurchaseShowsOnlyTheCommandsToast)
{
    Stock(kSilk, 5, 10);
    // 15 coins pay for one piece at 10 but not for the two chosen below, which cost 20.
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 15));
    Open(EUIFormId::UIShopPanel, Object(KnapsackTrade()));
    auto shop = ShopForm();
    ASSERT_TRUE(shop);
    Click(Row<Card_Item>(shop->m_VListS_Store, 0)->PurchaseBtn());
    auto slider = Slider();
    ASSERT_TRUE(slider);
    // The handler is called directly, going round the disabled button, to check that it refuses an
    // amount of 0 itself.
    slider->Btn_ConfirmEvent();
    Frames(3);
    EXPECT_TRUE(IsOpen(EUIFormId::UIItemAmountSlider)) << "confirming nothing does nothing";
    EXPECT_TRUE(Toasts().empty()) << "no success for nothing";

    Slide(0.5f);
    ASSERT_EQ(slider->amount(), 2);
    Click(slider->m_Btn_Confirm);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"银两不足"}) << "only the command's own message";
    EXPECT_EQ(Held(kSilk), 0);
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(InShop(kSilk), 5);
    // The refused deal leaves the card in the list, so the player can try again with a smaller
    // amount.
    ASSERT_EQ(shop->ListedItems().size(), 1u);
}

TEST_F(UIShopPanelTest, TheSellListHasTheGoodsTheShopStocksWithTheTotalHeldAndNineTenthsOfThePrice)
{
    // The three pieces the shop has do not limit a sale; its stock decides which goods are listed
    // and at what price.
    Stock(kSilk, 3, 11);
    // 120 pieces over two stacks of 99 and 21; herbs are held but not stocked by the shop.
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 120));
    ASSERT_TRUE(Knapsack->StoreItem(Get(kHerb), 5));
    Open(EUIFormId::UISellPanel, Object(KnapsackTrade()));
    auto sell = SellForm();
    ASSERT_TRUE(sell);
    ASSERT_EQ(sell->ListedItems().size(), 1u) << "herbs are not listed";
    auto card = Row<Card_Item>(sell->m_VListS_Store, 0);
    ASSERT_TRUE(card);
    EXPECT_EQ(TextOf(card->m_TxtM_Count), "x120");
    EXPECT_EQ(TextOf(card->m_TxtM_Price), "售价: 9") << "11 x 0.9 rounded down";
    EXPECT_EQ(TextOf(card->m_TxtM_Purchase), "出售");

    Click(card->PurchaseBtn());
    auto slider = Slider();
    ASSERT_TRUE(slider);
    EXPECT_EQ(TextOf(slider->m_TxtM_Title), "出售");
    Slide(1.0f);
    EXPECT_EQ(slider->amount(), 120) << "up to the total over every stack";
    Slide(0.5f);
    EXPECT_EQ(TextOf(slider->m_TxtM_TotalPrice), "") << "a sale shows no total";
    Click(slider->m_Btn_Confirm);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"出售成功"});
    EXPECT_EQ(Held(kSilk), 60);
    // The tenth is taken off the whole sum and not off each piece: 60 x 11 = 660 gives 594, while
    // 60 times the 9 shown on the card would give only 540.
    EXPECT_EQ(Coins(), 594) << "60 x 11 x 0.9";
    EXPECT_EQ(TextOf(Row<Card_Item>(sell->m_VListS_Store, 0)->m_TxtM_Count), "x60");

    // Selling a card whose goods have gone meanwhile.
    Knapsack->DiscardItem(Get(kSilk), 60);
    // The handler is given the shop's stack, which still exists, so it has to look up what the
    // seller holds at this moment, and that is nothing.
    sell->onPreSellItem(Shop()->Inventory()->GetStack(kSilk));
    Frames(2);
    EXPECT_EQ(Toasts().back(), "没有可出售的物品");
}

TEST_F(UIShopPanelTest, ABareShopTradesWithTheTeamsAtItsPlaceAndCloseAtOnceWithoutOne)
{
    Stock(kSilk, 5, 10);
    Open(EUIFormId::UIShopPanel, Object(Shop()));
    EXPECT_FALSE(IsOpen(EUIFormId::UIShopPanel));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"没有可以交易的镖队"});

    auto elsewhere = TeamAtShop("东路镖队");
    // Moved to another place, this team must be missing from the choice below, which leaves two of
    // the three.
    elsewhere->curPlace = Tables->TbPlace->Get(10001);
    auto here = TeamAtShop("西市镖队");
    auto second = TeamAtShop("南路镖队");
    // This single piece is a decoy: if the knapsack were trading, the sell list would show it.
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSilk), 1));
    ASSERT_TRUE(second->inventory->StoreItem(Get(kSilk), 7));
    ASSERT_TRUE(Wallet->StoreItem(Get(kCoin), 100));

    Open(EUIFormId::UISellPanel, Object(Shop()));
    auto sell = SellForm();
    ASSERT_TRUE(sell);
    ASSERT_EQ(sell->Teams().size(), 2u);
    EXPECT_EQ(sell->m_TDrop_Teams->options(), (std::vector<std::string>{"西市镖队", "南路镖队"}));
    EXPECT_TRUE(Shown(sell->m_TDrop_Teams));
    EXPECT_TRUE(sell->ListedItems().empty()) << "the first team carries no silk; the knapsack does not trade";
    EXPECT_TRUE(Shown(sell->m_TxtM_Empty));
    // The value is the index in the options, so 1 picks the second team, and the list is rebuilt
    // from its seven pieces.
    sell->m_TDrop_Teams->SetValue(1);
    Frames(2);
    ASSERT_EQ(sell->ListedItems().size(), 1u);
    EXPECT_EQ(TextOf(Row<Card_Item>(sell->m_VListS_Store, 0)->m_TxtM_Count), "x7");
    EXPECT_EQ(sell->TradeInventory(), second->inventory);
    EXPECT_FALSE(Clock()->Stopped()) << "a bare shop leaves the clock running";
    (void)here;
}

TEST_F(UIShopPanelTest, AFormThatPausesStopsARunningClockAndLeavesAStoppedOneStopped)
{
    struct Case
    {
        bool stoppedBefore;
        bool pause;
        bool stoppedWhileOpen;
        bool stoppedAfter;
    };
    // The second row matters most: a form that finds the clock already stopped must not start it
    // on closing. Only the first row, where the form stopped a running clock itself, has it
    // running again afterwards.
    for (const auto& c : std::vector<Case>{{false, true, true, false},
                                           {true, true, true, true},
                                           {false, false, false, false},
                                           {true, false, true, true}}) {
        for (auto id : {EUIFormId::UIShopPanel, EUIFormId::UISellPanel}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(id)) + (c.stoppedBefore ? " stopped" : " running") +
                         (c.pause ? " pause" : ""));
            // Set anew for each form, since the previous round may have left the clock in either
            // state.
            Clock()->SetStopped(c.stoppedBefore);
            Open(id, Object(KnapsackTrade(c.pause)));
            ASSERT_TRUE(IsOpen(id));
            EXPECT_EQ(Clock()->Stopped(), c.stoppedWhileOpen);
            // The base type shared by both forms gives access to the close button, so one loop
            // serves for buying and selling.
            auto form = Form<HotfixGamePlay::UI::UIShopTradeBase>(id);
            Click(form->m_Btn_Close);
            ASSERT_FALSE(IsOpen(id));
            EXPECT_EQ(Clock()->Stopped(), c.stoppedAfter);
        }
    }
}

TEST_F(UIShopPanelTest, AWrongArgumentClosesTheFormsAndTheChooser)
{
    for (auto id : {EUIFormId::UIShopPanel, EUIFormId::UISellPanel, EUIFormId::UIItemAmountSlider}) {
        Open(id, Object(std::string("商店")));
        EXPECT_FALSE(IsOpen(id)) << static_cast<int>(id);
    }
    // A form turned away for its argument must not leave the clock stopped behind it.
    EXPECT_FALSE(Clock()->Stopped());
}

} // namespace
