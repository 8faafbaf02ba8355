// The team goods form.
#include "HotfixGamePlay/UI/UITeamInventory.h"

#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "HotfixGamePlay/UI/UIShopTradeBase.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

// The order here has to match the order of members in GetBindComponents: button, title text, list,
// empty text. A widget added to or moved in one of the two needs the same change in the other.
std::vector<std::string> UITeamInventory::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {"Main.Runtime.UIButtonSuper", text, "Platform.UI.LoopListView", text};
}

void UITeamInventory::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VListS_Store, m_TxtM_Empty);
}

void UITeamInventory::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The form holds the button and the list by shared pointers, so their handlers get only a weak
    // reference to it; a strong one would close a cycle and keep the form alive.
    std::weak_ptr<UITeamInventory> weak = std::static_pointer_cast<UITeamInventory>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UITeamInventory::Btn_CloseEvent);
    // A list that is already initialized is left alone, and a form without a bound list still
    // opens.
    if (m_VListS_Store && !m_VListS_Store->initialized()) {
        StartFormList(m_VListS_Store, weak, &UITeamInventory::OnGetItemByIndex, "team goods list");
    }
}

void UITeamInventory::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Must come before TakeInventory, which receives the same m_ChangeListener: if the form opens
    // again without a close, the earlier registration is dropped while its id is still known.
    stopListening();
    if (!TakeInventory(std::static_pointer_cast<UITeamInventory>(shared_from_this()), userData,
                       &UITeamInventory::mainInventory, m_ChangeListener, &UITeamInventory::refresh)) {
        ItemForms::CloseRefused(*this);
        return;
    }
    // The listener only reports later changes, so the first fill is made by hand.
    refresh();
}

void UITeamInventory::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    stopListening();
}

void UITeamInventory::stopListening()
{
    StopFollowingInventory(mainInventory, m_ChangeListener);
    items.clear();
}

void UITeamInventory::Btn_CloseEvent()
{
    Close();
}

void UITeamInventory::refresh()
{
    // Null stacks, empty stacks and stacks without an item get no row. Row indices therefore count
    // the kept stacks, not the inventory's places: of five stacks with two empty, the rows run
    // from 0 to 2.
    CollectStacks(items, mainInventory,
                  [](const Items::ItemStackPtr& stack) { return stack && !stack->Empty() && stack->item(); });
    // Comes after the refill, because OnGetItemByIndex builds its rows from items.
    RebindRowsOrEmpty(m_VListS_Store, m_TxtM_Empty, items.size());
}

std::shared_ptr<Platform::UI::LoopListViewItem> UITeamInventory::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    return NewCardRow<Card_Item>(list, items, index, CardTemplate, [this](Card_Item& card, const auto& stack) {
        // The total of the item over the whole inventory: two stacks of 10 and 4 both read "x14".
        card.BindSellStack(stack, mainInventory ? mainInventory->CountItem(stack->item()) : stack->Count());
        // The card has a purchase button, but this form only shows goods, so it is hidden on each
        // row built.
        ItemForms::Show(card.PurchaseBtn(), false);
    });
}

} // namespace HotfixGamePlay::UI
