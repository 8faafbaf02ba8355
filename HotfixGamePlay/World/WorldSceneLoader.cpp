// WorldSceneLoader: the map and places of a world scene.
#include "HotfixGamePlay/World/WorldSceneLoader.h"

#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "Platform/BehaviourTree/SharedClock.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"

namespace HotfixGamePlay::World {

void WorldSceneLoader::Start()
{
    // The trees of the scene's detectors and animals run on this clock.
    Platform::BehaviourTree::SharedClock::AttachToEngine();
    // Start does not wait for the load; m_Loaded turns true only when the whole sequence has
    // finished.
    LoadAsync().Forget();
}

Platform::Tasks::Task<void> WorldSceneLoader::LoadAsync()
{
    auto self = std::static_pointer_cast<WorldSceneLoader>(shared_from_this());
    // Copied so that the messages after the waits name the map that was really asked for.
    const int64_t id = mapID;
    auto map = co_await WorldMapController::LoadMapAsync(id);
    if (!Platform::Engine::IsAlive(self)) {
        co_return;
    }
    if (!map) {
        Platform::Core::Log::Error("World scene: map " + std::to_string(id) + " could not be loaded");
        co_return;
    }
    m_Map = map;
    // Starts with the places the map already holds, so the loaded ones are added to them.
    auto places = map->Places();
    // Loops over a copy, since placeIDs may change during the waits.
    for (const int64_t placeID : std::vector<int64_t>(placeIDs)) {
        auto place = co_await PlaceController::LoadPlaceAsync(placeID, map->placeRoot());
        if (!Platform::Engine::IsAlive(self) || !Platform::Engine::IsAlive(map)) {
            co_return;
        }
        if (!place) {
            Platform::Core::Log::Error("World scene: map " + std::to_string(id) + " has no place " +
                                       std::to_string(placeID));
            // A missing place is logged and skipped; the others still load.
            continue;
        }
        places.push_back(place);
    }
    // The places must be set first, because InitMapWithPosition switches only those the map holds.
    map->SetPlaces(std::move(places));
    co_await map->InitMapWithPosition(startPosition);
    if (Platform::Engine::IsAlive(self)) {
        m_Loaded = true;
    }
}

} // namespace HotfixGamePlay::World
