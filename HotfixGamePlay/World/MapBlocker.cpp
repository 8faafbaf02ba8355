// MapBlocker: claiming and freeing blocked cells.
#include "HotfixGamePlay/World/MapBlocker.h"

#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Grid.h"

namespace HotfixGamePlay::World {

// Claims a box of cells in the map's block table on enable and frees it on disable. Both steps
// need the place or map that Awake looked up among the parents. OnDisable walks the box as
// OnEnable left it, so changing the bound in between would make it visit other cells than those
// claimed.
void MapBlocker::Awake()
{
    m_Place = GetComponentInParent<PlaceController>();
    m_Map = GetComponentInParent<WorldMapController>();
}

void MapBlocker::OnEnable()
{
    auto map = m_Map.lock();
    auto place = m_Place.lock();
    if (!map || !place) {
        return; // a blocker outside a map's place blocks nothing
    }
    auto ground = map->Ground();
    if (!ground) {
        return;
    }
    m_Bound.position = ground->WorldToCell(place->transform()->position());
    // The object's instance id marks the owner; OnDisable passes the same id to removeBlock.
    const GridBlock block{gameObject()->instanceId(), map->mapID(), place->placeID()};
    auto& blocks = map->Blocks();
    m_Bound.ForEachCell([&](Platform::Engine::Vector3Int cell) { blocks.addBlock(cell, block); });
}

void MapBlocker::OnDisable()
{
    auto map = m_Map.lock();
    auto object = gameObject();
    if (!map || !object) {
        return;
    }
    const int64_t owner = object->instanceId();
    auto& blocks = map->Blocks();
    m_Bound.ForEachCell([&](Platform::Engine::Vector3Int cell) { blocks.removeBlock(cell, owner); });
}

} // namespace HotfixGamePlay::World
