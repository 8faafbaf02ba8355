// CharacterTrail: fading after-images of a character while the component is enabled (a dash, for
// example): one every trailInterval seconds, at most maxTrailCount alive, each losing
// trailFadeSpeed of opacity per second. After-images come from one pool, taken one at a time for
// the whole game: an after-image due while another trail is taking one is skipped.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "HotfixGamePlay/World/Effect/CharacterTrialRenderer.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace HotfixGamePlay::World {

class WorldSpriteRenderer;

class CharacterTrail final : public Platform::Engine::Component
{
public:
    CharacterTrail() = default;
    CharacterTrail(const CharacterTrail& other)
        : Component(other), maxTrailCount(other.maxTrailCount), trailInterval(other.trailInterval),
          trailFadeSpeed(other.trailFadeSpeed)
    {
    }

    static Utils::PrefabPool<CharacterTrialRenderer>& Pool();
    // Whether an after-image is being taken from the pool now (by any trail).
    static bool spawning();

    int32_t maxTrailCount = 5;
    float trailInterval = 0.05f; // seconds
    float trailFadeSpeed = 0.8f; // opacity per second

    // Takes an after-image (unless one is being taken already) and appends it.
    Platform::Tasks::Task<void> addTrail();
    // Gives every after-image back (unless one is being taken).
    void removeTrial();
    const std::vector<std::shared_ptr<CharacterTrialRenderer>>& trailList() const { return m_TrailList; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static bool& spawningFlag();
    static Platform::Tasks::Task<void> take(std::weak_ptr<CharacterTrail> weak);
    void giveBackAll();

    std::vector<std::shared_ptr<CharacterTrialRenderer>> m_TrailList;
    float m_TrailTimer = 0.0f;
    std::weak_ptr<WorldSpriteRenderer> m_CharacterRenderer;
};

} // namespace HotfixGamePlay::World
