// WorldCameraController: following, clamping and moving the camera.
#include "HotfixGamePlay/World/WorldCameraController.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Tween/Tween.h"

#include <cmath>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

namespace {

// Moves the camera after a target in the fixed physics step, keeping its centre inside the world
// bounds and its own z. FollowTo chooses the target and brings the camera there at once or by a
// tween; only then does FollowStep take over. The target is held weakly, and without a living one
// the goal is the camera's own position, so it stays put. The latest camera to wake up is the one
// Instance returns.
WorldCameraController*& instance()
{
    static WorldCameraController* current = nullptr;
    return current;
}

// Below the minimum gives the minimum, otherwise above the maximum gives the maximum.
float clampAxis(float value, float lo, float hi)
{
    // With limits -10 and 10, 12 becomes 10. NaN fails both comparisons and comes back unchanged.
    if (value < lo) {
        return lo;
    }
    return value > hi ? hi : value;
}

} // namespace

WorldCameraController* WorldCameraController::Instance()
{
    return instance();
}

void WorldCameraController::Awake()
{
    instance() = this;
}

void WorldCameraController::OnDestroy()
{
    // A newer camera may have taken the place already; destroying the older one must not clear it.
    if (instance() == this) {
        instance() = nullptr;
    }
}

void WorldCameraController::OnEnable()
{
    // The step holds the camera weakly, so the registration does not keep it alive.
    std::weak_ptr<Platform::Core::RefObject> weak = weak_from_this();
    m_Step = Platform::Physics2D::Physics2D::AddFixedUpdate([weak] {
        auto self = std::static_pointer_cast<WorldCameraController>(weak.lock());
        if (self && Platform::Engine::IsAlive(self)) {
            self->FollowStep();
        }
    });
}

void WorldCameraController::OnDisable()
{
    // Zero means no step is registered, so disabling twice does nothing more.
    if (m_Step != 0) {
        Platform::Physics2D::Physics2D::RemoveFixedUpdate(m_Step);
        m_Step = 0;
    }
}

void WorldCameraController::UpdateWorldBound(Vector3 center, Vector3 size)
{
    m_WorldBounds = Platform::Engine::Bounds(center, size);
}

Vector3 WorldCameraController::tarGetPosition() const
{
    const Vector3 own = transform()->position();
    auto target = m_Target.lock();
    if (!target || !Platform::Engine::IsAlive(target)) {
        return own;
    }
    const Vector3 p = target->transform()->position();
    const Vector3 lo = m_WorldBounds.min();
    const Vector3 hi = m_WorldBounds.max();
    return {clampAxis(p.x, lo.x, hi.x), clampAxis(p.y, lo.y, hi.y), own.z};
}

float WorldCameraController::distanceToTarget() const
{
    const Vector3 d = tarGetPosition() - transform()->position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

void WorldCameraController::FollowStep()
{
    if (!m_IsFollowing) {
        return;
    }
    const Vector3 own = transform()->position();
    const Vector3 goal = tarGetPosition();
    const float d = distanceToTarget();
    // A camera this close lands exactly on the goal without overshooting, and with a positive
    // maxMoveSpeed a distance of 0 never reaches the division below.
    if (std::isnan(d) || d < maxMoveSpeed) {
        transform()->SetPosition(goal);
        return;
    }
    // maxMoveSpeed is a distance per fixed step: at distance 5 and speed 0.5 the camera covers a
    // tenth of the way.
    const Vector3 step = (goal - own) * (maxMoveSpeed / d);
    transform()->SetPosition(own + step);
}

void WorldCameraController::JumpToFollowPos()
{
    if (m_IsFollowing) {
        transform()->SetPosition(tarGetPosition());
    }
}

bool WorldCameraController::isNearFollowTarget() const
{
    return distanceToTarget() < maxMoveSpeed;
}

Platform::Tasks::Task<void> WorldCameraController::FollowTo(std::shared_ptr<Platform::Engine::GameObject> other,
                                                            bool moveSmoothly, float duration)
{
    // Keeps the camera object alive while the coroutine waits.
    auto self = std::static_pointer_cast<WorldCameraController>(shared_from_this());
    // Following stops first, so FollowStep does not pull against the tween. A null target ends
    // here with following off.
    m_IsFollowing = false;
    m_Target = other;
    if (!other) {
        co_return;
    }
    if (!moveSmoothly) {
        transform()->SetPosition(tarGetPosition());
    } else {
        auto cameraTransform = transform();
        Platform::Tween::Tween::Complete(cameraTransform);
        // The goal is taken once; a target that moves meanwhile is caught up with by FollowStep.
        auto tween = Platform::Tween::Tween::DOMove(cameraTransform, tarGetPosition(), duration);
        try {
            co_await tween->AsTask();
        } catch (const std::exception&) {
            // A killed tween leaves the camera where it got to; following takes over from there.
        }
    }
    // The camera may have been destroyed during the wait.
    if (!Platform::Engine::IsAlive(self)) {
        co_return;
    }
    m_IsFollowing = static_cast<bool>(m_Target.lock());
}

} // namespace HotfixGamePlay::World
