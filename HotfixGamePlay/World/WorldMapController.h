// WorldMapController: a world map, loaded from the template "Maps/<id, two digits or more>/Map".
// It holds the places (under its place root, whose grid is the map's ground), the blocked cells,
// the wall (an edge loop around the active places) and the edge fog, and follows the camera's
// view: each frame it takes the box the camera shows, and the fog along every border of the world
// that the view comes near. Placing the map (InitMapWithPosition) switches on the places the view
// reaches and off the others; the world's bounds, its wall and the camera's clamp box follow the
// active places. Maps made by LoadMapAsync are kept in a look-up by id until unloaded or destroyed.
//
// Units: world units; cells of the ground grid.
#pragma once

#include "HotfixGamePlay/World/IWorldSceneActions.h"
#include "HotfixGamePlay/World/WorldGridBlock.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class Camera;
class Grid;
} // namespace Platform::Engine

namespace Platform::Physics2D {
class EdgeCollider2D;
}

namespace HotfixGamePlay::World {

class MapEdgeFog;
class PlaceController;

class WorldMapController final : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPathWithArgs = "Maps/{0:00}/Map";
    static constexpr const char* kWorldRootName = "WorldRoot";

    WorldMapController() = default;
    WorldMapController(const WorldMapController& other);

    // The map in the look-up; else the first map of that id already under "WorldRoot" (not put in
    // the look-up); else a new one from its template under "WorldRoot" (the scene's root when there
    // is none), put in the look-up under its own id. Null, with the warning "Load Map {0} Failed,
    // Resource Not Found.", when there is no template.
    static Platform::Tasks::Task<std::shared_ptr<WorldMapController>> LoadMapAsync(int64_t mapID);
    static std::shared_ptr<WorldMapController> GetWorldMapController(int64_t mapID);
    // Removes a map of the look-up and destroys it; nothing for a map that is not in it.
    static void UnloadMap(int64_t mapID);

    // Puts the map at `worldPosition`, takes the view there and switches the places on or off by
    // whether the view reaches them; the per-frame view update waits meanwhile.
    Platform::Tasks::Task<void> InitMapWithPosition(Platform::Engine::Vector3 worldPosition);
    // Adds a place to the active ones (nothing when one with its id is active already).
    void ActivatePlace(const std::shared_ptr<PlaceController>& target);
    void DeActivatePlace(const std::shared_ptr<PlaceController>& target);
    // A cell is blocked when a blocker holds it or when its centre (through the ground grid) lies
    // outside the world's bounds in x or y.
    bool isGridPositionBlocked(Platform::Engine::Vector3Int cell) const;

    std::shared_ptr<Platform::Engine::Grid> Ground() const;
    const std::vector<std::shared_ptr<PlaceController>>& Places() const { return m_Places; }
    void SetPlaces(std::vector<std::shared_ptr<PlaceController>> places) { m_Places = std::move(places); }
    const std::vector<std::shared_ptr<PlaceController>>& ActivePlaces() const { return m_ActivePlaces; }
    void SetActivePlaces(std::vector<std::shared_ptr<PlaceController>> places) { m_ActivePlaces = std::move(places); }
    WorldGridBlock& Blocks() { return m_Blocks; }
    const WorldGridBlock& Blocks() const { return m_Blocks; }

    // The template's values.
    int64_t mapID() const { return m_MapID; }
    void SetMapID(int64_t id) { m_MapID = id; }
    float zoom() const { return m_Zoom; }
    void SetZoom(float zoom) { m_Zoom = zoom; }
    // Object paths from the map's object ("" is the map's object itself).
    void SetPlaceRootPath(std::string path) { m_PlaceRootPath = std::move(path); }
    void SetWallPath(std::string path) { m_WallPath = std::move(path); }

    std::shared_ptr<Platform::Engine::GameObject> placeRoot() const { return m_PlaceRoot.lock(); }
    std::shared_ptr<Platform::Physics2D::EdgeCollider2D> wall() const { return m_Wall.lock(); }
    std::shared_ptr<MapEdgeFog> edgeFog() const { return m_EdgeFog.lock(); }
    Platform::Engine::Camera* worldCamera() const;
    const Platform::Engine::Bounds& worldBounds() const { return m_WorldBounds; }
    const Platform::Engine::Bounds& visibleBounds() const { return m_VisibleBounds; }
    bool mapUpdating() const { return m_MapUpdating; }

    // The loaded-template hook: a map has nothing to take.
    void OnLoaded(int64_t /*mapID*/) {}
    // The world's bounds from the active places, with the wall and the camera's clamp box.
    void updateWorldBounds();
    // The box the camera shows, and the fog along the borders it comes near.
    void updateVisibleBounds();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static std::map<int64_t, std::weak_ptr<WorldMapController>>& lookup();
    Platform::Tasks::Task<void> updateWorldPlaces();
    std::shared_ptr<Platform::Engine::GameObject> pathObject(const std::string& path) const;

    int64_t m_MapID = 0;
    float m_Zoom = 1.0f;
    std::string m_PlaceRootPath = "PlaceRoot";
    std::string m_WallPath = "Wall";

    std::weak_ptr<Platform::Engine::GameObject> m_PlaceRoot;
    std::weak_ptr<Platform::Engine::Component> m_WorldCamera;
    mutable std::weak_ptr<Platform::Engine::Grid> m_Ground;
    std::weak_ptr<Platform::Physics2D::EdgeCollider2D> m_Wall;
    std::weak_ptr<MapEdgeFog> m_EdgeFog;
    Platform::Engine::Bounds m_WorldBounds;
    Platform::Engine::Bounds m_VisibleBounds;
    bool m_MapUpdating = false;
    // Installed for the game commands while this map stands (the slot holds it weakly).
    std::shared_ptr<IWorldSceneActions> m_SceneActions;
    std::vector<std::shared_ptr<PlaceController>> m_Places;
    std::vector<std::shared_ptr<PlaceController>> m_ActivePlaces;
    WorldGridBlock m_Blocks;
};

} // namespace HotfixGamePlay::World
