// The received-items form.
#include "HotfixGamePlay/UI/UIReceiveItem.h"
#include "HotfixGamePlay/UI/ListFormBinding.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/OpenItemDetailArgs.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemCards.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/LoopList/LoopListViewItem.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;

// Shows the result of one item command as a heading and a row of cards, and can close itself after
// a delay. OnOpen and OnRefocus share one path: take checks and stores the result in receiveInfo,
// then refresh binds the rows and starts the delay. The rows are built from receiveInfo, so take
// has to succeed before refresh runs. closeCancellation marks the wait in progress and is dropped
// on every open, accepted refocus and close.
std::vector<std::string> UIReceiveItem::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    // The order matches the widgets in GetBindComponents, which are bound by index; change both
    // together.
    return {button, text, text, "Platform.UI.LoopListView", button};
}

void UIReceiveItem::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_HListS_Items, m_Btn_Confirm);
}

void UIReceiveItem::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    const auto weak = ModalForm::Start(*this);
    // The list is started once; a further OnInit on a form whose list is already running leaves it
    // as it is.
    if (m_HListS_Items && !m_HListS_Items->initialized()) {
        StartFormList(m_HListS_Items, weak, &UIReceiveItem::OnGetItemByIndex, "received items' list");
    }
}

// A refusal returns before receiveInfo is touched, so the earlier result stays in place while the
// form closes. Title and description get the same text, chosen by isLost.
bool UIReceiveItem::take(const Object& userData)
{
    auto result = ModalForm::TakeOrClose<Items::ItemCommandResult>(*this, userData, ModalForm::Refusal::AtOnce);
    if (!result) {
        return false;
    }
    receiveInfo = result;
    const char* heading = result->isLost ? Lost : Gained;
    ItemForms::SetText(m_TxtM_Title, heading);
    ItemForms::SetText(m_TxtM_Description, heading);
    return true;
}

void UIReceiveItem::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Done before take, so even an open that is refused ends an earlier wait.
    cancelAutoClose();
    if (take(userData)) {
        refresh();
    }
}

void UIReceiveItem::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    if (!take(userData)) {
        return;
    }
    // The newer result decides: its own delay from now, or none.
    cancelAutoClose();
    refresh();
}

void UIReceiveItem::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // Without this, a wait from the earlier showing could close the form after it was opened
    // again: closed 500 ms into a 2000 ms wait and reopened at 1000 ms, it would vanish at 2000
    // ms.
    cancelAutoClose();
}

// Cancelling only marks the source; the delayed callback still runs, sees the mark and does
// nothing. The callback owns a share of the source, so clearing the field here does not take it
// away. With no wait pending this has no effect.
void UIReceiveItem::cancelAutoClose()
{
    if (closeCancellation) {
        closeCancellation->Cancel();
    }
    closeCancellation = nullptr;
}

// Needs a stored result, which it reads without a null check. It also overwrites closeCancellation
// without cancelling it, so callers must call cancelAutoClose first or two waits would run side by
// side.
void UIReceiveItem::refresh()
{
    RebindRows(m_HListS_Items, receiveInfo->Items.size(), true);
    if (receiveInfo->autoCloseMs > 0) {
        auto source = std::make_shared<Platform::Tasks::CancellationTokenSource>();
        closeCancellation = source;
        std::weak_ptr<UIReceiveItem> weak = std::static_pointer_cast<UIReceiveItem>(shared_from_this());
        // The callback checks the source made for this wait, not the field, which may by then
        // belong to a newer result.
        AfterDelay(receiveInfo->autoCloseMs, [weak, source]() {
            auto self = weak.lock();
            // A cancelled close does nothing.
            if (self && !source->IsCancellationRequested()) {
                self->OnAutoClose();
            }
        });
    }
}

void UIReceiveItem::OnAutoClose()
{
    if (receiveInfo && receiveInfo->autoCloseMs > 0) {
        Close();
    }
}

void UIReceiveItem::Btn_CloseEvent()
{
    Close();
}

void UIReceiveItem::Btn_ConfirmEvent()
{
    Close();
}

std::shared_ptr<Platform::UI::LoopListViewItem> UIReceiveItem::OnGetItemByIndex(Platform::UI::LoopListView& list,
                                                                                int index)
{
    // No row for an index outside the current result, or before there is one.
    if (!receiveInfo || index < 0 || index >= static_cast<int>(receiveInfo->Items.size())) {
        return nullptr;
    }
    auto row = list.NewListViewItem(CardTemplate);
    auto card = row && row->gameObject() ? row->gameObject()->GetComponent<Card_Item_3>() : nullptr;
    if (!card) {
        // A row whose object carries no card is still returned, but without data or a click
        // handler.
        return row;
    }
    const auto stack = receiveInfo->Items[static_cast<size_t>(index)];
    card->BindItemStack(stack, true);
    std::weak_ptr<UIReceiveItem> weak = std::static_pointer_cast<UIReceiveItem>(shared_from_this());
    // The handler captures its own stack pointer, so a click opens the item this card was bound to
    // even if receiveInfo has been replaced since.
    ItemForms::Rehook(card->CardButton(), [weak, stack]() {
        if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
            self->onItemClick(stack);
        }
    });
    return row;
}

void UIReceiveItem::onItemClick(const Items::ItemStackPtr& stack)
{
    auto ui = GameEntry::UI();
    if (!ui || !stack || !stack->item()) {
        return;
    }
    auto args = std::make_shared<OpenItemDetailArgs>();
    args->ItemStack = stack;
    args->Mutation = false;
    // The plain open: a detail form already open keeps what it shows.
    UIExtension::OpenUIForm(*ui, DetailFormFor(stack->item()), Object(args));
}

} // namespace HotfixGamePlay::UI
