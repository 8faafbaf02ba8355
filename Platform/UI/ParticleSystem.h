// A small particle effect drawn on a canvas: while playing it emits particles from its rectangle's
// pivot at a steady rate, each flying outwards at its start speed and shrinking and fading over
// its lifetime; the trail module, when enabled, draws a fading tail behind every particle. Time is
// the engine's scaled frame time. Directions follow a fixed sequence, so runs repeat exactly.
#pragma once

#include "Platform/UI/Graphic.h"

#include <vector>

namespace Platform::UI {

class ParticleSystem : public Graphic
{
public:
    enum class StopBehavior
    {
        StopEmitting,
        StopEmittingAndClear,
    };
    struct TrailModule
    {
        bool enabled = false;
        float lengthSeconds = 0.1f; // how far back along its path a tail reaches
    };
    struct Particle
    {
        Platform::Engine::Vector2 position; // local, pivot at the origin
        Platform::Engine::Vector2 velocity; // pixels per second
        float age = 0.0f;                   // seconds
    };

    ParticleSystem() { SetRaycastTarget(false); }
    ParticleSystem(const ParticleSystem&) = default;

    // --- settings ---
    float emissionRate = 40.0f; // particles per second
    float startLifetime = 0.5f; // seconds
    float startSpeed = 120.0f;  // pixels per second
    float startSize = 14.0f;    // pixels
    int maxParticles = 64;
    bool playOnAwake = true;

    void Play();
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear();
    bool isPlaying() const { return m_Playing; }
    // Not playing and no particle left.
    bool isStopped() const { return !m_Playing && m_Particles.empty(); }
    // Seconds since the last Play (or since it was set).
    float time = 0.0f;
    TrailModule& trails() { return m_Trails; }
    const std::vector<Particle>& particles() const { return m_Particles; }

    void Awake() override;
    void Update() override;
    // Advances the effect by `seconds` (Update does so by the frame's scaled time).
    void Simulate(float seconds);
    void Draw(UIDrawContext& ctx) override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void emit();

    std::vector<Particle> m_Particles;
    TrailModule m_Trails;
    bool m_Playing = false;
    float m_EmitCarry = 0.0f;
    int m_Emitted = 0;
};

} // namespace Platform::UI
