// The world map's two-finger zoom and drag state.
#include "HotfixGamePlay/UI/UIMapFingerScale.h"

#include "Platform/Engine/Input/Input.h"
#include "Platform/UI/Controls/ScrollRect.h"

#include <cmath>

namespace HotfixGamePlay::UI {

using Platform::Engine::Input;

// Turns the spread of two fingers into a zoom amount for each frame and relays drags to the scroll
// view. Update leaves its result in scale, which UIMapPanel reads in LateUpdate together with
// _isDragging.
void UIMapFingerScale::Awake()
{
    scrollRect = GetComponent<Platform::UI::ScrollRect>();
}

void UIMapFingerScale::Update()
{
    // Lifting a finger or adding a third ends the gesture, and the next pair is measured from a
    // new start.
    if (Input::touchCount() != 2) {
        readyToScale = false;
        scale = 0.0f;
        return;
    }
    const auto first = Input::GetTouch(0).position;
    const auto second = Input::GetTouch(1).position;
    if (!readyToScale) {
        touch1 = first;
        touch2 = second;
        readyToScale = true;
        return;
    }
    const float start = std::hypot(touch2.x - touch1.x, touch2.y - touch1.y);
    // The start positions stay fixed: a spread grown from 100 to 150 at speed 0.05 gives 0.025 on
    // every frame it is held.
    const float now = std::hypot(second.x - first.x, second.y - first.y);
    // Two fingers put down on one point give no spread to compare with.
    scale = start > 0.0f ? (now / start - 1.0f) * scaleSpeed : 0.0f;
}

void UIMapFingerScale::OnInitializePotentialDrag(Platform::UI::PointerEventData& data)
{
    if (scrollRect) {
        scrollRect->OnInitializePotentialDrag(data);
    }
}

void UIMapFingerScale::OnBeginDrag(Platform::UI::PointerEventData& data)
{
    _isDragging = true;
    if (scrollRect) {
        scrollRect->OnBeginDrag(data);
    }
}

void UIMapFingerScale::OnDrag(Platform::UI::PointerEventData& data)
{
    if (scrollRect) {
        scrollRect->OnDrag(data);
    }
}

void UIMapFingerScale::OnEndDrag(Platform::UI::PointerEventData& data)
{
    _isDragging = false;
    if (scrollRect) {
        scrollRect->OnEndDrag(data);
    }
}

} // namespace HotfixGamePlay::UI
