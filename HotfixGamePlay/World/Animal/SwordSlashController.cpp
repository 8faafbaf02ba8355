// Pooled sword slashes.
#include "HotfixGamePlay/World/Animal/SwordSlashController.h"

#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Detector/Detectors.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

// The pool is made on the first call and shared by every slash; the kind passed to GetAsync and
// Return selects within it.
SwordSlashController::SlashPool& SwordSlashController::Pool()
{
    static SlashPool pool;
    return pool;
}

Platform::Tasks::Task<std::shared_ptr<SwordSlashController>> SwordSlashController::Take(std::string kind)
{
    auto slash = co_await Pool().GetAsync(kind);
    // The kind must be set before the slash is handed out, since emit returns it to the pool under
    // m_SwordType.
    slash->OnLoaded(kind);
    co_return slash;
}

void SwordSlashController::Awake()
{
    // A detector already on the object is reused. It stays off until emit opens the hit window.
    auto detector = GetComponent<CollisionDetector>();
    if (!detector) {
        detector = AddComponent<CollisionDetector>();
    }
    detector->SetEnabled(false);
    m_CollisionDetector = detector;
    m_NormalAttackDetector = std::make_shared<NormalAttackDetector>();
    detector->AddDetector(m_NormalAttackDetector);
}

void SwordSlashController::Update()
{
    if (!m_IsFollowing) {
        return;
    }
    auto parent = m_Following.lock();
    // When the followed transform is gone, the slash stops where it last stood and plays out
    // there.
    if (!parent || !Platform::Engine::IsAlive(parent)) {
        m_IsFollowing = false;
        m_Following.reset();
        return;
    }
    transform()->SetPosition(parent->position() + m_FollowingOffset);
}

// Takes the size from the absolute x scale, so repeated turns the same way do not flip it back: x
// scale -2 becomes 2 for direction 3 and stays -2 for direction -1.
void SwordSlashController::Turn(float direction)
{
    auto own = transform();
    const auto scale = own->localScale();
    own->SetLocalScale({std::fabs(scale.x) * (direction >= 0.0f ? 1.0f : -1.0f), scale.y, 1.0f});
}

// The arc cosine gives the size of the angle and the z of the cross product its sign. Speed (0, 1,
// 0) is measured from the right and gives 90; speed (-1, 1, 0) is measured from the left and gives
// -45.
float SwordSlashController::SwingAngle(Vector3 speed)
{
    const Vector3 reference = speed.x >= 0.0f ? Vector3{1.0f, 0.0f, 0.0f} : Vector3{-1.0f, 0.0f, 0.0f};
    const float lengths = Length(reference) * Length(speed);
    // Avoids dividing by zero for a speed without length.
    if (lengths < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient just past 1 or -1, where acos gives NaN, hence the clamp.
    const float cosine =
        std::clamp((reference.x * speed.x + reference.y * speed.y + reference.z * speed.z) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
    const float crossZ = reference.x * speed.y - reference.y * speed.x;
    return crossZ >= 0.0f ? degrees : -degrees;
}

Platform::Tasks::Task<void> SwordSlashController::Emit(std::shared_ptr<Platform::Engine::Transform> parent,
                                                       Vector3 offset, Vector3 speed, SwordHitConfig hitConfig)
{
    // The coroutine receives a shared pointer to the slash, which keeps the object in memory
    // through both waits.
    return emit(std::static_pointer_cast<SwordSlashController>(shared_from_this()), std::move(parent), offset, speed,
                std::move(hitConfig));
}

Platform::Tasks::Task<void> SwordSlashController::emit(std::shared_ptr<SwordSlashController> self,
                                                       std::shared_ptr<Platform::Engine::Transform> parent,
                                                       Vector3 offset, Vector3 speed, SwordHitConfig hitConfig)
{
    self->Turn(speed.x);
    const float duration = self->lifetime;
    self->m_Following = parent;
    // A null parent is allowed: the slash then follows nothing and keeps its current position.
    self->m_IsFollowing = parent != nullptr;
    self->m_FollowingOffset = {-offset.x, offset.y, offset.z};
    if (parent) {
        // Placed at once rather than at the next Update, so a reused slash does not linger where
        // it was last used.
        self->transform()->SetPosition(parent->position() + self->m_FollowingOffset);
    }
    self->transform()->SetAngle(SwingAngle(speed));

    auto detector = self->m_CollisionDetector.lock();
    if (detector) {
        detector->SetEnabled(true);
    }
    self->m_HitCallback = hitConfig.onHit;
    self->m_NormalAttackDetector->SetTag(hitConfig.enemyTag);
    // The slash owns the detector that stores this handler, so capturing a shared pointer would
    // form a cycle that keeps both alive.
    std::weak_ptr<SwordSlashController> weak = self;
    self->m_DetectId = self->m_NormalAttackDetector->onDetect(
        [weak](IDetector&, const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) {
            auto slash = weak.lock();
            if (!slash || !slash->m_HitCallback) {
                return;
            }
            auto object = collider ? collider->gameObject() : nullptr;
            // The callback is still called when the collider's object has no hit responder, so
            // onHit must accept a null first argument.
            slash->m_HitCallback(object ? FindTargetInterface<IHitResponder>(*object) : nullptr, collider);
        });
    co_await Platform::Tasks::DelaySeconds(hitConfig.hitDuration);
    // The local pointer keeps the detector's memory, but the engine may have destroyed the
    // component during the wait.
    if (detector && Platform::Engine::IsAlive(detector)) {
        detector->SetEnabled(false);
    }
    self->m_HitCallback = nullptr;
    // The handler must go before the slash is pooled, or the next emit would add a second one
    // beside it.
    self->m_NormalAttackDetector->offDetect(self->m_DetectId);
    self->m_DetectId = 0;

    // This wait follows the hit window: with a hitDuration of 0.2 and a lifetime of 0.5, the slash
    // is returned after about 0.7 seconds.
    co_await Platform::Tasks::DelaySeconds(duration);
    self->m_IsFollowing = false;
    self->m_Following.reset();
    // A slash destroyed while it played must not go back into the pool.
    if (Platform::Engine::IsAlive(self)) {
        Pool().Return(self, self->m_SwordType);
    }
}

} // namespace HotfixGamePlay::World
