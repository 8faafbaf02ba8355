// Grid: the cell layout of a tile-map world (rectangular cells of `cellSize` with `cellGap`
// between them), on the object that holds the tile maps. Cell (i, j, k) has its minimum corner at
// local point (i * (size.x + gap.x), j * (size.y + gap.y), k * (size.z + gap.z)); the object's
// transform takes local points to the world. Units: world units per cell.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"

namespace Platform::Engine {

class Grid : public Component
{
public:
    Grid() = default;
    Grid(const Grid&) = default;

    Vector3 cellSize() const { return m_CellSize; }
    // Throws std::invalid_argument when x or y is not above 0.
    void SetCellSize(Vector3 size);
    Vector3 cellGap() const { return m_CellGap; }
    void SetCellGap(Vector3 gap) { m_CellGap = gap; }

    Vector3 CellToLocal(Vector3Int cell) const;
    // The cell holding a local point (a point on a gap belongs to the cell before it).
    Vector3Int LocalToCell(Vector3 local) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 GetCellCenterLocal(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

private:
    Vector3 m_CellSize{1.0f, 1.0f, 0.0f};
    Vector3 m_CellGap{};
};

} // namespace Platform::Engine
