// Grid: cell and world coordinates.
#include "Platform/Engine/World/Grid.h"

#include "Platform/Engine/Transform.h"

#include <cmath>
#include <stdexcept>

namespace Platform::Engine {

namespace {

float pitch(float size, float gap)
{
    return size + gap;
}

int32_t cellOf(float coordinate, float size, float gap)
{
    // The distance between the minimum corners of neighbouring cells, so the gap after a cell is
    // counted with it.
    const float step = pitch(size, gap);
    // A layout without depth (z size 0) puts every point in layer 0.
    if (step <= 0.0f) {
        return 0;
    }
    // Rounds down, not towards zero, so points left of or below the origin land in negative cells:
    // with a step of 1, -0.25 gives cell -1, where a plain cast would give 0.
    return static_cast<int32_t>(std::floor(coordinate / step));
}

} // namespace

void Grid::SetCellSize(Vector3 size)
{
    // The negated tests also refuse NaN for x and y. A z size of 0 is accepted: it is the flat
    // layout.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || size.z < 0.0f) {
        throw std::invalid_argument("Grid: a cell needs a width and a height above 0");
    }
    m_CellSize = size;
}

Vector3 Grid::CellToLocal(Vector3Int cell) const
{
    return {static_cast<float>(cell.x) * pitch(m_CellSize.x, m_CellGap.x),
            static_cast<float>(cell.y) * pitch(m_CellSize.y, m_CellGap.y),
            static_cast<float>(cell.z) * pitch(m_CellSize.z, m_CellGap.z)};
}

Vector3Int Grid::LocalToCell(Vector3 local) const
{
    return {cellOf(local.x, m_CellSize.x, m_CellGap.x), cellOf(local.y, m_CellSize.y, m_CellGap.y),
            cellOf(local.z, m_CellSize.z, m_CellGap.z)};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const
{
    return transform()->TransformPoint(CellToLocal(cell));
}

Vector3Int Grid::WorldToCell(Vector3 world) const
{
    return LocalToCell(transform()->InverseTransformPoint(world));
}

Vector3 Grid::GetCellCenterLocal(Vector3Int cell) const
{
    // Adds half the size, not half the pitch, so the gap stays out: with size 1 and gap 0.5, cell
    // 2 starts at 3 and its centre is 3.5.
    return CellToLocal(cell) + m_CellSize * 0.5f;
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const
{
    return transform()->TransformPoint(GetCellCenterLocal(cell));
}

} // namespace Platform::Engine
