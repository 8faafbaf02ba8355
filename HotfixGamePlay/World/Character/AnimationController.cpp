// The character's animation and facing.
#include "HotfixGamePlay/World/Character/AnimationController.h"

#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Engine/Transform.h"

#include <cmath>

namespace HotfixGamePlay::World {

void AnimationController::Start()
{
    m_Animator = GetComponentInChildren<CharacterAnimator>(true);
    Play("Idle");
    m_DefaultSign = transform()->localScale().x >= 0.0f ? 1.0f : -1.0f;
}

void AnimationController::Update()
{
    auto target = m_Aim.lock();
    // The aim is held weakly and may be destroyed at any time; facing then follows the movement
    // again. A target at x 3 seen from x 5 gives -2, a turn to the left.
    if (target && Platform::Engine::IsAlive(target)) {
        Turn(target->position().x - transform()->position().x);
    }
}

// Multiplies the size of the x scale by the wanted side and the default sign. With a default sign
// of -1 and an x scale of -2, direction 1 gives -2 and direction -1 gives 2.
void AnimationController::Turn(float direction)
{
    auto own = transform();
    const auto scale = own->localScale();
    const float s = direction >= 0.0f ? 1.0f : -1.0f;
    own->SetLocalScale({std::fabs(scale.x) * s * m_DefaultSign, scale.y, 1.0f});
}

void AnimationController::SetSpeed(Platform::Engine::Vector3 v)
{
    // A living aim decides the facing, and a purely vertical move keeps the present one.
    if (v.x != 0.0f && !IsAlive(m_Aim)) {
        Turn(v.x);
    }
    m_Speed = v;
    // During an attack the speed is recorded in m_Speed but not passed to the animator.
    if (!m_Attacking) {
        if (auto animator = animatorNow()) {
            animator->SetFloat(kSpeedParameter, Length(v));
        }
    }
}

void AnimationController::Play(const std::string& state)
{
    if (auto animator = animatorNow()) {
        animator->Play(state);
    }
}

} // namespace HotfixGamePlay::World

namespace HotfixGamePlay::World {

// Moves may start before the first frame's Start: the animator is found on first use then.
std::shared_ptr<CharacterAnimator> AnimationController::animatorNow()
{
    auto animator = m_Animator.lock();
    if (!animator && gameObject()) {
        animator = GetComponentInChildren<CharacterAnimator>(true);
        m_Animator = animator;
    }
    return animator;
}

} // namespace HotfixGamePlay::World
