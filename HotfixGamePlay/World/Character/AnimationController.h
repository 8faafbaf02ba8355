// AnimationController: drives a character's animator and facing. Moves set its speed (which turns
// the character along x unless it aims at something); an aim keeps it facing that transform each
// frame. Facing flips the local x scale against the default facing read at start.
#pragma once

#include "HotfixGamePlay/World/Character/CharacterAnimator.h"
#include "HotfixGamePlay/World/Character/IMoveAnimator.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::World {

class AnimationController final : public Platform::Engine::Component, public IMoveAnimator, public IAttackAnimator
{
public:
    static constexpr const char* kSpeedParameter = "Speed";

    AnimationController() = default;
    AnimationController(const AnimationController& other) : Component(other), m_DefaultSign(other.m_DefaultSign) {}

    void SetSpeed(Platform::Engine::Vector3 v) override;
    void Turn(float direction) override;
    void SetAim(std::shared_ptr<Platform::Engine::Transform> aim) override { m_Aim = std::move(aim); }
    void AttackNormal() override { Play("Attack"); }
    void SetAttacking(bool attacking) { m_Attacking = attacking; }
    void Play(const std::string& state);

    Platform::Engine::Vector3 Speed() const { return m_Speed; }
    bool Attacking() const { return m_Attacking; }
    std::shared_ptr<Platform::Engine::Transform> aim() const { return m_Aim.lock(); }
    float defaultSign() const { return m_DefaultSign; }
    std::shared_ptr<CharacterAnimator> animator() const { return m_Animator.lock(); }

    void Start() override;
    void Update() override;
    void OnDisable() override { m_Aim.reset(); }

private:
    std::shared_ptr<CharacterAnimator> animatorNow();

    std::weak_ptr<CharacterAnimator> m_Animator;
    Platform::Engine::Vector3 m_Speed;
    bool m_Attacking = false;
    std::weak_ptr<Platform::Engine::Transform> m_Aim;
    float m_DefaultSign = 1.0f;
};

} // namespace HotfixGamePlay::World
