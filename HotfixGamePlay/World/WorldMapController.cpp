// WorldMapController: loading maps, the view, the places, the world's bounds and blocked cells.
#include "HotfixGamePlay/World/WorldMapController.h"

#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"
#include "HotfixGamePlay/World/Character/WorldSceneBridge.h"
#include "HotfixGamePlay/World/MapEdgeFog.h"
#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/WorldCameraController.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Tasks/WhenAll.h"

#include <fmt/format.h>

namespace HotfixGamePlay::World {

using Platform::Engine::Bounds;
using Platform::Engine::Camera;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::Engine::Vector3Int;

// Copies the template's values only. Object references, bounds, places and blocked cells start
// empty and belong to each map's own scene objects. The scene bridge must not be shared either:
// OnDestroy recognises its own bridge by pointer, so a copy holding the same one would clear the
// slot for both.
WorldMapController::WorldMapController(const WorldMapController& other)
    : Component(other), m_MapID(other.m_MapID), m_Zoom(other.m_Zoom), m_PlaceRootPath(other.m_PlaceRootPath),
      m_WallPath(other.m_WallPath)
{
}

// Weak pointers, so the look-up keeps no map alive and an entry may outlast its map: lock it and
// check the result before use. The static is built on the first call.
std::map<int64_t, std::weak_ptr<WorldMapController>>& WorldMapController::lookup()
{
    static std::map<int64_t, std::weak_ptr<WorldMapController>> maps;
    return maps;
}

std::shared_ptr<WorldMapController> WorldMapController::GetWorldMapController(int64_t mapID)
{
    auto it = lookup().find(mapID);
    if (it == lookup().end()) {
        return nullptr;
    }
    auto map = it->second.lock();
    // A successful lock is not enough, since another holder can keep the memory of a component
    // that is already destroyed. A stale entry reads as null here and stays until a load, an
    // unload or OnDestroy replaces or removes it.
    return map && Platform::Engine::IsAlive(map) ? map : nullptr;
}

void WorldMapController::UnloadMap(int64_t mapID)
{
    auto it = lookup().find(mapID);
    if (it == lookup().end()) {
        return;
    }
    // Lock before erasing, as the iterator is gone afterwards. With the entry removed before
    // Destroy, the id is free at once, and a map loaded under it meanwhile survives the old map's
    // OnDestroy, which compares pointers.
    auto map = it->second.lock();
    lookup().erase(it);
    if (map) {
        if (auto object = map->gameObject()) {
            GameObject::Destroy(object);
        }
    }
}

Platform::Tasks::Task<std::shared_ptr<WorldMapController>> WorldMapController::LoadMapAsync(int64_t mapID)
{
    if (auto known = GetWorldMapController(mapID)) {
        co_return known;
    }
    auto root = GameObject::Find(kWorldRootName);
    if (root) {
        // A map found here stays out of the look-up, so GetWorldMapController still gives null for
        // it and the next load of this id searches the children again.
        for (const auto& map : root->GetComponentsInChildren<WorldMapController>()) {
            if (map->mapID() == mapID) {
                co_return map;
            }
        }
    }
    auto map = co_await Utils::PrefabLoader<WorldMapController, int64_t>::CreateAsync(mapID, root);
    if (!map) {
        Platform::Core::Log::Warning(fmt::format("Load Map {0} Failed, Resource Not Found.", mapID));
        co_return nullptr;
    }
    // Under the id the template gives, which is the one asked for in shipped content.
    lookup()[map->mapID()] = map;
    co_return map;
}

std::shared_ptr<GameObject> WorldMapController::pathObject(const std::string& path) const
{
    auto self = gameObject();
    if (!self) {
        return nullptr;
    }
    return path.empty() ? self : self->FindChild(path);
}

// The order matters: Ground() searches below m_PlaceRoot, so the root is resolved first, and the
// cached grid is dropped before that so the search runs anew. The view box taken here also gives
// InitMapWithPosition the size it reuses.
void WorldMapController::Awake()
{
    m_WorldCamera = Camera::main() != nullptr
                        ? std::static_pointer_cast<Platform::Engine::Component>(Camera::main()->weak_from_this().lock())
                        : nullptr;
    m_PlaceRoot = pathObject(m_PlaceRootPath);
    m_Ground.reset();
    Ground();
    if (auto wallObject = pathObject(m_WallPath)) {
        m_Wall = wallObject->GetComponent<Platform::Physics2D::EdgeCollider2D>();
        m_EdgeFog = wallObject->GetComponent<MapEdgeFog>();
    }
    updateVisibleBounds();
    // While this map stands, the game's character commands act on its scene.
    m_SceneActions = std::make_shared<WorldSceneBridge>();
    SetWorldSceneActions(m_SceneActions);
}

void WorldMapController::Update()
{
    // InitMapWithPosition holds this flag while it waits for the places. An update in between
    // would replace the box it centred on the new position with the camera's current view.
    if (m_MapUpdating) {
        return;
    }
    m_MapUpdating = true;
    updateVisibleBounds();
    m_MapUpdating = false;
}

void WorldMapController::OnDestroy()
{
    auto it = lookup().find(m_MapID);
    if (it != lookup().end()) {
        auto held = it->second.lock();
        // The entry may already belong to a newer map with the same id; only an expired entry or
        // this map's own is erased.
        if (!held || held.get() == this) {
            lookup().erase(it);
        }
    }
    // Another map still standing keeps answering the commands.
    if (GetWorldSceneActions() == m_SceneActions) {
        SetWorldSceneActions(nullptr);
        // The look-up is ordered by id, so the lowest remaining one takes over: with maps 1, 3 and
        // 5, destroying 3 installs the bridge of 1. With no other map in the look-up the slot
        // stays null.
        for (const auto& [id, map] : lookup()) {
            if (auto other = map.lock(); other && other.get() != this && other->m_SceneActions) {
                SetWorldSceneActions(other->m_SceneActions);
                break;
            }
        }
    }
    m_SceneActions.reset();
}

Camera* WorldMapController::worldCamera() const
{
    // The member is typed as Component, but only cameras are ever stored in it, which is what
    // makes the static cast valid. The raw pointer returned owns nothing, so fetch it again
    // instead of keeping it.
    auto camera = std::static_pointer_cast<Camera>(m_WorldCamera.lock());
    return camera && Platform::Engine::IsAlive(camera) ? camera.get() : nullptr;
}

// Returns the cached grid while it is alive and otherwise searches the place root again. A failed
// search leaves the cache empty, so the next call retries.
std::shared_ptr<Platform::Engine::Grid> WorldMapController::Ground() const
{
    auto ground = m_Ground.lock();
    if (ground && Platform::Engine::IsAlive(ground)) {
        return ground;
    }
    auto root = m_PlaceRoot.lock();
    if (!root) {
        return nullptr;
    }
    ground = root->GetComponentInChildren<Platform::Engine::Grid>(true);
    m_Ground = ground;
    return ground;
}

void WorldMapController::updateVisibleBounds()
{
    Camera* camera = worldCamera();
    if (camera == nullptr) {
        // A camera tagged as the main one may come after the map.
        if (Camera* main = Camera::main()) {
            m_WorldCamera = std::static_pointer_cast<Platform::Engine::Component>(main->weak_from_this().lock());
            camera = main;
        }
    }
    // Without a camera the last view box stays in force.
    if (camera == nullptr) {
        return;
    }
    // The opposite corners give the size and the middle gives the centre: corners at (-8, -4.5)
    // and (8, 4.5) make a box 16 x 9. Depth is set to zero because the world is flat.
    const Vector3 p0 = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const Vector3 p1 = camera->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
    const Vector3 c = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f});
    m_VisibleBounds = Bounds({c.x, c.y, 0.0f}, {p1.x - p0.x, p1.y - p0.y, 0.0f});
    const Vector3 size = m_WorldBounds.size;
    // Compares the squared length, so 1e-10 stands for a world smaller than 0.00001 units. That is
    // the case before a place is active, and the fog then has no border to follow.
    if (size.x * size.x + size.y * size.y + size.z * size.z < 1e-10f) {
        return;
    }
    if (auto fog = edgeFog()) {
        fog->UpdateFogBounds(m_VisibleBounds, m_WorldBounds);
    }
}

