// What the buy form (UIShopPanel, id 15) and the sell form (UISellPanel, id 41) share: the shop
// and the trading party taken from the opening argument, the list of goods cards, and the game
// clock they may stop while open. The goods card Card_Item is here too; the team inventory
// shows it as well.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Items/ItemInventory.h"
#include "HotfixGamePlay/Items/ShopStore.h"
#include "HotfixGamePlay/Life/LifeTime.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/OpenShopParam.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class Dropdown;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

// One goods card: name, type, price, count, description and the deal button.
class Card_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Card_Item";

    Card_Item() = default;
    Card_Item(const Card_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    // A card of the buy list: "价格: {0}" for a sale stack.
    void BindItemStack(const Items::ItemStackPtr& stack);
    // A card of the sell list and the team inventory: `count` pieces, "售价: {0}" with nine
    // tenths of a sale stack's price, rounded down.
    void BindSellStack(const Items::ItemStackPtr& stack, int32_t count);
    // The card's own handler does nothing; each list puts its own on the button.
    void Btn_PurchaseEvent() {}
    const std::shared_ptr<Main::Runtime::UIButtonSuper>& PurchaseBtn();

    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Price;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Count;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Purchase;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Purchase;

private:
    void ensureBound();
    void bindCommon(const Items::ItemStackPtr& stack);
    bool m_Bound = false;
};

class UIShopTradeBase : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* NoTeam = "没有可以交易的镖队";
    static constexpr const char* CardTemplate = "Card_Item";

    UIShopTradeBase() = default;
    UIShopTradeBase(const UIShopTradeBase& other) : UIFixBaseForm(other) {}

    void OnInit(const Platform::Core::Object& userData) override;
    // A bare ShopStore (the teams standing at its city trade) or an OpenShopParam; anything else
    // closes the form with the fade.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();

    const Items::ShopStorePtr& shop() const { return shopStore; }
    const std::vector<Recruit::RecruitTeamPtr>& Teams() const { return teams; }
    const std::vector<Items::ItemStackPtr>& ListedItems() const { return items; }
    bool UsesInventory() const { return useInventory; }
    bool StopsLifeTime() const { return stopLifeTime; }
    // The inventory a deal started now trades with: the knapsack, or the team chosen in the
    // dropdown; null when there is none.
    Items::ItemInventoryPtr TradeInventory() const;

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_Store;
    std::shared_ptr<Platform::UI::Dropdown> m_TDrop_Teams;
    std::shared_ptr<Platform::UI::Text> m_TxtM_TeamLabel;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Empty;

protected:
    virtual void refresh() = 0;
    virtual std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                             int index) = 0;
    // Sets the dropdown's options (value 0, without its change event).
    void fillTeams();
    void recordTime();
    // Shows the list: the empty text, the count and every shown card rebuilt.
    void showItems();
    // Runs "PurchaseItem" or "SellItem" for the stack's item and shows `success` on a boxed true.
    void trade(const char* command, const Items::ItemStackPtr& stack, int32_t amount, const char* success);
    // The amount chooser for up to `carrier`'s count under `title`; a confirmed amount goes to the
    // form's `deal` with `stack`, while the form and the stack live.
    template <typename Form>
    void askAmount(const Items::ItemStackPtr& carrier, const char* title, const Items::ItemStackPtr& stack,
                   void (Form::*deal)(const Items::ItemStackPtr&, int32_t))
    {
        std::weak_ptr<Form> weak = std::static_pointer_cast<Form>(shared_from_this());
        std::weak_ptr<Items::ItemStack> weakStack = stack;
        openAmountChooser(carrier, title, [weak, weakStack, deal](int32_t amount) {
            auto self = weak.lock();
            auto dealt = weakStack.lock();
            if (self && dealt && Platform::Engine::IsAlive(self)) {
                ((*self).*deal)(dealt, amount);
            }
        });
    }
    void openAmountChooser(const Items::ItemStackPtr& carrier, const char* title,
                           std::function<void(int32_t)> onConfirm);

    Items::ShopStorePtr shopStore;
    std::vector<Recruit::RecruitTeamPtr> teams;
    std::vector<Items::ItemStackPtr> items;
    Items::ItemInventoryPtr mainInventory;
    bool useInventory = false;
    bool stopLifeTime = false;
    bool originLifeStopped = false;
    // The form's hold on the clock while it is open with its pause.
    Life::LifeTime::Hold m_ClockHold;
};

} // namespace HotfixGamePlay::UI
