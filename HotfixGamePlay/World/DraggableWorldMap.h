// DraggableWorldMap: lets the player drag the object it is on (a map with a 2D collider) with the
// pointer. A drag starts on the first pointer move more than kDragDelayMs after the press (that
// move only takes the starting point); every later move shifts the object by the pointer's
// movement in world units, as the camera sees it at its near plane. Release ends the drag.
//
// Time is the engine's real-time clock in milliseconds (headless runs: the fixed frame time), so
// a scripted drag behaves the same in a window and headless; the clock can be replaced.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"
#include "Platform/UI/Events/EventHandlers.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Platform::Engine {
class Camera;
}

namespace HotfixGamePlay::World {

class DraggableWorldMap final : public Platform::Engine::Component,
                                public Platform::UI::IPointerDownHandler,
                                public Platform::UI::IPointerMoveHandler,
                                public Platform::UI::IPointerUpHandler
{
public:
    // Milliseconds a press must last before a move drags.
    static constexpr int64_t kDragDelayMs = 10;
    using Clock = std::function<int64_t()>;

    DraggableWorldMap() = default;
    DraggableWorldMap(const DraggableWorldMap& other) : Component(other), m_Now(other.m_Now) {}

    void OnPointerDown(Platform::UI::PointerEventData& data) override;
    void OnPointerMove(Platform::UI::PointerEventData& data) override;
    void OnPointerUp(Platform::UI::PointerEventData& data) override;
    // A double click does nothing.
    void OnPointerDbClick(Platform::UI::PointerEventData& /*data*/) {}

    bool dragging() const { return m_Dragging; }
    // Milliseconds of the press; 0 before any, -1 after a release.
    int64_t touchStartAt() const { return m_TouchStartAt; }
    Platform::Engine::Vector3 lastPosition() const { return m_LastPosition; }
    // Read by nothing; kept for the content that sets it.
    const Platform::Engine::Bounds& moveBounds() const { return m_MoveBounds; }
    void SetMoveBounds(Platform::Engine::Bounds bounds) { m_MoveBounds = bounds; }
    // Replaces the clock (milliseconds).
    void SetClock(Clock now) { m_Now = std::move(now); }

    void Awake() override;

private:
    Platform::Engine::Camera* camera();
    int64_t now() const;
    Platform::Engine::Vector3 worldPointOf(Platform::Engine::Camera& camera, Platform::Engine::Vector2 screen) const;

    std::weak_ptr<Platform::Core::RefObject> m_MapCamera;
    bool m_Dragging = false;
    int64_t m_TouchStartAt = 0;
    Platform::Engine::Vector3 m_LastPosition;
    Platform::Engine::Bounds m_MoveBounds;
    Clock m_Now;
};

} // namespace HotfixGamePlay::World
