// The buy form.
#include "HotfixGamePlay/UI/UIShopPanel.h"

#include "HotfixGamePlay/Items/SaleItemStack.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

// Builds the buy list from the shop's stacks and turns a card's click into a purchase. refresh
// gathers the stacks and has the list redrawn, and the list then asks OnGetItemByIndex for its
// cards. A click goes through onPrePurchaseItem and the amount chooser to onPurchaseItem, which
// leaves the deal to the base's trade. Two stacks travel that path: a carrier with the count on
// offer, and the shop's own stack, whose item is bought.
std::vector<std::string> UIShopPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    // Same order as the fields in GetBindComponents, since widgets are bound by index.
    return {"Main.Runtime.UIButtonSuper", text, "Platform.UI.LoopListView", "Platform.UI.Dropdown", text, text};
}

void UIShopPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Store, m_TDrop_Teams, m_TxtM_TeamLabel, m_TxtM_Empty);
}

void UIShopPanel::refresh()
{
    // A stack of 5 is listed and later offered as 4; a stack of 1 would give a card offering 0.
    CollectStacks(items, shopStore ? shopStore->Inventory() : nullptr,
                  [](const Items::ItemStackPtr& stack) { return stack && stack->item() && stack->Count() > 1; });
    showItems();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIShopPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                              int index)
{
    std::weak_ptr<UIShopPanel> weak = std::static_pointer_cast<UIShopPanel>(shared_from_this());
    return NewCardRow<Card_Item>(list, items, index, CardTemplate, [&weak](Card_Item& card, const auto& origin) {
        auto temp = std::make_shared<Items::SaleItemStack>();
        auto sale = std::dynamic_pointer_cast<Items::SaleItemStack>(origin);
        // The carrier is a sale stack itself, so goods without a price show a price of 0 and not
        // an empty text.
        temp->Price = sale ? sale->Price : 0;
        // A display carrier of the offered count, in no inventory.
        temp->StoreItem(origin->item(), origin->Count() - 1);
        card.BindItemStack(temp);
        // The click owns the carrier but not the shop's stack: once that stack is gone, the click
        // does nothing.
        std::weak_ptr<Items::ItemStack> weakOrigin = origin;
        ItemForms::Rehook(card.PurchaseBtn(), [weak, temp, weakOrigin]() {
            auto self = weak.lock();
            auto stock = weakOrigin.lock();
            if (self && stock && Platform::Engine::IsAlive(self)) {
                self->onPrePurchaseItem(temp, stock);
            }
        });
    });
}

void UIShopPanel::onPrePurchaseItem(const Items::ItemStackPtr& temp, const Items::ItemStackPtr& origin)
{
    if (!temp || !origin) {
        return;
    }
    askAmount(temp, "购买", origin, &UIShopPanel::onPurchaseItem);
}

void UIShopPanel::onPurchaseItem(const Items::ItemStackPtr& stack, int32_t amount)
{
    trade("PurchaseItem", stack, amount, Bought);
}

} // namespace HotfixGamePlay::UI
