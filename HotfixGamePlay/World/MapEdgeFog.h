// MapEdgeFog: the fog along the world's borders. Its emitters, the MapFogParticles under it in
// order, are the top (0), bottom (1), right (2) and left (3) bands; a band plays while the view's
// edge comes within `offset` world units of the world's border on its side, along that edge of
// the view.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class MapFogParticles;

class MapEdgeFog final : public Platform::Engine::Component
{
public:
    enum Direction
    {
        Top = 0,
        Bottom = 1,
        Right = 2,
        Left = 3,
    };

    MapEdgeFog() = default;
    MapEdgeFog(const MapEdgeFog& other) : Component(other), m_Offset(other.m_Offset) {}

    // Bottom, right, left and top, in this order.
    void UpdateFogBounds(const Platform::Engine::Bounds& visible, const Platform::Engine::Bounds& world);
    // A direction without an emitter is ignored.
    void UpdateFogByDirection(int direction, Platform::Engine::Vector3 centre, Platform::Engine::Vector3 size,
                              bool start);

    float offset() const { return m_Offset; }
    void SetOffset(float offset) { m_Offset = offset; }
    const std::vector<std::shared_ptr<MapFogParticles>>& fogPs() const { return m_FogPs; }

    void Awake() override;

private:
    float m_Offset = 0.5f;
    std::vector<std::shared_ptr<MapFogParticles>> m_FogPs;
};

} // namespace HotfixGamePlay::World
