// The world map's two-finger zoom and drag state, on the object of the map's scroll view. It must
// come before the scroll view among the object's components: the pointer routing hands a drag to
// the first handler on an object, so it takes the drag events, notes that the map is being
// dragged and passes each one on to the scroll view.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/UI/Events/EventHandlers.h"

#include <memory>

namespace Platform::UI {
class ScrollRect;
}

namespace HotfixGamePlay::UI {

class UIMapFingerScale : public Platform::Engine::Component,
                         public Platform::UI::IInitializePotentialDragHandler,
                         public Platform::UI::IBeginDragHandler,
                         public Platform::UI::IDragHandler,
                         public Platform::UI::IEndDragHandler
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapFingerScale";

    UIMapFingerScale() = default;
    // A copy finds its own scroll view and starts with no touches.
    UIMapFingerScale(const UIMapFingerScale& other) : Component(other), scaleSpeed(other.scaleSpeed) {}

    std::shared_ptr<Platform::UI::ScrollRect> scrollRect;
    // Zoom per unit of spread (from the object template).
    float scaleSpeed = 0.05f;
    // The touch positions when the two fingers came down (screen pixels).
    Platform::Engine::Vector3 touch1;
    Platform::Engine::Vector3 touch2;
    // The zoom this frame asks for; 0 for none.
    float scale = 0.0f;
    bool readyToScale = false;
    bool _isDragging = false;

    void Awake() override;
    // Reads the touches: with other than two, no zoom; with two, the first frame remembers them
    // and each later frame asks for (spread / spread at the start - 1) x scaleSpeed.
    void Update() override;

    void OnInitializePotentialDrag(Platform::UI::PointerEventData& data) override;
    void OnBeginDrag(Platform::UI::PointerEventData& data) override;
    void OnDrag(Platform::UI::PointerEventData& data) override;
    void OnEndDrag(Platform::UI::PointerEventData& data) override;
};

} // namespace HotfixGamePlay::UI
