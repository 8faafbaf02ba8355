// The sell form.
#include "HotfixGamePlay/UI/UISellPanel.h"

#include "HotfixGamePlay/Items/InfiniteItemStack.h"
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

// Offers those of the shop's stacks whose item the trading inventory also holds, and sells a
// chosen amount of one. refresh collects them into items, which the list turns into cards; a click
// runs through onPreSellItem, where the amount is asked for, to onSellItem and the trade. Amounts
// come from held each time, and a change in the team dropdown collects the stacks anew.
std::vector<std::string> UISellPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {"Main.Runtime.UIButtonSuper", text, text, "Platform.UI.LoopListView", "Platform.UI.Dropdown", text};
}

void UISellPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_TeamLabel, m_VListS_Store, m_TDrop_Teams, m_TxtM_Empty);
}

void UISellPanel::OnInit(const Platform::Core::Object& userData)
{
    UIShopTradeBase::OnInit(userData);
    if (m_TDrop_Teams) {
        std::weak_ptr<UISellPanel> weak = std::static_pointer_cast<UISellPanel>(shared_from_this());
        // The dropdown's listener holds the form weakly, so it neither keeps it alive nor acts on
        // a destroyed one.
        m_TDrop_Teams->onValueChanged().AddListener([weak](int idx) {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onTeamChange(idx);
            }
        });
    }
}

void UISellPanel::onTeamChange(int idx)
{
    // Ignored while no shop is set, and for an index outside teams: with three teams, 0 to 2
    // count.
    if (shopStore && idx >= 0 && idx < static_cast<int>(teams.size())) {
        refresh();
    }
}

// Counts the item across the trading inventory, not the size of the shop's stack; a missing
// inventory, stack or item gives 0.
int32_t UISellPanel::held(const Items::ItemStackPtr& stack) const
{
    auto inventory = TradeInventory();
    return inventory && stack && stack->item() ? inventory->CountItem(stack->item()) : 0;
}

void UISellPanel::refresh()
{
    // A shop stocking two items, of which the inventory holds 5 and 0, shows only the first.
    CollectStacks(items, shopStore ? shopStore->Inventory() : nullptr,
                  [this](const Items::ItemStackPtr& stack) { return stack && !stack->Empty() && held(stack) > 0; });
    showItems();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UISellPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                              int index)
{
    std::weak_ptr<UISellPanel> weak = std::static_pointer_cast<UISellPanel>(shared_from_this());
    return NewCardRow<Card_Item>(list, items, index, CardTemplate, [this, &weak](Card_Item& card, const auto& stack) {
        card.BindSellStack(stack, held(stack));
        // Hooked at each binding, because the click carries the stack this row shows now.
        RehookRowClick(card.PurchaseBtn(), weak, &UISellPanel::onPreSellItem, stack);
    });
}

void UISellPanel::onPreSellItem(const Items::ItemStackPtr& stack)
{
    // Counted again, as the holding may have changed since the card was drawn. Past the check
    // below, stack and its item are also known to be non-null.
    const int32_t count = held(stack);
    if (count <= 0) {
        ItemForms::Toast(NothingToSell);
        return;
    }
    // A carrier of the largest amount, in no inventory and with no price: the chooser shows no
    // total for a sale.
    // It holds the total over all stacks, also beyond one stack's capacity.
    auto carrier = std::make_shared<Items::InfiniteItemStack>();
    carrier->StoreItem(stack->item(), count);
    // The carrier only sets the limit, say 150 for 150 held; the shop's stack is what travels on
    // to onSellItem.
    askAmount(carrier, "出售", stack, &UISellPanel::onSellItem);
}

void UISellPanel::onSellItem(const Items::ItemStackPtr& stack, int32_t amount)
{
    trade("SellItem", stack, amount, Sold);
}

} // namespace HotfixGamePlay::UI
