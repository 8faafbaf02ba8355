// Tilemap: tiles by cell, their bounds and the cell conversions; TilemapRenderer's list.
#include "Platform/Engine/Render/Tilemap.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Grid.h"

#include <algorithm>
#include <climits>

namespace Platform::Engine {

void Tilemap::SetTile(Vector3Int cell, Tile tile)
{
    // Replaces a tile already in the cell. The version grows even when the new tile equals the old
    // one, as the two are not compared.
    m_Tiles[cell] = std::move(tile);
    ++m_Version;
    m_BoundsDirty = true;
}

void Tilemap::RemoveTile(Vector3Int cell)
{
    // erase returns how many entries went, so removing from an empty cell leaves the version alone
    // and caches that compare it stay valid.
    if (m_Tiles.erase(cell) > 0) {
        ++m_Version;
        m_BoundsDirty = true;
    }
}

const Tile* Tilemap::GetTile(Vector3Int cell) const
{
    // The pointer leads into the map's own storage: it survives adding other tiles, but not
    // removing this one or clearing the map. SetTile on the same cell changes the tile it points
    // to.
    auto it = m_Tiles.find(cell);
    return it == m_Tiles.end() ? nullptr : &it->second;
}

void Tilemap::ClearAllTiles()
{
    if (!m_Tiles.empty()) {
        m_Tiles.clear();
        ++m_Version;
        m_BoundsDirty = true;
    }
}

// Computed on demand and kept until the tiles change, so a run of SetTile calls costs one pass
// over the map at the next query. The cache fields are mutable because this method is const.
BoundsInt Tilemap::cellBounds() const
{
    if (!m_BoundsDirty) {
        return m_Bounds;
    }
    m_BoundsDirty = false;
    if (m_Tiles.empty()) {
        m_Bounds = BoundsInt{};
        return m_Bounds;
    }
    // The limits start inside out, so the first cell visited replaces all of them.
    Vector3Int lo{INT32_MAX, INT32_MAX, INT32_MAX};
    Vector3Int hi{INT32_MIN, INT32_MIN, INT32_MIN};
    for (const auto& [cell, tile] : m_Tiles) {
        lo = {std::min(lo.x, cell.x), std::min(lo.y, cell.y), std::min(lo.z, cell.z)};
        hi = {std::max(hi.x, cell.x), std::max(hi.y, cell.y), std::max(hi.z, cell.z)};
    }
    // Both end cells count, hence the + 1: tiles from x = -2 to x = 3 give position -2 and size 6.
    m_Bounds = BoundsInt{lo, Vector3Int{hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1}};
    return m_Bounds;
}

std::shared_ptr<Grid> Tilemap::layoutGrid() const
{
    // Looked up on each call and not kept, so moving the object under another grid takes effect at
    // once.
    return GetComponentInParent<Grid>();
}

namespace {

Vector3 cellToLocal(const Grid* grid, Vector3Int cell)
{
    if (grid != nullptr) {
        return grid->CellToLocal(cell);
    }
    // Without a grid the cell's z is dropped, so all z layers lie on the same plane.
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f};
}

} // namespace

Vector3 Tilemap::CellToWorld(Vector3Int cell) const
{
    const auto grid = layoutGrid();
    return transform()->TransformPoint(cellToLocal(grid.get(), cell));
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const
{
    const auto grid = layoutGrid();
    // Without a grid the centre is the minimum corner plus half a cell: cell (2, 3) gives (2.5,
    // 3.5, 0).
    const Vector3 local =
        grid ? grid->GetCellCenterLocal(cell) : cellToLocal(nullptr, cell) + Vector3{0.5f, 0.5f, 0.0f};
    return transform()->TransformPoint(local);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const
{
    const auto grid = layoutGrid();
    const Vector3 local = transform()->InverseTransformPoint(world);
    // Rounds down rather than towards zero, so local x = -0.25 falls in cell -1 and not in cell 0.
    return grid ? grid->LocalToCell(local) : Vector3Int::FloorToInt({local.x, local.y, 0.0f});
}

Vector3 Tilemap::cellSize() const
{
    // Subtracting two corners cancels the map's position and leaves the step from one cell to the
    // next. With a grid that step includes the gap, which drawTilemap takes out again.
    return CellToWorld({1, 1, 0}) - CellToWorld({0, 0, 0});
}

namespace {

// The list holds plain pointers and owns nothing, so OnDisable has to take a renderer out before
// it is destroyed.
std::vector<TilemapRenderer*>& renderers()
{
    static std::vector<TilemapRenderer*> list;
    return list;
}

} // namespace

const std::vector<TilemapRenderer*>& TilemapRenderer::all()
{
    return renderers();
}

void TilemapRenderer::OnEnable()
{
    // A second OnEnable keeps the renderer's place; a double entry would draw its map twice.
    if (std::find(renderers().begin(), renderers().end(), this) == renderers().end()) {
        renderers().push_back(this);
    }
}

void TilemapRenderer::OnDisable()
{
    // Enabling again appends at the end, so the map then draws after the others of equal sorting
    // order.
    std::erase(renderers(), this);
}

} // namespace Platform::Engine
