// ScrollRect: moves its content inside its viewport by dragging and by the mouse wheel, kept
// inside the viewport (the content's edge never comes inside the viewport's while the content is
// larger; a smaller content stays at its top or left). Units: canvas units; normalized positions
// run 0..1 (vertical: 1 at the top, horizontal: 0 at the left). A scroll, drag or position that is
// not a finite number (NaN, infinity) is refused with a warning: the content stays in place.
#pragma once

#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Events/EventHandlers.h"
#include "Platform/UI/UIEvent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Platform::UI {

class ScrollRect : public Platform::Engine::Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    const std::shared_ptr<Platform::Engine::RectTransform>& content() const { return m_Content; }
    void SetContent(std::shared_ptr<Platform::Engine::RectTransform> content)
    {
        m_Content = std::move(content);
        m_LastCheck.reset();
    }
    // None: this object's own rectangle.
    const std::shared_ptr<Platform::Engine::RectTransform>& viewport() const { return m_Viewport; }
    void SetViewport(std::shared_ptr<Platform::Engine::RectTransform> viewport)
    {
        m_Viewport = std::move(viewport);
        m_LastCheck.reset();
    }
    // Template paths from this object, resolved when it wakes up.
    void SetContentPath(std::string path) { m_ContentPath = std::move(path); }
    void SetViewportPath(std::string path) { m_ViewportPath = std::move(path); }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value)
    {
        m_Horizontal = value;
        m_LastCheck.reset();
    }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value)
    {
        m_Vertical = value;
        m_LastCheck.reset();
    }
    // Canvas units per wheel notch.
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float value) { m_ScrollSensitivity = value; }

    Platform::Engine::Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Platform::Engine::Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    // Moves the content by `delta` canvas units (y up), then keeps it inside.
    void ScrollBy(Platform::Engine::Vector2 delta);
    void StopMovement() {}

    // Raised with the normalized position whenever the content moves.
    UIEvent<Platform::Engine::Vector2>& onValueChanged() { return m_OnValueChanged; }

    // The viewport's and the content's rectangles in canvas coordinates.
    Platform::Engine::Rect viewRect() const;
    Platform::Engine::Rect contentRect() const;

    void Awake() override;
    // Brings content that changed size back inside and reports a move; skipped while the content
    // and the viewport (with their parents) are as the last check left them.
    void LateUpdate() override;
    // Checks made by LateUpdate (the skipped ones not counted).
    uint64_t lateChecks() const { return m_LateChecks; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    // Logs and answers true when `value` is not finite.
    bool refuse(const char* what, Platform::Engine::Vector2 value) const;
    // Moves the content's anchored position by a canvas-space offset.
    void moveContent(Platform::Engine::Vector2 worldDelta);
    // The offset that brings the content back inside.
    Platform::Engine::Vector2 clampOffset() const;
    void clamp();
    void notifyIfMoved();

    std::shared_ptr<Platform::Engine::RectTransform> m_Content;
    std::shared_ptr<Platform::Engine::RectTransform> m_Viewport;
    std::string m_ContentPath;
    std::string m_ViewportPath;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    float m_ScrollSensitivity = 40.0f;
    bool m_Dragging = false;
    Platform::Engine::Vector2 m_LastNotified{-1.0f, -1.0f};
    UIEvent<Platform::Engine::Vector2> m_OnValueChanged;
    // The tree's and the rectangles' versions at the end of the last check.
    struct CheckKey
    {
        uint64_t Hierarchy = 0;
        uint64_t Shapes = 0;
        bool operator==(const CheckKey&) const = default;
    };
    CheckKey checkKey() const;
    std::optional<CheckKey> m_LastCheck;
    // The transforms' layout version when the key was last looked at.
    uint64_t m_LastCheckedLayout = 0;
    uint64_t m_LateChecks = 0;
};

} // namespace Platform::UI
