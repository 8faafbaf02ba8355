// MapFogParticles: one band of the world's edge fog, an emitter whose emission shape is a thin box
// (a line) the fog drifts from. The fog plays while the view is near its border and is stopped and
// cleared otherwise. Units: world units.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

namespace HotfixGamePlay::World {

class MapFogParticles final : public Platform::Engine::Component
{
public:
    MapFogParticles() = default;
    MapFogParticles(const MapFogParticles&) = default;

    // Starts emitting (nothing when it plays already).
    void Play() { m_Playing = true; }
    // Stops emitting and clears what was emitted, here and in the emitters below it.
    void StopAndClear();
    bool isPlaying() const { return m_Playing; }

    // The emission line: its centre and its box's scale (a long side and a thin one).
    Platform::Engine::Vector3 shapePosition() const { return m_ShapePosition; }
    Platform::Engine::Vector3 shapeScale() const { return m_ShapeScale; }
    void SetShape(Platform::Engine::Vector3 position, Platform::Engine::Vector3 scale)
    {
        m_ShapePosition = position;
        m_ShapeScale = scale;
    }

private:
    bool m_Playing = false;
    Platform::Engine::Vector3 m_ShapePosition;
    Platform::Engine::Vector3 m_ShapeScale{1.0f, 1.0f, 1.0f};
};

} // namespace HotfixGamePlay::World
