// WorldRenderer: tile maps through the cameras.
#include "Platform/Engine/Render/WorldRenderer.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Engine/World/Grid.h"

#include <algorithm>
#include <cmath>

namespace Platform::Engine {

namespace {

// Screen points are y up; the renderer's are y down.
Vector2 toRenderer(const Camera& camera, Vector3 world)
{
    const Vector3 s = camera.WorldToScreenPoint(world);
    // On a screen 1080 high, y = 100 from the bottom becomes 980 from the top.
    return {s.x, static_cast<float>(Screen::height()) - s.y};
}

void drawTilemap(IRenderer& renderer, const Camera& camera, const Tilemap& map)
{
    const BoundsInt bounds = map.cellBounds();
    // A map without tiles has the zero box and ends here.
    if (bounds.size.x <= 0 || bounds.size.y <= 0) {
        return;
    }
    // The cells the camera shows, from the corners of its view, kept inside the map's bounds.
    const Rect view = camera.worldRect();
    // A mirrored transform can swap which corner has the lower cell, so the lines below take the
    // min and max of both.
    const Vector3Int c0 = map.WorldToCell({view.xMin(), view.yMin(), 0.0f});
    const Vector3Int c1 = map.WorldToCell({view.xMax(), view.yMax(), 0.0f});
    // One extra cell on each side covers tiles cut by the view's edge. bounds.max() is exclusive,
    // hence the - 1. With the view on cells 3 to 8 and the map on 0 to 5, x runs from max(0, 2) =
    // 2 to min(5, 9) = 5. A map out of view gives x0 > x1 or y0 > y1, and the loops draw nothing.
    const int32_t x0 = std::max(bounds.position.x, std::min(c0.x, c1.x) - 1);
    const int32_t x1 = std::min(bounds.max().x - 1, std::max(c0.x, c1.x) + 1);
    const int32_t y0 = std::max(bounds.position.y, std::min(c0.y, c1.y) - 1);
    const int32_t y1 = std::min(bounds.max().y - 1, std::max(c0.y, c1.y) + 1);
    const auto grid = map.layoutGrid();
    const Vector3 cellWorld = map.cellSize();
    // Lower z is drawn first, so tiles of a higher z cover it.
    for (int32_t z = bounds.position.z; z < bounds.max().z; ++z) {
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const Tile* tile = map.GetTile({x, y, z});
                if (tile == nullptr) {
                    continue;
                }
                // The cell's own size (without the gap) from its minimum corner.
                const Vector3 lo = map.CellToWorld({x, y, z});
                Vector3 size = cellWorld;
                if (grid) {
                    const Vector3 cell = grid->cellSize();
                    const Vector3 pitch = cell + grid->cellGap();
                    // Scales the step between cells down to the cell's share of it: cell 1, gap
                    // 0.25 and a world step of 2.5 give 2.5 * 1 / 1.25 = 2. A zero pitch keeps the
                    // whole step and avoids dividing by zero.
                    size = {pitch.x != 0.0f ? cellWorld.x * cell.x / pitch.x : cellWorld.x,
                            pitch.y != 0.0f ? cellWorld.y * cell.y / pitch.y : cellWorld.y, 0.0f};
                }
                const Vector2 a = toRenderer(camera, lo);
                const Vector2 b = toRenderer(camera, lo + size);
                // The y flip puts b above a, and a negative scale can swap x as well. The min and
                // the absolute difference give a top-left corner and a positive size either way.
                const Rect destination{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                       std::fabs(b.y - a.y)};
                const Color tint = tile->color * map.color();
                if (tile->sprite) {
                    renderer.DrawTexture(tile->sprite->texture(), tile->sprite->rect(), destination, tint);
                } else {
                    renderer.FillRect(destination, tint);
                }
            }
        }
    }
}

} // namespace

void WorldRenderer::Draw(IRenderer& renderer, const Camera& camera)
{
    const Rect pixels = camera.pixelRect();
    // The camera's rectangle is y up, so its top edge is yMax: on a screen 1080 high, y = 540 with
    // height 540 has yMax 1080 and the clip starts at 0, covering the upper half.
    renderer.SetClip(Rect{pixels.x, static_cast<float>(Screen::height()) - pixels.yMax(), pixels.width, pixels.height});
    // Sorts a copy, so the shared list keeps the order of enabling, which the stable sort then
    // uses for equal sorting orders.
    std::vector<TilemapRenderer*> maps = TilemapRenderer::all();
    std::stable_sort(maps.begin(), maps.end(), [](const TilemapRenderer* a, const TilemapRenderer* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    for (TilemapRenderer* r : maps) {
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        // A renderer whose object has no Tilemap draws nothing.
        if (auto map = r->GetComponent<Tilemap>()) {
            drawTilemap(renderer, camera, *map);
        }
    }
    // Lifts the clip so that what is drawn next is not cut to this camera's rectangle.
    renderer.SetClip(std::nullopt);
}

void WorldRenderer::DrawCameras(IRenderer& renderer)
{
    std::vector<Camera*> cameras = Camera::allCameras();
    // Lower depth draws first, so a camera of higher depth paints over it where their rectangles
    // overlap. Equal depths keep their order in allCameras().
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* camera : cameras) {
        if (camera->isActiveAndEnabled()) {
            Draw(renderer, *camera);
        }
    }
}

} // namespace Platform::Engine
