// The canvas particle effect.
#include "Platform/UI/ParticleSystem.h"

#include "Platform/Engine/Time.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

using Platform::Engine::Vector2;

void ParticleSystem::Awake()
{
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play()
{
    // Calling this while already playing changes nothing; a restart drops the fraction of a
    // particle left from the previous run.
    if (!m_Playing) {
        m_Playing = true;
        m_EmitCarry = 0.0f;
    }
}

void ParticleSystem::Stop(StopBehavior behavior)
{
    // Without a clear, live particles stay, and Simulate keeps moving and ageing them until they
    // expire.
    m_Playing = false;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear()
{
    m_Particles.clear();
    SetVerticesDirty();
}

void ParticleSystem::Update()
{
    Simulate(Platform::Engine::Time::deltaTime());
}

void ParticleSystem::emit()
{
    // The golden angle spreads successive particles evenly around the circle.
    constexpr float kGoldenAngle = 2.39996323f;
    // The counter is not reset by Play or Clear, so a restarted effect continues the sequence of
    // directions.
    const float angle = static_cast<float>(m_Emitted++) * kGoldenAngle;
    m_Particles.push_back({{0.0f, 0.0f}, {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed}, 0.0f});
}

void ParticleSystem::Simulate(float seconds)
{
    // A frame of zero scaled time leaves the particles and the mesh as they are.
    if (seconds <= 0.0f) {
        return;
    }
    if (m_Playing) {
        time += seconds;
    }
    // Ageing and removal come before emission: expired particles free places under maxParticles,
    // and new ones start this step at the pivot with age 0.
    for (auto& p : m_Particles) {
        p.age += seconds;
        p.position = p.position + p.velocity * seconds;
    }
    std::erase_if(m_Particles, [&](const Particle& p) { return p.age >= startLifetime; });
    if (m_Playing && emissionRate > 0.0f) {
        // The carry keeps the rate steady whatever the frame length: at 40 per second, a 0.03125 s
        // step adds 1.25, so one particle is emitted and 0.25 waits for the next step.
        m_EmitCarry += seconds * emissionRate;
        while (m_EmitCarry >= 1.0f) {
            m_EmitCarry -= 1.0f;
            // At the cap the particle is dropped but its share of the carry is still spent, so no
            // burst follows once places free up.
            if (static_cast<int>(m_Particles.size()) < maxParticles) {
                emit();
            }
        }
    }
    SetVerticesDirty();
}

void ParticleSystem::Draw(UIDrawContext& ctx)
{
    DrawMesh(ctx, nullptr);
}

void ParticleSystem::OnPopulateMesh(VertexHelper& vh)
{
    vh.Clear();
    const Platform::Engine::Color base = color();
    for (const auto& p : m_Particles) {
        // Share of life left, driving both size and alpha: at age 0.125 of 0.5 it is 0.75, so a
        // size of 14 gives a half-width of 5.25.
        const float left = startLifetime > 0.0f ? std::clamp(1.0f - p.age / startLifetime, 0.0f, 1.0f) : 0.0f;
        const float half = startSize * left / 2.0f;
        const Color32 c = Color32::From(base.WithAlpha(base.a * left));
        const int i = vh.currentVertCount();
        vh.AddVert({p.position.x - half, p.position.y - half}, c, {0, 0});
        vh.AddVert({p.position.x - half, p.position.y + half}, c, {0, 1});
        vh.AddVert({p.position.x + half, p.position.y + half}, c, {1, 1});
        vh.AddVert({p.position.x + half, p.position.y - half}, c, {1, 0});
        vh.AddTriangle(i, i + 1, i + 2);
        vh.AddTriangle(i + 2, i + 3, i);
        if (m_Trails.enabled) {
            // A tail from the particle back along its path, fading to nothing.
            const float back = std::min(p.age, m_Trails.lengthSeconds);
            // Since `back` is no more than the particle's age, the tail doesn't reach behind the
            // point of emission.
            const Vector2 tail = p.position - p.velocity * back;
            const float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
            // Guards the division by speed below; the particle's own quad is already added, so
            // just the tail is skipped.
            if (speed <= 0.0f || back <= 0.0f) {
                continue;
            }
            // Perpendicular to the velocity and `half` long, so the tail's base is as wide as the
            // particle.
            const Vector2 side{-p.velocity.y / speed * half, p.velocity.x / speed * half};
            const Color32 clear = Color32::From(base.WithAlpha(0.0f));
            const int t = vh.currentVertCount();
            vh.AddVert({p.position.x + side.x, p.position.y + side.y}, c, {0, 0});
            vh.AddVert({p.position.x - side.x, p.position.y - side.y}, c, {0, 1});
            vh.AddVert({tail.x, tail.y}, clear, {1, 0});
            vh.AddTriangle(t, t + 1, t + 2);
        }
    }
}

} // namespace Platform::UI
