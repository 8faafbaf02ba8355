// PlaceController: loading places, their bounds and their look-up.
#include "HotfixGamePlay/World/PlaceController.h"

#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"
#include "HotfixGamePlay/World/MapBlocker.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Transform.h"

namespace HotfixGamePlay::World {

using Platform::Engine::Bounds;
using Platform::Engine::GameObject;
using Platform::Engine::Vector3;

// Loads and unloads places by id and works out their bounds. LoadPlaceAsync returns the live place
// already known under the id, or creates one, records it in the look-up and calls OnLoaded to
// position and measure it. UnloadPlaceAsync reverses this. The look-up holds weak pointers, so it
// keeps no place alive.
std::map<int64_t, std::weak_ptr<PlaceController>>& PlaceController::lookup()
{
    static std::map<int64_t, std::weak_ptr<PlaceController>> places;
    return places;
}

std::shared_ptr<PlaceController> PlaceController::GetPlaceController(int64_t placeID)
{
    auto it = lookup().find(placeID);
    if (it == lookup().end()) {
        return nullptr;
    }
    auto place = it->second.lock();
    // A destroyed place can still be locked while someone holds a pointer to it, so it must also
    // be alive to count as known.
    return place && Platform::Engine::IsAlive(place) ? place : nullptr;
}

Platform::Tasks::Task<std::shared_ptr<PlaceController>>
PlaceController::LoadPlaceAsync(int64_t placeID, std::shared_ptr<GameObject> parent)
{
    if (auto known = GetPlaceController(placeID)) {
        co_return known;
    }
    auto place = co_await Utils::PrefabLoader<PlaceController, int64_t>::CreateAsync(placeID, parent);
    if (!place) {
        co_return nullptr;
    }
    lookup()[placeID] = place;
    place->OnLoaded(placeID);
    co_return place;
}

Platform::Tasks::Task<void> PlaceController::UnloadPlaceAsync(int64_t placeID)
{
    auto place = GetPlaceController(placeID);
    if (!place) {
        co_return;
    }
    co_await place->DeActivate();
    // Out of the look-up now: the object itself goes at the end of the frame.
    auto it = lookup().find(placeID);
    // The entry is compared first, so that a different place recorded under this id during the
    // wait is not removed.
    if (it != lookup().end() && it->second.lock() == place) {
        lookup().erase(it);
    }
    if (auto object = place->gameObject()) {
        GameObject::Destroy(object);
    }
}

Platform::Tasks::Task<void> PlaceController::Activate()
{
    if (auto object = gameObject()) {
        object->SetActive(true);
    }
    return Platform::Tasks::CompletedTask();
}

Platform::Tasks::Task<void> PlaceController::DeActivate()
{
    if (auto object = gameObject()) {
        object->SetActive(false);
    }
    return Platform::Tasks::CompletedTask();
}

void PlaceController::OnLoaded(int64_t placeID)
{
    m_PlaceID = placeID;
    // The offset must be set before the steps below, since blockers and bounds both work from the
    // place's world position.
    transform()->SetLocalPosition(m_Offset);
    // The place's blockers were enabled where the template put the place, before it had its id
    // and its offset: they claim their cells again from where the place now is.
    for (const auto& blocker : gameObject()->GetComponentsInChildren<MapBlocker>()) {
        if (blocker->isActiveAndEnabled()) {
            // Disabling first frees the cells of the old box, whose corner is still stored;
            // enabling then overwrites that corner with the new one.
            blocker->disable();
            blocker->enable();
        }
    }
    updateBounds();
}

void PlaceController::Awake()
{
    gatherTilemaps();
}

void PlaceController::OnDestroy()
{
    auto it = lookup().find(m_PlaceID);
    if (it != lookup().end()) {
        auto held = it->second.lock();
        // Removes an expired entry or this place's own, but leaves another live place that has the
        // same id.
        if (!held || held.get() == this) {
            lookup().erase(it);
        }
    }
}

void PlaceController::gatherTilemaps()
{
    m_Tilemaps = gameObject()->GetComponentsInChildren<Platform::Engine::Tilemap>(true);
}

void PlaceController::updateBounds()
{
    const Vector3 centre = transform()->position();
    // The first box replaces the old bounds, which would otherwise never shrink. With no live
    // tilemap the bounds stay as they were.
    bool first = true;
    for (const auto& map : m_Tilemaps) {
        if (!Platform::Engine::IsAlive(map)) {
            continue;
        }
        const Vector3 cell = map->CellToWorld({1, 1, 0}) - map->CellToWorld({0, 0, 0});
        const auto cells = map->cellBounds().size;
        // Every box is centred on the place, so the union takes the largest width and height: 10
        // by 3 and 4 by 4 give 10 by 4.
        const Bounds box(centre, {cell.x * static_cast<float>(cells.x), cell.y * static_cast<float>(cells.y), 0.0f});
        if (first) {
            m_Bounds = box;
            first = false;
        } else {
            m_Bounds.Encapsulate(box);
        }
    }
}

void PlaceController::UpdateBoundsFormEditor()
{
    // Gathers again so that tilemaps added since Awake are measured too.
    gatherTilemaps();
    updateBounds();
}

} // namespace HotfixGamePlay::World