void WorldMapController::updateWorldBounds()
{
    bool first = true;
    m_WorldBounds = Bounds();
    for (const auto& place : m_ActivePlaces) {
        if (!place) {
            continue;
        }
        // The first place replaces the empty box instead of growing it, which would pull the
        // origin into the world: places spanning x 10 to 20 and 20 to 35 must give 10 to 35, not 0
        // to 35.
        if (first) {
            m_WorldBounds = place->bounds();
            first = false;
        } else {
            m_WorldBounds.Encapsulate(place->bounds());
        }
    }
    const Vector3 lo = m_WorldBounds.min();
    const Vector3 hi = m_WorldBounds.max();
    const Vector3 size = m_WorldBounds.size;
    if (auto edge = wall()) {
        // A closed loop; around an empty world every point is (0, 0) and the wall holds nothing.
        edge->SetPoints({Vector2{lo.x, lo.y}, Vector2{lo.x + size.x, lo.y}, Vector2{hi.x, hi.y},
                         Vector2{hi.x - size.x, hi.y}, Vector2{lo.x, lo.y}});
    }
    // With a world of 40 x 20 and a view of 16 x 9 the camera may range over 24 x 11; a world only
    // 10 wide gives -6. The view size is the one last stored, so it has to be taken before this
    // runs.
    if (WorldCameraController* cameraController = WorldCameraController::Instance()) {
        // The camera's position may range over the world less the view: negative where the world
        // is smaller than the view.
        cameraController->UpdateWorldBound(m_WorldBounds.center, m_WorldBounds.size - m_VisibleBounds.size);
    }
}

