// WorldSpriteRenderer: a picture of the world scene (a character, an animal, loot, an after-image)
// with a colour (its opacity in alpha) and a sorting order. The world is drawn through tile maps,
// so the picture is one tile of a small tile map on a child object ("SpriteCell"), centred on this
// object: the sprite when there is one, else a cell filled with the colour.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Engine/Render/Sprite.h"

#include <memory>

namespace Platform::Engine {
class Tilemap;
class TilemapRenderer;
} // namespace Platform::Engine

namespace HotfixGamePlay::World {

class WorldSpriteRenderer final : public Platform::Engine::Component
{
public:
    static constexpr const char* kCellName = "SpriteCell";

    WorldSpriteRenderer() = default;
    // A copy finds its cell among the copied children.
    WorldSpriteRenderer(const WorldSpriteRenderer& other)
        : Component(other), m_Color(other.m_Color), m_Sprite(other.m_Sprite), m_SortingOrder(other.m_SortingOrder),
          m_Size(other.m_Size)
    {
    }

    Platform::Engine::Color color() const { return m_Color; }
    void SetColor(Platform::Engine::Color color);
    float alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { SetColor(m_Color.WithAlpha(alpha)); }
    const std::shared_ptr<Platform::Engine::Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Platform::Engine::Sprite> sprite);
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    // World units of the picture's side (1 by default).
    float size() const { return m_Size; }
    void SetSize(float size);

    void Awake() override;

private:
    void refresh();

    Platform::Engine::Color m_Color = Platform::Engine::Color::White();
    std::shared_ptr<Platform::Engine::Sprite> m_Sprite;
    int m_SortingOrder = 0;
    float m_Size = 1.0f;
    std::weak_ptr<Platform::Engine::Tilemap> m_Cell;
    std::weak_ptr<Platform::Engine::TilemapRenderer> m_CellRenderer;
};

} // namespace HotfixGamePlay::World
