// WorldGridBlock: the grid cells a world map's blockers make impassable, each with its owner (the
// blocker's object, the map and the place). A cell has one owner: the first blocker to claim it.
#pragma once

#include "Platform/Engine/World/Bounds.h"

#include <cstdint>
#include <unordered_map>

namespace HotfixGamePlay::World {

struct GridBlock
{
    int64_t instanceID = 0; // the engine instance id of the blocker's object
    int64_t mapID = 0;
    int64_t placeID = 0;
};

class WorldGridBlock
{
public:
    bool isBlocked(Platform::Engine::Vector3Int cell) const { return m_Blocks.count(cell) != 0; }
    // False (and the first owner kept) when the cell is blocked already.
    bool addBlock(Platform::Engine::Vector3Int cell, GridBlock block) { return m_Blocks.emplace(cell, block).second; }
    // Frees the cell only when `instanceID` owns it.
    bool removeBlock(Platform::Engine::Vector3Int cell, int64_t instanceID)
    {
        auto it = m_Blocks.find(cell);
        if (it == m_Blocks.end() || it->second.instanceID != instanceID) {
            return false;
        }
        m_Blocks.erase(it);
        return true;
    }
    // The owner of a blocked cell, or null.
    const GridBlock* Find(Platform::Engine::Vector3Int cell) const
    {
        auto it = m_Blocks.find(cell);
        return it == m_Blocks.end() ? nullptr : &it->second;
    }
    size_t size() const { return m_Blocks.size(); }

private:
    std::unordered_map<Platform::Engine::Vector3Int, GridBlock, Platform::Engine::Vector3IntHash> m_Blocks;
};

} // namespace HotfixGamePlay::World
