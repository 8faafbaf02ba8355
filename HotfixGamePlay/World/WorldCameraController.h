// WorldCameraController: the world scene's camera rig. While following, each physics step moves
// the camera at most maxMoveSpeed world units toward its target, whose position is clamped into
// the clamp box (worldBounds) and taken at the camera's own depth. The world map sets the clamp box
// from its active places; until then it is infinite. When the world is smaller than the view the
// box has a negative size (its minimum above its maximum): a target below the minimum then gets
// the minimum and any other the maximum. The last controller made is Instance().
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"
#include "Platform/Engine/World/Bounds.h"
#include "Platform/Tasks/Task.h"

#include <limits>
#include <memory>

namespace HotfixGamePlay::World {

class WorldCameraController final : public Platform::Engine::Component
{
public:
    // World units per physics step.
    static constexpr float maxMoveSpeed = 0.2f;

    WorldCameraController() = default;
    WorldCameraController(const WorldCameraController& other)
        : Component(other), m_Target(other.m_Target), m_IsFollowing(other.m_IsFollowing),
          m_WorldBounds(other.m_WorldBounds)
    {
    }

    // Null when none exists.
    static WorldCameraController* Instance();

    // Stops following and takes `other` as the target; without moveSmoothly the camera jumps to it,
    // with it the camera tweens there over `duration` seconds (other tweens of the camera are
    // finished first). Following resumes at the end when there is a target (also when the tween
    // was killed). No target: following stays off and the camera stays where it is.
    Platform::Tasks::Task<void> FollowTo(std::shared_ptr<Platform::Engine::GameObject> other, bool moveSmoothly,
                                         float duration);
    // While following, the camera takes its target position at once.
    void JumpToFollowPos();
    std::shared_ptr<Platform::Engine::GameObject> GetFollowTarget() const { return m_Target.lock(); }
    // Within one step of the target position.
    bool isNearFollowTarget() const;
    void UpdateWorldBound(Platform::Engine::Vector3 center, Platform::Engine::Vector3 size);

    // The target's position clamped into the clamp box, at the camera's depth.
    Platform::Engine::Vector3 tarGetPosition() const;
    // One physics step of following (what the step hook runs).
    void FollowStep();

    bool isFollowing() const { return m_IsFollowing; }
    void SetFollowing(bool following) { m_IsFollowing = following; }
    void SetFollowTarget(std::shared_ptr<Platform::Engine::GameObject> target) { m_Target = std::move(target); }
    const Platform::Engine::Bounds& worldBounds() const { return m_WorldBounds; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float distanceToTarget() const;

    std::weak_ptr<Platform::Engine::GameObject> m_Target;
    bool m_IsFollowing = false;
    Platform::Engine::Bounds m_WorldBounds{{0.0f, 0.0f, 0.0f},
                                           {std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity(),
                                            std::numeric_limits<float>::infinity()}};
    Platform::Engine::CallbackId m_Step = 0;
};

} // namespace HotfixGamePlay::World
