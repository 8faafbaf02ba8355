// The team goods form.
#include "HotfixGamePlay/UI/UITeamInventory.h"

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

std::vector<std::string> UITeamInventory::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {"Main.Runtime.UIButtonSuper", text, "Platform.UI.LoopListView", text};
}

void UITeamInventory::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Platform::UI::Text>(1);
    m_VListS_Store = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_TxtM_Empty = tool->GetBindComponent<Platform::UI::Text>(3);
}

void UITeamInventory::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UITeamInventory> weak = std::static_pointer_cast<UITeamInventory>(shared_from_this());
    HookFormButton(m_Btn_Close, weak, &UITeamInventory::Btn_CloseEvent);
    if (m_VListS_Store && !m_VListS_Store->initialized()) {
        StartFormList(m_VListS_Store, weak, &UITeamInventory::OnGetItemByIndex, "team goods list");
    }
}

void UITeamInventory::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    stopListening();
    auto inventory = userData.As<Items::ItemInventory>();
    if (!inventory) {
        ItemForms::CloseRefused(*this);
        return;
    }
    mainInventory = inventory;
    std::weak_ptr<UITeamInventory> weak = std::static_pointer_cast<UITeamInventory>(shared_from_this());
    m_ChangeListener = mainInventory->OnInventoryChange().Add([weak]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self) && self->mainInventory) {
            self->refresh();
        }
    });
    refresh();
}

void UITeamInventory::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    stopListening();
}

void UITeamInventory::stopListening()
{
    if (mainInventory && m_ChangeListener != 0) {
        mainInventory->OnInventoryChange().Remove(m_ChangeListener);
    }
    m_ChangeListener = 0;
    mainInventory = nullptr;
    items.clear();
}

void UITeamInventory::Btn_CloseEvent()
{
    Close();
}

void UITeamInventory::refresh()
{
    items.clear();
    if (mainInventory) {
        for (const auto& stack : mainInventory->Stacks()) {
            if (stack && !stack->Empty() && stack->item()) {
                items.push_back(stack);
            }
        }
    }
    ItemForms::Show(m_TxtM_Empty, items.empty());
    if (m_VListS_Store && m_VListS_Store->initialized()) {
        m_VListS_Store->SetListItemCount(static_cast<int>(items.size()), false);
        m_VListS_Store->RefreshAllShownItem();
    }
}

std::shared_ptr<Platform::UI::LoopListViewItem> UITeamInventory::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                  int index)
{
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return nullptr;
    }
    auto row = list.NewListViewItem(CardTemplate);
    auto card = row && row->gameObject() ? row->gameObject()->GetComponent<Card_Item>() : nullptr;
    if (!card) {
        return row;
    }
    const auto& stack = items[index];
    // The total of the item over the whole inventory: two stacks of 10 and 4 both read "x14".
    card->BindSellStack(stack, mainInventory ? mainInventory->CountItem(stack->item()) : stack->Count());
    ItemForms::Show(card->PurchaseBtn(), false);
    return row;
}

} // namespace HotfixGamePlay::UI
