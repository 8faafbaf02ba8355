// Selectable: interactable state and colour transitions.
#include "Platform/UI/Controls/Selectable.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ObjectPath.h"

namespace Platform::UI {

using namespace Platform::Engine;

// Combines the interactable flag, the pointer flags and m_Selected into one state and fades the
// target graphic to that state's colour. Handlers update their flag first and then call
// evaluateAndTransition, which works the state out again, so the state itself is never stored.
// Switching interactability off also drops a press in progress.
void Selectable::SetInteractable(bool value)
{
    if (value != m_Interactable) {
        m_Interactable = value;
        if (!value) {
            m_PointerDown = false;
        }
        evaluateAndTransition();
    }
}

bool Selectable::IsInteractable() const
{
    if (!m_Interactable) {
        return false;
    }
    // Only a group that is not interactable can say no: with none alive there is nothing to look for.
    if (CanvasGroup::NonInteractableCount() == 0) {
        return true;
    }
    // Climbs from this object towards the root. Disabled groups are passed over, and a group that
    // ignores its parents ends the climb only after its own flag has been tested.
    for (GameObject* node = gameObjectPtr(); node != nullptr;) {
        if (auto group = node->GetComponent<CanvasGroup>(); group && group->enabled()) {
            if (!group->interactable()) {
                return false;
            }
            if (group->ignoreParentGroups()) {
                break;
            }
        }
        auto parent = node->parent();
        node = parent.get();
    }
    return true;
}

// The order of the tests is the precedence: a selected control under the mouse shows Selected, not
// Highlighted. Leaving with the button held keeps Pressed, because OnPointerExit does not clear
// m_PointerDown.
Selectable::SelectionState Selectable::currentSelectionState() const
{
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_PointerDown) {
        return SelectionState::Pressed;
    }
    if (m_Selected) {
        return SelectionState::Selected;
    }
    if (m_PointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::Awake()
{
    // A copy of a control still points at the original's graphic: look it up again in this tree.
    if (!m_TargetGraphicPath.empty()) {
        m_TargetGraphic = ResolveComponentPath<Graphic>(*gameObjectPtr(), m_TargetGraphicPath);
    } else if (!m_TargetGraphic || m_TargetGraphic->gameObject().get() != gameObjectPtr()) {
        // Without a path, a graphic set on another object gives way to this object's own Graphic,
        // and is kept when there is none.
        if (auto own = GetComponent<Graphic>()) {
            m_TargetGraphic = own;
        }
    }
}

void Selectable::OnEnable()
{
    evaluateAndTransition(true);
}

void Selectable::OnDisable()
{
    // Cleared so that the control does not come back pressed or highlighted when it is enabled
    // again. m_Selected is left as it is.
    m_PointerDown = false;
    m_PointerInside = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::evaluateAndTransition(bool instant)
{
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    if (!m_TargetGraphic) {
        return;
    }
    Color c;
    switch (state) {
    case SelectionState::Normal:
        c = m_Colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = m_Colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = m_Colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = m_Colors.disabledColor;
        break;
    }
    // The multiplier scales alpha as well: at 2, the default disabled colour goes from alpha 0.5
    // to 1.0.
    c = Color{c.r * m_Colors.colorMultiplier, c.g * m_Colors.colorMultiplier, c.b * m_Colors.colorMultiplier,
              c.a * m_Colors.colorMultiplier};
    m_TargetGraphic->CrossFadeColor(c, instant ? 0.0f : m_Colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData& data)
{
    if (!IsInteractable() || data.button != PointerButton::Left) {
        return;
    }
    m_PointerDown = true;
    evaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& data)
{
    // Unlike OnPointerDown, this does not ask IsInteractable, so a press is released even if a
    // canvas group turned the control off meanwhile.
    if (data.button != PointerButton::Left) {
        return;
    }
    m_PointerDown = false;
    evaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    m_PointerInside = true;
    evaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_PointerInside = false;
    evaluateAndTransition();
}

} // namespace Platform::UI
