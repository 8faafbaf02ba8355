// Selectable: the base of the controls a pointer works (button, toggle, slider, input field,
// drop-down): the interactable flag (also off when a canvas group above says so), and the colour
// of its target graphic for each state (normal, highlighted under the mouse, pressed, selected,
// disabled), cross-faded over the block's fade duration.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/Events/EventHandlers.h"
#include "Platform/UI/Graphic.h"

#include <memory>
#include <string>

namespace Platform::UI {

struct ColorBlock
{
    Platform::Engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Platform::Engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Platform::Engine::Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Platform::Engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f; // seconds, unscaled
};

class Selectable : public Platform::Engine::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler
{
public:
    enum class SelectionState
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled,
    };

    Selectable() = default;
    Selectable(const Selectable&) = default;

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value);
    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;

    const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors) { m_Colors = colors; }
    // The graphic tinted by the states (none: no tint).
    const std::shared_ptr<Graphic>& targetGraphic() const { return m_TargetGraphic; }
    void SetTargetGraphic(std::shared_ptr<Graphic> graphic) { m_TargetGraphic = std::move(graphic); }
    // Where the target graphic is, from this object (templates); resolved when the control wakes
    // up. Empty: the graphic on this object.
    void SetTargetGraphicPath(std::string path) { m_TargetGraphicPath = std::move(path); }

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return m_PointerDown; }
    bool isPointerInside() const { return m_PointerInside; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    // Shows the state on the target graphic; `instant` skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void evaluateAndTransition(bool instant = false);
    bool m_Selected = false;

private:
    bool m_Interactable = true;
    ColorBlock m_Colors;
    std::shared_ptr<Graphic> m_TargetGraphic;
    std::string m_TargetGraphicPath;
    bool m_PointerDown = false;
    bool m_PointerInside = false;
};

} // namespace Platform::UI
