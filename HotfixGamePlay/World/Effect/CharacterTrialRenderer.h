// CharacterTrialRenderer (spelled so): one fading after-image of a character, taken from the
// trails' pool. It copies the character's place, turn and scale when it starts, and shrinks as it
// fades.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <memory>

namespace HotfixGamePlay::World {

class WorldSpriteRenderer;

class CharacterTrialRenderer final : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPath = "Prefabs/vfx/Trail/CharacterTrail";

    CharacterTrialRenderer() = default;
    CharacterTrialRenderer(const CharacterTrialRenderer& other) : Component(other), defaultAlpha(other.defaultAlpha) {}

    float defaultAlpha = 0.6f;

    // Opacity defaultAlpha; the parent's position and angle; its local scale times
    // originalScale.x * defaultAlpha.
    void Init(const std::shared_ptr<Platform::Engine::Transform>& parent);
    // Loses `delta` of opacity; the scale follows the new opacity.
    void updateAlpha(float delta);
    float Alpha() const;
    void updateSortingOrder(int order);
    Platform::Engine::Vector3 originalScale() const { return m_OriginalScale; }

    void Awake() override;

private:
    std::weak_ptr<WorldSpriteRenderer> m_SpRenderer;
    Platform::Engine::Vector3 m_OriginalScale{1.0f, 1.0f, 1.0f};
    std::weak_ptr<Platform::Engine::Transform> m_Parent;
};

} // namespace HotfixGamePlay::World
