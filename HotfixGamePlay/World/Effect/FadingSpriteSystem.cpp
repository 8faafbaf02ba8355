// The easing of fading scenery.
#include "HotfixGamePlay/World/Effect/FadingSpriteSystem.h"

#include "HotfixGamePlay/World/Effect/FadingObject.h"
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"

#include <algorithm>
#include <cmath>

namespace HotfixGamePlay::World {

// Moves each active object's alpha toward its targetAlpha by one damped step per frame and
// repaints its sprites when the step is large enough to matter. The easing state (alpha and
// velocity) lives in the object, so Step can be static and one system serves them all.
float FadingSpriteSystem::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                     float deltaTime)
{
    // The floor keeps the division below finite when smoothTime is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): with 0.1 s of smoothing and a 0.02 s frame, omega is 20, x is 0.4 and
    // decay about 0.67.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the speed by shortening the distance: at most 1 * 0.1 counts, so a fade from 1 to 0.5
    // first aims at 0.9. The real target stays in goal for the overshoot test.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // No overshoot past the goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = deltaTime > 0.0f ? (output - goal) / deltaTime : 0.0f;
    }
    return output;
}

void FadingSpriteSystem::Step(float deltaTime)
{
    for (FadingObject* fading : FadingObject::Instances()) {
        auto object = fading->gameObject();
        // An inactive object keeps its alpha and velocity and goes on from them when it is active
        // again.
        if (!object || !object->activeInHierarchy()) {
            continue;
        }
        const float eased =
            SmoothDamp(fading->alpha, fading->targetAlpha, fading->velocity, kSmoothTime, kMaxSpeed, deltaTime);
        // SmoothDamp has already updated the velocity even when alpha is left alone, so at very
        // short frames a starting fade gathers speed until its step reaches the threshold.
        if (std::fabs(eased - fading->alpha) < kMinChange) {
            continue;
        }
        fading->alpha = eased;
        for (const auto& renderer : fading->renderers()) {
            if (Platform::Engine::IsAlive(renderer)) {
                renderer->SetColor(Platform::Engine::Color::White().WithAlpha(eased));
            }
        }
    }
}

void FadingSpriteSystem::Update()
{
    Step(Platform::Engine::Time::deltaTime());
}

} // namespace HotfixGamePlay::World
