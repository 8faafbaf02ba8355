// The game's dialog.
#include "HotfixBusiness/UI/UIDialogForm.h"

#include "HotfixFramework.Runtime/UI/UIAnimator.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixBusiness::UI {

using Main::Runtime::DialogParams;
using Main::Runtime::UIButtonSuper;
using Platform::Engine::GameObject;

namespace {
void setText(const std::shared_ptr<Platform::UI::Text>& label, const std::string& text)
{
    if (label) {
        label->SetText(text);
    }
}
void setShown(const std::shared_ptr<UIButtonSuper>& button, bool shown)
{
    if (button) {
        if (auto go = button->gameObject()) {
            go->SetActive(shown);
        }
    }
}
} // namespace

// The order is the index order GetBindComponents reads, so the two must change together: entry 5
// is a button and becomes m_Btn_Sure, entry 6 is a text and becomes m_TxtM_Sure.
std::vector<std::string> UIDialogForm::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, button, text, button, text, button, text, button};
}

// Without the bind tool the members are left as they are; setText, setShown and the hook in OnInit
// therefore all accept null.
void UIDialogForm::GetBindComponents(GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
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
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(9);
}

void UIDialogForm::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
        animator = go->GetComponent<HotfixFramework::Runtime::UIAnimator>();
    }
    // The listeners hold the form weakly, so its own buttons don't keep it alive. They are added
    // here and not in OnOpen, because a pooled instance opens more than once and would run each
    // handler once per opening.
    std::weak_ptr<UIDialogForm> weak = std::static_pointer_cast<UIDialogForm>(shared_from_this());
    auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIDialogForm::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    hook(m_Btn_bg, &UIDialogForm::Btn_bgEvent);
    hook(m_Btn_Cancel, &UIDialogForm::Btn_CancelEvent);
    hook(m_Btn_Sure, &UIDialogForm::Btn_SureEvent);
    hook(m_Btn_Other, &UIDialogForm::Btn_OtherEvent);
    hook(m_Btn_Close, &UIDialogForm::Btn_CloseEvent);
}

void UIDialogForm::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    m_DialogParams = userData.As<DialogParams>();
    // User data that is no DialogParams leaves nothing to show, so the form closes itself;
    // updateView relies on this check when it dereferences the request.
    if (!m_DialogParams) {
        Close();
        return;
    }
    if (auto t = transform()) {
        // A pooled instance may come back from its closing animation's scale.
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    updateView();
}

void UIDialogForm::updateView()
{
    const auto& p = *m_DialogParams;
    setText(m_TxtM_Tilte, p.Title);
    setText(m_TxtM_Content, p.Message);
    setText(m_TxtM_Sure, p.ConfirmText);
    setText(m_TxtM_Cancel, p.CancelText);
    setText(m_TxtM_Other, p.OtherText);
    // Set again for each request, since Btn_SureEvent reads it to decide whether to close.
    m_CloseOnSure = true;
    setShown(m_Btn_Sure, p.ShowsConfirm());
    setShown(m_Btn_Cancel, p.ShowsCancel());
    // As the launcher's dialog: a third button only for a request that has that answer.
    setShown(m_Btn_Other, p.ShowsOther());
    setShown(m_Btn_Close, p.ShowCloseBtn);
    setShown(m_Btn_bg, true);
}

// A request still held here had no action run for it, so OnClickClose is its answer. Pressing the
// confirm button when OnClickConfirm is empty, for example, leaves the request in place and ends
// here.
void UIDialogForm::OnClose(bool isShutdown, const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    // Taken first: the action may open the next dialog, which shows a new request.
    auto unanswered = std::move(m_DialogParams);
    m_DialogParams = nullptr;
    if (unanswered && unanswered->OnClickClose) {
        unanswered->OnClickClose(unanswered->UserData);
    }
}

// Returns before the form is closed: the closing state plays first, and the base class closes
// after kCloseDelayMs, if the form still exists by then.
void UIDialogForm::Close(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete)
{
    if (animator) {
        animator->Play(kCloseState);
    }
    std::weak_ptr<UIDialogForm> weak = std::static_pointer_cast<UIDialogForm>(shared_from_this());
    AfterDelay(kCloseDelayMs, [weak, ignoreFade, fadeTime, fadeComplete]() {
        if (auto self = weak.lock()) {
            // The qualified name reaches the base class; a plain Close would come back to this
            // method and start the delay again without end.
            self->UIFixBaseForm::Close(ignoreFade, fadeTime, fadeComplete);
        }
    });
}

// Runs the action the member pointer selects, at most once per request. Returns false, keeping the
// request for OnClose, when there is no request or that action is empty.
bool UIDialogForm::answer(DialogParams::Action DialogParams::*action)
{
    if (!m_DialogParams || !(m_DialogParams.get()->*action)) {
        return false;
    }
    // Taken out before the action runs, so that OnClose doesn't also report it as unanswered, and
    // so that a new request stored by the action isn't wiped afterwards. The local also keeps the
    // parameters alive during the call.
    auto request = std::move(m_DialogParams);
    m_DialogParams = nullptr;
    (request.get()->*action)(request->UserData);
    return true;
}

void UIDialogForm::Btn_SureEvent()
{
    answer(&DialogParams::OnClickConfirm);
    if (m_CloseOnSure) {
        Close();
    }
}

void UIDialogForm::Btn_CancelEvent()
{
    answer(&DialogParams::OnClickCancel);
    Close();
}

void UIDialogForm::Btn_OtherEvent()
{
    answer(&DialogParams::OnClickOther);
    Close();
}

void UIDialogForm::Btn_bgEvent()
{
    // Once a request is answered m_DialogParams is null, so a background press during the closing
    // delay does nothing.
    if (!m_DialogParams || !m_DialogParams->BgCanCloseView) {
        return;
    }
    answer(&DialogParams::OnClickBackground);
    Close();
}

// Gives no answer itself, which leaves the request for OnClose to pass to OnClickClose.
void UIDialogForm::Btn_CloseEvent()
{
    Close();
}

} // namespace HotfixBusiness::UI
