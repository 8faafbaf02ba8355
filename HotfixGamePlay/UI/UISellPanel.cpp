// The sell form.
#include "HotfixGamePlay/UI/UISellPanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/InfiniteItemStack.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/Dropdown.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;

std::vector<std::string> UISellPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {"Main.Runtime.UIButtonSuper", text, text, "Platform.UI.LoopListView", "Platform.UI.Dropdown", text};
}

void UISellPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_TxtM_TeamLabel = tool->GetBindComponent<Text>(2);
    m_VListS_Store = tool->GetBindComponent<Platform::UI::LoopListView>(3);
    m_TDrop_Teams = tool->GetBindComponent<Platform::UI::Dropdown>(4);
    m_TxtM_Empty = tool->GetBindComponent<Text>(5);
}

void UISellPanel::OnInit(const Platform::Core::Object& userData)
{
    UIShopTradeBase::OnInit(userData);
    if (m_TDrop_Teams) {
        std::weak_ptr<UISellPanel> weak = std::static_pointer_cast<UISellPanel>(shared_from_this());
        m_TDrop_Teams->onValueChanged().AddListener([weak](int idx) {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onTeamChange(idx);
            }
        });
    }
}

void UISellPanel::onTeamChange(int idx)
{
    if (shopStore && idx >= 0 && idx < static_cast<int>(teams.size())) {
        refresh();
    }
}

int32_t UISellPanel::held(const Items::ItemStackPtr& stack) const
{
    auto inventory = TradeInventory();
    return inventory && stack && stack->item() ? inventory->CountItem(stack->item()) : 0;
}

void UISellPanel::refresh()
{
    items.clear();
    if (shopStore && shopStore->Inventory()) {
        for (const auto& stack : shopStore->Inventory()->Stacks()) {
            if (stack && !stack->Empty() && held(stack) > 0) {
                items.push_back(stack);
            }
        }
    }
    showItems();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UISellPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                              int index)
{
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return nullptr;
    }
    std::shared_ptr<Platform::UI::LoopListViewItem> row;
    auto card = newCard(list, row);
    if (!card) {
        return row;
    }
    const auto stack = items[index];
    card->BindSellStack(stack, held(stack));
    std::weak_ptr<UISellPanel> weak = std::static_pointer_cast<UISellPanel>(shared_from_this());
    std::weak_ptr<Items::ItemStack> weakStack = stack;
    ItemForms::Rehook(card->PurchaseBtn(), [weak, weakStack]() {
        auto self = weak.lock();
        auto shopStack = weakStack.lock();
        if (self && shopStack && Platform::Engine::IsAlive(self)) {
            self->onPreSellItem(shopStack);
        }
    });
    return row;
}

void UISellPanel::onPreSellItem(const Items::ItemStackPtr& stack)
{
    const int32_t count = held(stack);
    if (count <= 0) {
        ItemForms::Toast(NothingToSell);
        return;
    }
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    // A carrier of the largest amount, in no inventory and with no price: the chooser shows no
    // total for a sale.
    // It holds the total over all stacks, also beyond one stack's capacity.
    auto carrier = std::make_shared<Items::InfiniteItemStack>();
    carrier->StoreItem(stack->item(), count);
    auto params = std::make_shared<ItemAmountSliderParams>();
    params->ItemStack = carrier;
    params->Title = "出售";
    std::weak_ptr<UISellPanel> weak = std::static_pointer_cast<UISellPanel>(shared_from_this());
    std::weak_ptr<Items::ItemStack> weakStack = stack;
    params->OnConfirm = [weak, weakStack](int32_t amount) {
        auto self = weak.lock();
        auto shopStack = weakStack.lock();
        if (self && shopStack && Platform::Engine::IsAlive(self)) {
            self->onSellItem(shopStack, amount);
        }
    };
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIItemAmountSlider, Platform::Core::Object(params));
}

void UISellPanel::onSellItem(const Items::ItemStackPtr& stack, int32_t amount)
{
    trade("SellItem", stack, amount, Sold);
}

} // namespace HotfixGamePlay::UI
