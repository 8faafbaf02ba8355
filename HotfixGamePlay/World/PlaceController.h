// PlaceController: one place of a world map, a group of tile maps loaded from the template
// "Places/<id>". Its bounds are the box its tile maps span, centred on the place's position; the
// map switches places on and off as the camera's view reaches them. Loaded places are kept in a
// look-up by id until they are unloaded or destroyed.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"
#include "Platform/Tasks/Task.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Platform::Engine {
class Tilemap;
}

namespace HotfixGamePlay::World {

class PlaceController final : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPathWithArgs = "Places/{0}";

    PlaceController() = default;
    PlaceController(const PlaceController&) = default;

    // The loaded place of that id, or a new one from its template under `parent` (null when no
    // template exists; a template that cannot be read fails the task naming its file).
    static Platform::Tasks::Task<std::shared_ptr<PlaceController>>
    LoadPlaceAsync(int64_t placeID, std::shared_ptr<Platform::Engine::GameObject> parent);
    // Deactivates a loaded place and destroys it; nothing for an unknown id.
    static Platform::Tasks::Task<void> UnloadPlaceAsync(int64_t placeID);
    static std::shared_ptr<PlaceController> GetPlaceController(int64_t placeID);

    // Switch the place's object on or off; both complete at once.
    Platform::Tasks::Task<void> Activate();
    Platform::Tasks::Task<void> DeActivate();

    // A place made from its template: takes its id, moves to its offset (its blockers claim their
    // cells again from there) and computes its bounds.
    void OnLoaded(int64_t placeID);
    // The box of the tile maps (the first one's box, each later one merged in); a place without
    // tile maps keeps its bounds.
    void updateBounds();
    // Gathers the tile maps again and recomputes the bounds (for content tools).
    void UpdateBoundsFormEditor();

    int64_t placeID() const { return m_PlaceID; }
    void SetPlaceID(int64_t id) { m_PlaceID = id; }
    // The place's local position under its parent once loaded (world units).
    Platform::Engine::Vector3 offset() const { return m_Offset; }
    void SetOffset(Platform::Engine::Vector3 offset) { m_Offset = offset; }
    const Platform::Engine::Bounds& bounds() const { return m_Bounds; }
    void SetBounds(Platform::Engine::Bounds bounds) { m_Bounds = bounds; }
    const std::vector<std::shared_ptr<Platform::Engine::Tilemap>>& tilemaps() const { return m_Tilemaps; }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::map<int64_t, std::weak_ptr<PlaceController>>& lookup();
    void gatherTilemaps();

    int64_t m_PlaceID = 0;
    Platform::Engine::Vector3 m_Offset;
    Platform::Engine::Bounds m_Bounds;
    std::vector<std::shared_ptr<Platform::Engine::Tilemap>> m_Tilemaps;
};

} // namespace HotfixGamePlay::World