Platform::Tasks::Task<void> WorldMapController::updateWorldPlaces()
{
    auto self = std::static_pointer_cast<WorldMapController>(shared_from_this());
    std::vector<Platform::Tasks::Task<void>> switches;
    // Iterates over a copy, so a SetPlaces call made while places are being switched cannot
    // invalidate the loop.
    const auto places = m_Places;
    for (const auto& place : places) {
        if (!place || !Platform::Engine::IsAlive(place)) {
            continue;
        }
        switches.push_back(m_VisibleBounds.Intersects(place->bounds()) ? place->Activate() : place->DeActivate());
    }
    co_await Platform::Tasks::WhenAll(std::move(switches));
    // The map may have been destroyed during the wait. `self` keeps its memory valid for this
    // test, but its scene must not be touched any more.
    if (!Platform::Engine::IsAlive(self)) {
        co_return;
    }
    // Rebuilt from m_Places by what is really active in the scene, so a place under an inactive
    // parent is left out. The new list replaces the old one, and a place added by ActivatePlace
    // that is not in m_Places drops out.
    std::vector<std::shared_ptr<PlaceController>> active;
    for (const auto& place : m_Places) {
        if (place && Platform::Engine::IsAlive(place) && place->gameObject()->activeInHierarchy()) {
            active.push_back(place);
        }
    }
    m_ActivePlaces = std::move(active);
    updateWorldBounds();
}

Platform::Tasks::Task<void> WorldMapController::InitMapWithPosition(Vector3 worldPosition)
{
    auto self = std::static_pointer_cast<WorldMapController>(shared_from_this());
    m_MapUpdating = true;
    transform()->SetPosition(worldPosition);
    // Only the centre moves; the size comes from the last updateVisibleBounds. The camera itself
    // is not moved here.
    m_VisibleBounds = Bounds(worldPosition, m_VisibleBounds.size);
    try {
        co_await updateWorldPlaces();
    } catch (...) {
        // The per-frame update must not stay off because a place failed to switch.
        m_MapUpdating = false;
        throw;
    }
    m_MapUpdating = false;
}

void WorldMapController::ActivatePlace(const std::shared_ptr<PlaceController>& target)
{
    if (!target) {
        return;
    }
    for (const auto& place : m_ActivePlaces) {
        // Compares ids, not pointers, so a second object for the same place is not added.
        if (place && place->placeID() == target->placeID()) {
            return;
        }
    }
    // Must come before updateWorldBounds, which reads the place's stored bounds.
    target->updateBounds();
    m_ActivePlaces.push_back(target);
    updateWorldBounds();
}

void WorldMapController::DeActivatePlace(const std::shared_ptr<PlaceController>& target)
{
    // Matches by pointer, unlike ActivatePlace: another object with the same id removes nothing.
    std::erase(m_ActivePlaces, target);
    updateWorldBounds();
}

bool WorldMapController::isGridPositionBlocked(Vector3Int cell) const
{
    if (m_Blocks.isBlocked(cell)) {
        return true;
    }
    // The cell's centre in the world, through the ground grid (1 x 1 cells at the origin without
    // one). Only x and y count: the world is flat and its bounds have no depth.
    Vector3 centre{static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, 0.0f};
    if (auto ground = Ground()) {
        centre = ground->GetCellCenterWorld(cell);
    }
    const Vector3 lo = m_WorldBounds.min();
    const Vector3 hi = m_WorldBounds.max();
    // The borders count as inside. In a world from 0 to 10 without a grid, cell 9 has its centre
    // at 9.5 and is free, while cell 10 at 10.5 is blocked.
    return !(centre.x >= lo.x && centre.x <= hi.x && centre.y >= lo.y && centre.y <= hi.y);
}

} // namespace HotfixGamePlay::World
