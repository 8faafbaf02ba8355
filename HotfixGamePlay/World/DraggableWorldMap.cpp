// DraggableWorldMap: dragging a map with the pointer.
#include "HotfixGamePlay/World/DraggableWorldMap.h"

#include "Platform/Engine/Time.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"

#include <cmath>

namespace HotfixGamePlay::World {

using Platform::Engine::Camera;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// Moves the map by the difference between successive pointer positions in world space. A press
// stores its time, moves read that time to decide when dragging begins, and a release clears both.
// The camera is looked up here and again on demand, and is held weakly so the map does not keep it
// alive.
void DraggableWorldMap::Awake()
{
    if (Camera* main = Camera::main()) {
        m_MapCamera = main->weak_from_this();
    }
}

Camera* DraggableWorldMap::camera()
{
    auto held = std::static_pointer_cast<Camera>(m_MapCamera.lock());
    // A camera can still be referenced after the engine has destroyed it, so a successful lock is
    // not enough.
    if (held && Platform::Engine::IsAlive(held)) {
        return held.get();
    }
    // A main camera that came after the map.
    Camera* main = Camera::main();
    if (main != nullptr) {
        m_MapCamera = main->weak_from_this();
    }
    return main;
}

int64_t DraggableWorldMap::now() const
{
    if (m_Now) {
        return m_Now();
    }
    return static_cast<int64_t>(std::llround(Platform::Engine::Time::realtimeSinceStartup() * 1000.0));
}

Vector3 DraggableWorldMap::worldPointOf(Camera& camera, Vector2 screen) const
{
    return camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane()});
}

void DraggableWorldMap::OnPointerDown(Platform::UI::PointerEventData& /*data*/)
{
    m_TouchStartAt = now();
}

void DraggableWorldMap::OnPointerMove(Platform::UI::PointerEventData& data)
{
    Camera* view = camera();
    if (view == nullptr) {
        return;
    }
    if (!m_Dragging) {
        // With a press at 1000, a move at 1010 is still ignored (10 <= 10) and one at 1011 starts
        // the drag. The first test drops moves with no press, where the time is 0 or -1.
        if (m_TouchStartAt <= 0 || now() - m_TouchStartAt <= kDragDelayMs) {
            return;
        }
        m_Dragging = true;
        m_LastPosition = worldPointOf(*view, data.position);
        return;
    }
    const Vector3 point = worldPointOf(*view, data.position);
    const auto t = transform();
    // Only the difference is added, so the map keeps its offset from the pointer and does not jump
    // to it.
    t->SetPosition(t->position() + (point - m_LastPosition));
    m_LastPosition = point;
}

void DraggableWorldMap::OnPointerUp(Platform::UI::PointerEventData& /*data*/)
{
    // ("on pointer up": a debug line the game keeps silent.)
    m_TouchStartAt = -1;
    m_Dragging = false;
}

} // namespace HotfixGamePlay::World
