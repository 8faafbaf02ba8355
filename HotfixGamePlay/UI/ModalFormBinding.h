// The wiring the modal game forms share (received items, text input, the character selectors, the
// forge, the amount chooser, the dialogue): widgets bound from the form's own object when it
// starts, its close and confirm buttons calling its Btn_CloseEvent and Btn_ConfirmEvent, an opening
// that takes its arguments or closes the form, a confirm that hands the answer on and closes, and
// the slot rows of the selector and the forge.
#pragma once

#include "HotfixGamePlay/UI/UIFormWiring.h"
#include "HotfixGamePlay/UI/UIItemFormHelpers.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Platform/Core/Object.h"

#include <memory>

namespace Platform::Engine {
class GameObject;
}

namespace HotfixGamePlay::UI::ModalForm {

// The form's start, from its OnInit after the base's: its widgets bound from its object, and
// m_Btn_Close calling Btn_CloseEvent and m_Btn_Confirm (where the form has one) Btn_ConfirmEvent
// while the form lives. The form's weak reference, for its other hooks.
template <typename Form> std::weak_ptr<Form> Start(Form& form)
{
    if (auto go = form.gameObject()) {
        form.GetBindComponents(*go);
    }
    const std::weak_ptr<Form> weak = std::static_pointer_cast<Form>(form.shared_from_this());
    HookFormButton(form.m_Btn_Close, weak, &Form::Btn_CloseEvent);
    if constexpr (requires { form.m_Btn_Confirm; }) {
        HookFormButton(form.m_Btn_Confirm, weak, &Form::Btn_ConfirmEvent);
    }
    return weak;
}

// How a form closes on an opening it refuses.
enum class Refusal
{
    // With the form's fade.
    Fade,
    // At once: a fading close asked for during the opening itself does not complete.
    AtOnce,
};

// The opening's arguments as `Args`; anything else is null, and the form closes.
template <typename Args>
std::shared_ptr<Args> TakeOrClose(Main::Runtime::UIBaseForm& form, const Platform::Core::Object& userData,
                                  Refusal refusal)
{
    auto args = userData.As<Args>();
    if (!args) {
        if (refusal == Refusal::Fade) {
            form.Close();
        } else {
            ItemForms::CloseRefused(form);
        }
    }
    return args;
}

// A confirm: `answer` (when set) gets `value`, then the form closes. The caller holds what the
// answer belongs to: the answer may open or close forms, this one included.
template <typename Answer, typename Value>
void AnswerAndClose(Main::Runtime::UIBaseForm& form, const Answer& answer, const Value& value)
{
    if (answer) {
        answer(value);
    }
    form.Close();
}

// A slot row's cell sized `width` by `height` (canvas units) about its anchors; nothing for a cell
// without a rectangle.
void SizeSlot(Platform::Engine::GameObject& cell, float width, float height);

} // namespace HotfixGamePlay::UI::ModalForm
