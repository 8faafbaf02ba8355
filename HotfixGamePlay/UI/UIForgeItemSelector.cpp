// The item chooser.
#include "HotfixGamePlay/UI/UIForgeItemSelector.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/Items/ItemNotices.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace HotfixGamePlay::UI {

using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;

std::vector<std::string> UIForgeItemSelector::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, "Platform.UI.LoopListView", button, text};
}

void UIForgeItemSelector::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_VGridS_Items, m_Btn_Confirm, m_TxtM_Confirm);
}

void UIForgeItemSelector::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    std::weak_ptr<UIForgeItemSelector> weak = std::static_pointer_cast<UIForgeItemSelector>(shared_from_this());
    if (m_VGridS_Items && !m_VGridS_Items->initialized()) {
        StartFormList(m_VGridS_Items, weak, &UIForgeItemSelector::OnGetItemByRowColumn, "item chooser's grid");
    }
    HookFormButton(m_Btn_Close, weak, &UIForgeItemSelector::Btn_CloseEvent);
    HookFormButton(m_Btn_Confirm, weak, &UIForgeItemSelector::Btn_ConfirmEvent);
}

void UIForgeItemSelector::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto args = userData.As<OpenForgeItemSelectorArgs>();
    if (!args) {
        ItemForms::CloseRefused(*this);
        return;
    }
    take(args);
}

void UIForgeItemSelector::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    auto args = userData.As<OpenForgeItemSelectorArgs>();
    if (!args) {
        // The request shown is cancelled by the close.
        ItemForms::CloseRefused(*this);
        return;
    }
    // Asked again while fading out after an answer: the chooser stays up for the new request,
    // which the close would otherwise cancel unseen.
    if (CloseCoroutine() && CloseCoroutine()->IsRunning()) {
        Open();
    }
    // The old opener hears of its cancel before the new request is shown; taken first, so that an
    // opener that asks again from its cancel does not find its own request still here.
    if (auto old = std::exchange(param, nullptr)) {
        cancelRequest(old);
    }
    // The cancel ran its opener on at once. One that asked again has put a later request here,
    // before which this one gives way; one that closed the chooser leaves this request to open it
    // afresh (once a chooser the opener asked for meanwhile has loaded).
    if (param) {
        cancelRequest(args);
        return;
    }
    if (!isOpen()) {
        if (Items::ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId::UIForgeItemSelector, Object(args)) == 0) {
            cancelRequest(args);
        }
        return;
    }
    take(args);
}

void UIForgeItemSelector::take(const std::shared_ptr<OpenForgeItemSelectorArgs>& args)
{
    // A request still held (its chooser went away without a close) hears of its cancel, rather
    // than being dropped with its waiter unanswered.
    if (auto stale = std::exchange(param, args); stale && stale != args) {
        cancelRequest(stale);
    }
    try {
        initSelection();
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning(std::string("The item chooser could not list the knapsack: ") + e.what());
    }
}

void UIForgeItemSelector::cancelRequest(const std::shared_ptr<OpenForgeItemSelectorArgs>& request)
{
    if (request && request->onCancel) {
        auto cancel = std::exchange(request->onCancel, nullptr);
        cancel();
    }
}

bool UIForgeItemSelector::isOpen() const
{
    auto ui = HotfixFramework::Runtime::GameEntry::UI();
    return ui && Form() && ui->IsValidUIForm(Form());
}

void UIForgeItemSelector::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    auto closed = std::exchange(param, nullptr);
    selected.clear();
    items.clear();
    cancelRequest(closed);
}

bool UIForgeItemSelector::isItemValid(const Items::ItemStackPtr& stack) const
{
    return ChooserOffers(*param, stack);
}

void UIForgeItemSelector::initSelection()
{
    selected.clear();
    CollectStacks(items, PlayerKnapsack(), [this](const Items::ItemStackPtr& stack) { return isItemValid(stack); });
    if (items.empty()) {
        // The close cancels the request; a chooser already closed (by the opener's own answer)
        // cancels it here.
        if (isOpen()) {
            ItemForms::CloseRefused(*this);
        } else {
            cancelRequest(std::exchange(param, nullptr));
        }
        ItemForms::Toast(NothingToChoose);
        return;
    }
    RebindRows(m_VGridS_Items, items.size(), true);
}

std::shared_ptr<Platform::UI::LoopListViewItem>
UIForgeItemSelector::OnGetItemByRowColumn(Platform::UI::LoopListView& list, int index)
{
    std::weak_ptr<UIForgeItemSelector> weak = std::static_pointer_cast<UIForgeItemSelector>(shared_from_this());
    return NewListRow(
        list, items, index, CellTemplate, [this, &weak](Platform::Engine::GameObject& go, const auto& stack) {
            if (auto card = go.GetComponent<Card_Item_3>()) {
                card->BindItemStack(stack, true);
            }
            TintChooserCell(go, param && Holds(param->selected, stack), Holds(selected, stack));
            // Grey cells (taken elsewhere) can still be picked.
            RehookHeldRowClick(go.GetComponent<UIButtonSuper>(), weak, &UIForgeItemSelector::onSelectItem, stack);
        });
}

void UIForgeItemSelector::onSelectItem(const Items::ItemStackPtr& from)
{
    if (!param || !from) {
        return;
    }
    if (const auto at = std::find(selected.begin(), selected.end(), from); at != selected.end()) {
        selected.erase(at);
    } else {
        // At the limit the oldest pick makes room.
        if (!selected.empty() && static_cast<int64_t>(selected.size()) + 1 > param->count) {
            selected.erase(selected.begin());
        }
        selected.push_back(from);
    }
    if (m_VGridS_Items && m_VGridS_Items->initialized()) {
        m_VGridS_Items->RefreshAllShownItem();
    }
}

void UIForgeItemSelector::Btn_ConfirmEvent()
{
    if (!param) {
        return;
    }
    // Taken before the call: the opener may open this form again from its answer.
    auto request = param;
    const auto picked = selected;
    request->onCancel = nullptr;
    if (request->onSelect) {
        request->onSelect(picked);
    }
    // An answer that asked again has put its new request here: that one stays open.
    if (param == request) {
        Close();
    }
}

void UIForgeItemSelector::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixGamePlay::UI
