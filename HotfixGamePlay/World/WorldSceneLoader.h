// WorldSceneLoader: what brings a world scene up when its template is opened: on its object (the
// scene's "WorldRoot") it loads a map and its places, gives the places to the map and puts the map
// at its starting position, and hooks the behaviour trees' shared clock into the frame. Nothing in
// the game's flow opens a world scene yet; the scene template and the play-throughs do.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class WorldMapController;

class WorldSceneLoader final : public Platform::Engine::Component
{
public:
    WorldSceneLoader() = default;
    WorldSceneLoader(const WorldSceneLoader&) = default;

    int64_t mapID = 1;
    std::vector<int64_t> placeIDs;
    // Where the map is put (world units).
    Platform::Engine::Vector3 startPosition;

    // The map once loaded (null before, or when it could not be).
    std::shared_ptr<WorldMapController> map() const { return m_Map.lock(); }
    bool loaded() const { return m_Loaded; }

    // Loads the map and its places; errors are logged, naming the map or place.
    Platform::Tasks::Task<void> LoadAsync();

    void Start() override;

private:
    std::weak_ptr<WorldMapController> m_Map;
    bool m_Loaded = false;
};

} // namespace HotfixGamePlay::World
