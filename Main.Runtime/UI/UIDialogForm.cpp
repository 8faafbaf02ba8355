// The launcher's dialog.
#include "Main.Runtime/UI/UIDialogForm.h"

#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace Main::Runtime::UI {

using Platform::Engine::GameObject;

namespace {
// A null label is skipped. Labels stay null when the form's object has no bind tool, so OpenView
// can fill what is there without checking each one.
void setText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}
// Switches the button's whole object, so whatever hangs below it in the hierarchy disappears with
// it.
void setShown(const std::shared_ptr<UIButtonSuper>& button, bool shown)
{
    if (button) {
        if (auto go = button->gameObject()) {
            go->SetActive(shown);
        }
    }
}
} // namespace

std::vector<std::string> UIDialogForm::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    // The position in this list is the index GetBindComponents asks for: 0 is the background
    // button, 1 the content, 2 the title, then button and label pairs for cancel (3, 4), sure (5,
    // 6) and other (7, 8). Change both methods together.
    return {button, text, text, button, text, button, text, button, text};
}

void UIDialogForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_bg = tool->GetBindComponent<UIButtonSuper>(0);
    m_TxtM_Content = tool->GetBindComponent<Platform::UI::Text>(1);
    m_TxtM_Tilte = tool->GetBindComponent<Platform::UI::Text>(2);
    m_Btn_Cancel = tool->GetBindComponent<UIButtonSuper>(3);
    m_TxtM_Cancel = tool->GetBindComponent<Platform::UI::Text>(4);
    m_Btn_Sure = tool->GetBindComponent<UIButtonSuper>(5);
    m_TxtM_Sure = tool->GetBindComponent<Platform::UI::Text>(6);
    m_Btn_Other = tool->GetBindComponent<UIButtonSuper>(7);
    m_TxtM_Other = tool->GetBindComponent<Platform::UI::Text>(8);
}

void UIDialogForm::Awake()
{
    OnInit(Platform::Core::Object(shared_from_this()));
}

void UIDialogForm::OnInit(const Platform::Core::Object& userData)
{
    UIBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The listener is stored in a button that this form owns, so a shared pointer in the capture
    // would form a cycle and neither would be freed.
    std::weak_ptr<UIDialogForm> weak = std::static_pointer_cast<UIDialogForm>(shared_from_this());
    auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIDialogForm::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            // The locked pointer also keeps the form in memory until the handler returns, even if
            // the answer drops the last other reference to it.
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    hook(m_Btn_bg, &UIDialogForm::Btn_bgEvent);
    hook(m_Btn_Sure, &UIDialogForm::Btn_SureEvent);
    hook(m_Btn_Cancel, &UIDialogForm::Btn_CancelEvent);
    hook(m_Btn_Other, &UIDialogForm::Btn_OtherEvent);
}

// Fills the dialog but does not activate its object; showing it is left to the caller.
void UIDialogForm::OpenView(const std::shared_ptr<DialogParams>& userData)
{
    if (!userData) {
        m_DialogParams = nullptr;
        CloseView();
        return;
    }
    m_DialogParams = userData;
    setText(m_TxtM_Tilte, userData->Title);
    setText(m_TxtM_Content, userData->Message);
    setText(m_TxtM_Sure, userData->ConfirmText);
    setText(m_TxtM_Cancel, userData->CancelText);
    setText(m_TxtM_Other, userData->OtherText);
    setShown(m_Btn_Sure, userData->ShowsConfirm());
    setShown(m_Btn_Cancel, userData->ShowsCancel());
    // The third answer only when the request has one: a blank button that closes the dialog
    // without an answer would leave the launcher waiting on a dialog that is gone.
    setShown(m_Btn_Other, userData->ShowsOther());
}

// Only hides. m_DialogParams keeps the last request until the next OpenView replaces or clears it.
void UIDialogForm::CloseView()
{
    if (auto go = gameObject()) {
        go->SetActive(false);
    }
}

// The member pointer picks which callback of the request to run, so one body serves all four
// buttons. An empty callback is skipped.
void UIDialogForm::answer(DialogParams::Action DialogParams::*action)
{
    // Held for the call: the answer may show the next request, which replaces m_DialogParams.
    auto request = m_DialogParams;
    // std::shared_ptr has no ->* operator, hence the get().
    if (request && request.get()->*action) {
        (request.get()->*action)(request->UserData);
    }
}

void UIDialogForm::Btn_bgEvent()
{
    if (!m_DialogParams || !m_DialogParams->BgCanCloseView) {
        return;
    }
    // Holding the old request also keeps its address from being reused, so the pointer comparison
    // below cannot mistake a new request for it.
    auto shown = m_DialogParams;
    answer(&DialogParams::OnClickBackground);
    if (m_DialogParams == shown) {
        CloseView();
    }
}

void UIDialogForm::Btn_SureEvent()
{
    // Example: request A is shown and its answer calls OpenView(B). m_DialogParams is then B while
    // shown is A, so the dialog stays open. With no confirm callback the two stay equal and the
    // click simply closes.
    auto shown = m_DialogParams;
    answer(&DialogParams::OnClickConfirm);
    // An answer that showed the next request leaves the dialog open for it.
    if (m_DialogParams == shown) {
        CloseView();
    }
}

void UIDialogForm::Btn_CancelEvent()
{
    auto shown = m_DialogParams;
    answer(&DialogParams::OnClickCancel);
    if (m_DialogParams == shown) {
        CloseView();
    }
}

void UIDialogForm::Btn_OtherEvent()
{
    // Never an answer the request does not have (the button is hidden then).
    if (!m_DialogParams || !m_DialogParams->OnClickOther) {
        return;
    }
    auto shown = m_DialogParams;
    answer(&DialogParams::OnClickOther);
    // If the answer called OpenView with null, the request is already cleared and the dialog
    // hidden, so the pointers differ and nothing is left to do here.
    if (m_DialogParams == shown) {
        CloseView();
    }
}

} // namespace Main::Runtime::UI
