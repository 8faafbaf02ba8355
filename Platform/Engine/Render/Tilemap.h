// Tilemap: a layer of tiles on the cells of the Grid above it (its object or a parent), each tile
// a sprite with a tint; TilemapRenderer draws it (see WorldRenderer). Cell and world points
// convert through the grid's cell layout and this object's own transform, so a tile map placed
// under a grid carries its place's offset. Without a grid, cells are 1 x 1 world units.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/Sprite.h"
#include "Platform/Engine/World/Bounds.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Platform::Engine {

class Grid;

struct Tile
{
    std::shared_ptr<Sprite> sprite; // none: the cell is filled with the colour
    Color color = Color::White();
};

class Tilemap : public Component
{
public:
    Tilemap() = default;
    Tilemap(const Tilemap&) = default;

    void SetTile(Vector3Int cell, Tile tile);
    void SetTile(Vector3Int cell, std::shared_ptr<Sprite> sprite) { SetTile(cell, Tile{std::move(sprite)}); }
    // Removes the tile (nothing when there is none).
    void RemoveTile(Vector3Int cell);
    // Null when the cell has no tile.
    const Tile* GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return GetTile(cell) != nullptr; }
    void ClearAllTiles();
    size_t tileCount() const { return m_Tiles.size(); }

    // The smallest box of cells holding every tile (z size 1); an empty map gives the zero box.
    BoundsInt cellBounds() const;
    // Tint of the whole map.
    Color color() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }

    // The grid above, or null.
    std::shared_ptr<Grid> layoutGrid() const;
    // The world point of the cell's minimum corner, and its centre.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
    // World units of one cell along x and y (the grid's cell size, scaled by the transforms).
    Vector3 cellSize() const;

    // Grows with every change of the tiles (drawing caches compare it).
    uint64_t version() const { return m_Version; }

private:
    std::unordered_map<Vector3Int, Tile, Vector3IntHash> m_Tiles;
    Color m_Color = Color::White();
    uint64_t m_Version = 0;
    mutable bool m_BoundsDirty = true;
    mutable BoundsInt m_Bounds;
};

// Draws the Tilemap on its object; lower sortingOrder first, equal orders in the order they were
// enabled.
class TilemapRenderer : public Component
{
public:
    TilemapRenderer() = default;
    TilemapRenderer(const TilemapRenderer&) = default;

    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Every enabled renderer, in the order they were enabled.
    static const std::vector<TilemapRenderer*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_SortingOrder = 0;
};

} // namespace Platform::Engine
