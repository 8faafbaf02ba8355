// Button clicks.
#include "Platform/UI/Controls/Button.h"

namespace Platform::UI {

void Button::OnPointerClick(PointerEventData& data)
{
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    m_OnClick.Invoke();
}

void Button::OnSubmit(BaseEventData&)
{
    // Submit has no pointer button to test; the remaining conditions are those of a click.
    if (isActiveAndEnabled() && IsInteractable()) {
        m_OnClick.Invoke();
    }
}

} // namespace Platform::UI
