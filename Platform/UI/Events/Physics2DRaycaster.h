// Physics2DRaycaster: put on a camera's object, it lets the pointer reach the world objects that
// camera shows: where no UI graphic is hit, the collider under the pointer (nearest the camera
// first, see Physics2D::PointerRaycastAll) is the object the press, move and release go to, and
// the handlers are found from it up through its parents. Enabling one starts the UI's event
// routing even when no canvas exists.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/UI/Events/PointerRaycaster.h"

#include <cstdint>

namespace Platform::UI {

class Physics2DRaycaster final : public Platform::Engine::Component, public IPointerRaycaster
{
public:
    Physics2DRaycaster() = default;
    Physics2DRaycaster(const Physics2DRaycaster&) = default;

    // The layers whose colliders take pointer hits.
    uint32_t eventMask() const { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }

    std::shared_ptr<Platform::Engine::GameObject> RaycastTop(Platform::Engine::Vector2 screenPoint) override;
    // The camera's depth (0 without a camera).
    float sortOrder() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    uint32_t m_EventMask = Platform::Physics2D::LayerMask::kDefaultRaycastLayers;
};

} // namespace Platform::UI
