// The text-input form.
#include "HotfixGamePlay/UI/UITextInput.h"

#include "HotfixGamePlay/UI/ModalFormBinding.h"
#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Text/Text.h"

namespace HotfixGamePlay::UI {

using Platform::Core::Object;

// The order has to match the member list in GetBindComponents: close button, title, description,
// input field, confirm button.
std::vector<std::string> UITextInput::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    const std::string text = "Platform.UI.Text";
    return {button, text, text, "Platform.UI.InputField", button};
}

void UITextInput::GetBindComponents(Platform::Engine::GameObject& go)
{
    BindWidgetsByIndex(go, m_Btn_Close, m_TxtM_Title, m_TxtM_Description, m_Input_Text, m_Btn_Confirm);
}

void UITextInput::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    ModalForm::Start(*this);
}

void UITextInput::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    auto request = ModalForm::TakeOrClose<OpenInputTextParam>(*this, userData, ModalForm::Refusal::AtOnce);
    if (!request) {
        // A refused opening wipes the earlier request, so its texts and above all its onConfirm
        // handler cannot be used by a later confirm.
        param = OpenInputTextParam();
        return;
    }
    // A copy: the caller's record may change or go after the opening.
    param.title = request->title;
    // The request is copied field by field, so a field added to OpenInputTextParam needs a line
    // here too; otherwise it keeps the value it had before this opening.
    param.label = request->label;
    param.placeholder = request->placeholder;
    param.maxLength = request->maxLength;
    param.onConfirm = request->onConfirm;
    refresh();
}

void UITextInput::refresh()
{
    ItemForms::SetText(m_TxtM_Title, param.title);
    ItemForms::SetText(m_TxtM_Description, param.label);
    // Title and label are already set at this point, so a form without a bound field still shows
    // them.
    if (!m_Input_Text) {
        return;
    }
    // The text typed at an earlier opening stays (cut to the new limit).
    m_Input_Text->SetCharacterLimit(param.maxLength);
    // The placeholder is not necessarily a Text; one of another kind, or none, is left as it is.
    if (auto hint = std::dynamic_pointer_cast<Platform::UI::Text>(m_Input_Text->placeholder())) {
        hint->SetText(param.placeholder);
    }
}

void UITextInput::Btn_CloseEvent()
{
    Close();
}

void UITextInput::Btn_ConfirmEvent()
{
    // Held: the handler may open or close forms, this one included.
    const auto onConfirm = param.onConfirm;
    // Taken before the handler runs, so the answer is what stood in the field at the click.
    // Without a bound field the answer is an empty string.
    const std::string text = m_Input_Text ? m_Input_Text->text() : std::string();
    ModalForm::AnswerAndClose(*this, onConfirm, text);
}

} // namespace HotfixGamePlay::UI
