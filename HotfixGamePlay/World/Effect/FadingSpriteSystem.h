// FadingSpriteSystem: the one component of a scene that eases every live fading object's opacity
// toward its target each frame (a critically damped ease of 0.1 seconds, at most 1 opacity per
// second). The pictures lose any tint: their colour becomes white with the eased opacity.
#pragma once

#include "Platform/Engine/Component.h"

namespace HotfixGamePlay::World {

class FadingSpriteSystem final : public Platform::Engine::Component
{
public:
    static constexpr float kSmoothTime = 0.1f; // seconds
    static constexpr float kMaxSpeed = 1.0f;   // opacity per second
    // Changes below this are not applied.
    static constexpr float kMinChange = 0.001f;

    FadingSpriteSystem() = default;
    FadingSpriteSystem(const FadingSpriteSystem& other) : Component(other) {}

    // One easing step of `deltaTime` seconds for every live fading object.
    static void Step(float deltaTime);
    // A critically damped ease of `current` toward `target`; `velocity` carries its state.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    void Update() override;
};

} // namespace HotfixGamePlay::World
