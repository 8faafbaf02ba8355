// PointerEventData: one pointer (the mouse's buttons, or a finger) as the event routing sees it,
// handed to the handlers of a press, release, click, drag or scroll. Positions are screen pixels,
// y up (the canvases' coordinates).
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Geometry.h"

#include <cstdint>
#include <memory>

namespace Platform::UI {

enum class PointerButton
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

struct PointerEventData
{
    // Mouse buttons: -1 left, -2 right, -3 middle; fingers: their id (0 and up).
    int64_t pointerId = -1;
    PointerButton button = PointerButton::Left;
    Platform::Engine::Vector2 position;
    Platform::Engine::Vector2 delta;
    Platform::Engine::Vector2 pressPosition;
    // Wheel notches times the scroll rect's sensitivity is the handler's business.
    Platform::Engine::Vector2 scrollDelta;
    int clickCount = 0;
    double clickTime = 0.0; // unscaled seconds
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    std::weak_ptr<Platform::Engine::GameObject> pointerEnter;
    std::weak_ptr<Platform::Engine::GameObject> pointerPress;
    std::weak_ptr<Platform::Engine::GameObject> rawPointerPress;
    std::weak_ptr<Platform::Engine::GameObject> pointerDrag;
    std::weak_ptr<Platform::Engine::GameObject> pointerClick;
    // The object under the pointer when the event was sent.
    std::weak_ptr<Platform::Engine::GameObject> currentRaycast;
};

} // namespace Platform::UI
