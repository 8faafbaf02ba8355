// Button: raises onClick when a press is released inside it (see EventSystem), while it is
// interactable. Derived buttons override OnPointerClick to raise their events otherwise.
#pragma once

#include "Platform/UI/Controls/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform::UI {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler
{
public:
    Button() = default;
    Button(const Button&) = default;

    UIEvent<>& onClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

private:
    UIEvent<> m_OnClick;
};

} // namespace Platform::UI
