// The item detail forms' shared opening and discard, the plain item detail form, and the choice
// of detail form for an item.
#include "HotfixGamePlay/UI/UIItemDetail.h"

#include "HotfixCommon/Config/ConfigEnums.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemUsageManager.h"
#include "HotfixGamePlay/UI/DetailRows.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemAmountSlider.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

// Picks the detail form that fits an item, and runs the opening, closing and discarding that
// detail forms share. OnOpen stores the stack, then calls the derived form's showMutation and
// refresh. A discard goes from openDiscard to the amount chooser and returns through
// onConfirmDiscard, which takes the pieces from the stored stack and closes the form. Equipment is
// tested before usage, so an equipment item gets the equipment form even if it is usable; a null
// item gets the plain form.
HotfixCommon::EUIFormId DetailFormFor(const Items::GameItemPtr& item)
{
    if (item && item->ItemType == static_cast<int32_t>(cfg::ItemType::Equipment)) {
        return HotfixCommon::EUIFormId::UIEquipmentDetail;
    }
    auto usage = item ? Items::ItemUsageManager::Instance().GetUsage(item) : nullptr;
    return usage && usage->Usable() ? HotfixCommon::EUIFormId::UIUsageDetail : HotfixCommon::EUIFormId::UIItemDetail;
}

// --- UIItemDetailBase ---

void UIItemDetailBase::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        // A virtual call, so the derived form's widgets are bound here as well; the close button
        // must be bound before it is hooked below.
        GetBindComponents(*go);
    }
    HookFormButton(m_Btn_Close, weakSelf<UIItemDetailBase>(), &UIItemDetailBase::Btn_CloseEvent);
}

void UIItemDetailBase::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto args = userData.As<OpenItemDetailArgs>();
    if (!args || !args->ItemStack) {
        // Clears any stack from an earlier opening, so a refused form holds nothing to discard
        // from.
        itemStack = nullptr;
        ItemForms::CloseRefused(*this);
        return;
    }
    // Stored before the two calls below because refresh takes no argument and reads the stack from
    // this member.
    itemStack = args->ItemStack;
    showMutation(args->Mutation);
    refresh();
}

void UIItemDetailBase::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    itemStack = nullptr;
}

void UIItemDetailBase::Btn_CloseEvent()
{
    Close();
}

void UIItemDetailBase::openDiscard()
{
    auto ui = GameEntry::UI();
    if (!ui || !itemStack) {
        return;
    }
    auto params = std::make_shared<ItemAmountSliderParams>();
    params->ItemStack = itemStack;
    params->Title = DiscardTitle;
    // The chooser's request keeps this callback, so a weak pointer lets the detail form go while
    // the chooser is still open; a late answer then does nothing.
    std::weak_ptr<UIItemDetailBase> weak = weakSelf<UIItemDetailBase>();
    params->OnConfirm = [weak](int32_t count) {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onConfirmDiscard(count);
        }
    };
    // If the chooser is already open it is refocused with these params and starts again from 0.
    UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIItemAmountSlider, Object(params));
}

void UIItemDetailBase::onConfirmDiscard(int32_t count)
{
    // The stack is null once the form has closed, so an answer arriving then discards nothing.
    if (itemStack && count > 0) {
        itemStack->DiscardItem(count);
    }
    Close();
}

// --- UIItemDetail ---

std::vector<std::string> UIItemDetail::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, button, text, button};
}

void UIItemDetail::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_Btn_Left, m_Txtm_Left, m_Btn_Confirm);
}

void UIItemDetail::OnInit(const Object& userData)
{
    // The base must run first: it binds the widgets, and the two buttons hooked below are null
    // until then.
    UIItemDetailBase::OnInit(userData);
    auto weak = weakSelf<UIItemDetail>();
    HookFormButton(m_Btn_Confirm, weak, &UIItemDetail::Btn_ConfirmEvent);
    HookFormButton(m_Btn_Left, weak, &UIItemDetail::Btn_LeftEvent);
}

void UIItemDetail::Btn_ConfirmEvent()
{
    openDiscard();
}

void UIItemDetail::showMutation(bool mutation)
{
    // The mutation flag from the opening arguments decides whether a discard is offered: with
    // false the confirm button is hidden, leaving a form that only shows the item.
    ItemForms::Show(m_Btn_Confirm, mutation);
}

void UIItemDetail::refresh()
{
    DetailRows::ShowItemRows(itemStack ? itemStack->item() : nullptr, m_TxtM_Title, m_TxtM_Description);
}

} // namespace HotfixGamePlay::UI
