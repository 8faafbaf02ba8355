// SwordSlashController: a pooled sword-slash effect, one pool per sword kind. Emitted behind a
// moving character it follows that character, turned along the swing, and opens a hit window of
// `hitDuration` seconds; it goes back to its kind's pool when its effect has played (`lifetime`
// seconds after the window). A slash is taken through Take, which gives it its kind, so that it
// returns to the pool it came from.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "HotfixGamePlay/World/Detector/IDetector.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace HotfixGamePlay::World {

class CollisionDetector;
class NormalAttackDetector;

struct SwordHitConfig
{
    std::string enemyTag;
    float startHitDelay = 0.0f; // seconds; not used: the window opens at once
    float hitDuration = 0.0f;   // seconds
    std::function<void(IHitResponder*, const std::shared_ptr<Platform::Physics2D::Collider2D>&)> onHit;
};

class SwordSlashController final : public Platform::Engine::Component
{
public:
    static constexpr const char* PrefabPathWithArgs = "Prefabs/vfx/sword/{0}";
    using SlashPool = Utils::PrefabPool<SwordSlashController, std::string>;

    SwordSlashController() = default;
    SwordSlashController(const SwordSlashController& other) : Component(other), lifetime(other.lifetime) {}

    static SlashPool& Pool();
    // A slash of `kind` from its pool, knowing its kind.
    static Platform::Tasks::Task<std::shared_ptr<SwordSlashController>> Take(std::string kind);

    // Seconds the effect plays after the hit window (the effect's start lifetime).
    float lifetime = 0.5f;

    // Runs on until the slash is back in its pool.
    Platform::Tasks::Task<void> Emit(std::shared_ptr<Platform::Engine::Transform> parent,
                                     Platform::Engine::Vector3 offset, Platform::Engine::Vector3 speed,
                                     SwordHitConfig hitConfig);
    // Local x scale along the direction (+ for >= 0), y kept, z 1.
    void Turn(float direction);
    void OnLoaded(std::string kind) { m_SwordType = std::move(kind); }

    const std::string& swordType() const { return m_SwordType; }
    std::shared_ptr<CollisionDetector> collisionDetector() const { return m_CollisionDetector.lock(); }
    const std::shared_ptr<NormalAttackDetector>& normalAttackDetector() const { return m_NormalAttackDetector; }
    std::shared_ptr<Platform::Engine::Transform> following() const { return m_Following.lock(); }

    void Awake() override;
    void Update() override;

    // The signed angle in degrees from the swing's reference direction (right for speed.x >= 0,
    // else left) to `speed`; 0 for a speed of (nearly) no length.
    static float SwingAngle(Platform::Engine::Vector3 speed);

private:
    static Platform::Tasks::Task<void> emit(std::shared_ptr<SwordSlashController> self,
                                            std::shared_ptr<Platform::Engine::Transform> parent,
                                            Platform::Engine::Vector3 offset, Platform::Engine::Vector3 speed,
                                            SwordHitConfig hitConfig);

    std::weak_ptr<CollisionDetector> m_CollisionDetector;
    std::shared_ptr<NormalAttackDetector> m_NormalAttackDetector;
    std::function<void(IHitResponder*, const std::shared_ptr<Platform::Physics2D::Collider2D>&)> m_HitCallback;
    DetectCallbackId m_DetectId = 0;
    std::weak_ptr<Platform::Engine::Transform> m_Following;
    bool m_IsFollowing = false;
    Platform::Engine::Vector3 m_FollowingOffset;
    std::string m_SwordType;
};

} // namespace HotfixGamePlay::World
