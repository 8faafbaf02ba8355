// A picture of the world scene drawn as one tile.
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Tilemap.h"
#include "Platform/Engine/Transform.h"

namespace HotfixGamePlay::World {

// Colour, sprite, order and size are kept in fields, and refresh() pushes all of them to the cell
// after each change. Setters called before Awake only store their value; the refresh at the end of
// Awake then applies it.
void WorldSpriteRenderer::Awake()
{
    auto object = gameObject();
    // Reusing an existing cell keeps a copied object from drawing its picture twice.
    auto cell = object->FindChild(kCellName);
    if (!cell) {
        cell = Platform::Engine::GameObject::Create(kCellName, object);
    }
    auto tiles = cell->GetOrAddComponent<Platform::Engine::Tilemap>();
    auto renderer = cell->GetOrAddComponent<Platform::Engine::TilemapRenderer>();
    m_Cell = tiles;
    m_CellRenderer = renderer;
    refresh();
}

void WorldSpriteRenderer::SetColor(Platform::Engine::Color color)
{
    m_Color = color;
    // SetAlpha comes through here too, so each step of a fade sets the tile again.
    refresh();
}

void WorldSpriteRenderer::SetSprite(std::shared_ptr<Platform::Engine::Sprite> sprite)
{
    m_Sprite = std::move(sprite);
    refresh();
}

void WorldSpriteRenderer::SetSortingOrder(int order)
{
    m_SortingOrder = order;
    refresh();
}

void WorldSpriteRenderer::SetSize(float size)
{
    m_Size = size;
    refresh();
}

void WorldSpriteRenderer::refresh()
{
    auto tiles = m_Cell.lock();
    if (!tiles || !Platform::Engine::IsAlive(tiles)) {
        return;
    }
    // The tile spans (0, 0) to (1, 1) of its cell object: centred and scaled to the picture's size.
    auto cellTransform = tiles->transform();
    // With size 2 the cell runs from (-1, -1) to (1, 1), which puts its centre on this object.
    cellTransform->SetLocalPosition({-0.5f * m_Size, -0.5f * m_Size, 0.0f});
    cellTransform->SetLocalScale({m_Size, m_Size, 1.0f});
    // Sprite and colour are both part of the tile, so a change of either replaces the whole tile.
    tiles->SetTile({0, 0, 0}, Platform::Engine::Tile{m_Sprite, m_Color});
    if (auto renderer = m_CellRenderer.lock()) {
        renderer->SetSortingOrder(m_SortingOrder);
    }
}

} // namespace HotfixGamePlay::World
