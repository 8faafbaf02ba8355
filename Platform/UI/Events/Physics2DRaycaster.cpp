// Physics2DRaycaster: pointer hits on 2D colliders through a camera, and the list of raycasters.
#include "Platform/UI/Events/Physics2DRaycaster.h"

#include "Platform/Engine/World/Camera.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/UI/UIRuntime.h"

#include <algorithm>

namespace Platform::UI {

namespace {

// Keeps one process-wide list of raycaster pointers and uses it to find the world object under a
// screen point. Enabling a Physics2DRaycaster enters it in the list, and disabling it takes it out
// again. PointerRaycasters::RaycastTop asks the entries by descending sortOrder and stops at the
// first hit. Each Physics2DRaycaster answers through the Camera on its own object and takes that
// camera's depth as its order, so where two cameras overlap the deeper value wins.
std::vector<IPointerRaycaster*>& raycasters()
{
    // Built on the first call, so it exists whenever Add runs. The list does not own its entries:
    // a raycaster must be removed before it is destroyed.
    static std::vector<IPointerRaycaster*> list;
    return list;
}

} // namespace

void PointerRaycasters::Add(IPointerRaycaster* raycaster)
{
    auto& list = raycasters();
    if (raycaster != nullptr && std::find(list.begin(), list.end(), raycaster) == list.end()) {
        list.push_back(raycaster);
    }
}

void PointerRaycasters::Remove(IPointerRaycaster* raycaster)
{
    std::erase(raycasters(), raycaster);
}

const std::vector<IPointerRaycaster*>& PointerRaycasters::All()
{
    return raycasters();
}

std::shared_ptr<Platform::Engine::GameObject> PointerRaycasters::RaycastTop(Platform::Engine::Vector2 screenPoint)
{
    if (raycasters().empty()) {
        return nullptr;
    }
    // A copy: a raycast never changes the list, but the order is taken per call.
    std::vector<IPointerRaycaster*> ordered = raycasters();
    // With orders 0, 5, 0 added as A, B, C, the asking order is B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(), [](const IPointerRaycaster* a, const IPointerRaycaster* b) {
        return a->sortOrder() > b->sortOrder();
    });
    for (IPointerRaycaster* raycaster : ordered) {
        if (auto hit = raycaster->RaycastTop(screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

std::shared_ptr<Platform::Engine::GameObject> Physics2DRaycaster::RaycastTop(Platform::Engine::Vector2 screenPoint)
{
    auto camera = GetComponent<Platform::Engine::Camera>();
    if (!camera || !camera->isActiveAndEnabled()) {
        return nullptr;
    }
    // Only the camera's own part of the screen shows its world.
    const Platform::Engine::Rect pixels = camera->pixelRect();
    if (!pixels.Contains(screenPoint)) {
        return nullptr;
    }
    // A collider without an object is skipped and the next one is tried. Returning null lets
    // PointerRaycasters::RaycastTop go on to the next camera.
    for (const auto& collider : Platform::Physics2D::Physics2D::PointerRaycastAll(*camera, screenPoint, m_EventMask)) {
        if (auto object = collider->gameObject()) {
            return object;
        }
    }
    return nullptr;
}

float Physics2DRaycaster::sortOrder() const
{
    auto camera = GetComponent<Platform::Engine::Camera>();
    return camera ? camera->depth() : 0.0f;
}

void Physics2DRaycaster::OnEnable()
{
    PointerRaycasters::Add(this);
    UIRuntime::Ensure();
}

void Physics2DRaycaster::OnDisable()
{
    PointerRaycasters::Remove(this);
}

} // namespace Platform::UI
