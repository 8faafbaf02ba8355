// One timed move of a character.
#include "HotfixGamePlay/World/Character/NPCMoveTask.h"

#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Engine/Time.h"
#include "Platform/Physics2D/Rigidbody2D.h"

#include <cmath>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

int64_t NPCMoveTask::currentTime() const
{
    if (now) {
        return now();
    }
    return static_cast<int64_t>(std::llround(Platform::Engine::Time::time() * 1000.0));
}

Platform::Tasks::Task<bool> NPCMoveTask::DoMove(Vector3 target, Vector3 speed, int64_t expectTime)
{
    targetPos = target;
    auto body = rigidbody.lock();
    startPos = body ? Vector3(body->position()) : Vector3{};
    startPos.z = 0.0f;
    startTime = currentTime();
    isComplete = false;

    const float distance = Distance(target, startPos);
    const float speedLength = Length(speed);
    // A speed of (nearly) nothing would never arrive, and its awaiter would wait for good: such a
    // move ends at once as completed, having moved nothing.
    if (distance < kMinDistance || speedLength <= kMinSpeed) {
        isComplete = true;
        moveSpeed = {};
        return Platform::Tasks::Task<bool>::FromResult(true);
    }
    moveSpeed = Normalized(target - startPos) * speedLength;
    moveTime = static_cast<int64_t>(distance / speedLength * 1000.0f);
    if (auto anim = animator.lock()) {
        anim->SetSpeed(moveSpeed);
    }
    if (expectTime > 0 && expectTime < moveTime) {
        moveTime = expectTime;
    }
    m_Tcs = std::make_unique<Platform::Tasks::TaskCompletionSource<bool>>();
    return m_Tcs->GetTask();
}

void NPCMoveTask::Update()
{
    if (isComplete || Length(moveSpeed) <= kMinSpeed) {
        return;
    }
    if (currentTime() - startTime < moveTime) {
        if (auto body = rigidbody.lock()) {
            body->SetVelocity({moveSpeed.x, moveSpeed.y});
        }
    } else {
        Complete();
    }
}

void NPCMoveTask::Complete()
{
    stop(false);
}

void NPCMoveTask::Cancel()
{
    stop(true);
}

void NPCMoveTask::stop(bool cancelled)
{
    // The state is settled before the awaiter hears of it: an awaiter that starts the next move
    // at once must find this one over.
    auto tcs = std::move(m_Tcs);
    if (auto anim = animator.lock()) {
        anim->SetSpeed({});
    }
    if (auto body = rigidbody.lock()) {
        body->SetVelocity({});
    }
    isComplete = true;
    if (tcs) {
        if (cancelled) {
            tcs->TrySetCanceled();
        } else {
            tcs->TrySetResult(true);
        }
    }
}

} // namespace HotfixGamePlay::World
