// The buy form.
#include "HotfixGamePlay/UI/UIShopPanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/SaleItemStack.h"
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

std::vector<std::string> UIShopPanel::BindKinds() const
{
    const std::string text = "Platform.UI.Text";
    return {"Main.Runtime.UIButtonSuper", text, "Platform.UI.LoopListView", "Platform.UI.Dropdown", text, text};
}

void UIShopPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    using Platform::UI::Text;
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Title = tool->GetBindComponent<Text>(1);
    m_VListS_Store = tool->GetBindComponent<Platform::UI::LoopListView>(2);
    m_TDrop_Teams = tool->GetBindComponent<Platform::UI::Dropdown>(3);
    m_TxtM_TeamLabel = tool->GetBindComponent<Text>(4);
    m_TxtM_Empty = tool->GetBindComponent<Text>(5);
}

void UIShopPanel::refresh()
{
    items.clear();
    if (shopStore && shopStore->Inventory()) {
        for (const auto& stack : shopStore->Inventory()->Stacks()) {
            if (stack && stack->item() && stack->Count() > 1) {
                items.push_back(stack);
            }
        }
    }
    showItems();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIShopPanel::OnGetItemByIndex(Platform::UI::LoopListView& list,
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
    const auto origin = items[index];
    auto temp = std::make_shared<Items::SaleItemStack>();
    auto sale = std::dynamic_pointer_cast<Items::SaleItemStack>(origin);
    temp->Price = sale ? sale->Price : 0;
    // A display carrier of the offered count, in no inventory.
    temp->StoreItem(origin->item(), origin->Count() - 1);
    card->BindItemStack(temp);
    std::weak_ptr<UIShopPanel> weak = std::static_pointer_cast<UIShopPanel>(shared_from_this());
    std::weak_ptr<Items::ItemStack> weakOrigin = origin;
    ItemForms::Rehook(card->PurchaseBtn(), [weak, temp, weakOrigin]() {
        auto self = weak.lock();
        auto stock = weakOrigin.lock();
        if (self && stock && Platform::Engine::IsAlive(self)) {
            self->onPrePurchaseItem(temp, stock);
        }
    });
    return row;
}

void UIShopPanel::onPrePurchaseItem(const Items::ItemStackPtr& temp, const Items::ItemStackPtr& origin)
{
    auto ui = GameEntry::UI();
    if (!ui || !temp || !origin) {
        return;
    }
    auto params = std::make_shared<ItemAmountSliderParams>();
    params->ItemStack = temp;
    params->Title = "购买";
    std::weak_ptr<UIShopPanel> weak = std::static_pointer_cast<UIShopPanel>(shared_from_this());
    std::weak_ptr<Items::ItemStack> weakOrigin = origin;
    params->OnConfirm = [weak, weakOrigin](int32_t amount) {
        auto self = weak.lock();
        auto stock = weakOrigin.lock();
        if (self && stock && Platform::Engine::IsAlive(self)) {
            self->onPurchaseItem(stock, amount);
        }
    };
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIItemAmountSlider, Platform::Core::Object(params));
}

void UIShopPanel::onPurchaseItem(const Items::ItemStackPtr& stack, int32_t amount)
{
    trade("PurchaseItem", stack, amount, Bought);
}

} // namespace HotfixGamePlay::UI
