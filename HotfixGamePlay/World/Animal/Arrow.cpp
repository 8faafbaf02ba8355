// Pooled arrows.
#include "HotfixGamePlay/World/Animal/Arrow.h"

#include "HotfixGamePlay/World/Animal/HitArea.h"
#include "HotfixGamePlay/World/Effect/CharacterTrail.h"
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/TaskState.h"

#include <cmath>
#include <numbers>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

// Takes a pooled arrow through one flight. Fire places it, sets its speed and heading, adds one
// listener to the hit area and starts a timed return. Whichever comes first, a hit through Bang or
// the end of the time, gives the arrow back, and OnDisable then undoes what Fire set up, so that
// nothing of this flight reaches the next.
Utils::PrefabPool<Arrow>& Arrow::Pool()
{
    static Utils::PrefabPool<Arrow> pool;
    return pool;
}

Platform::Tasks::Task<std::shared_ptr<Arrow>> Arrow::CreateAsync()
{
    return Pool().GetAsync();
}

// Finds the parts once per instance and holds them weakly; the methods below lock them at each use
// and pass over a missing one.
void Arrow::Awake()
{
    m_SpRender = GetComponentInChildren<WorldSpriteRenderer>(true);
    m_Rigidbody = GetComponent<Platform::Physics2D::Rigidbody2D>();
    m_HitArea = GetComponentInChildren<HitArea>(true);
    auto object = gameObject();
    m_Trail = object->FindChild("Trail");
    m_Impact = object->FindChild("Impact");
}

// Call it once per take from the pool: the listener added here goes only in OnDisable, so a second
// call before that would report each hit twice.
void Arrow::Fire(const std::shared_ptr<Platform::Engine::Transform>& from,
                 std::shared_ptr<Platform::Engine::Sprite> sprite, Vector3 velocity, float maxAlive, HitCallback onHit)
{
    auto own = transform();
    if (from) {
        // Parented with zeroed local values, then set free: the arrow starts where `from` is,
        // turned as it is.
        own->SetParent(from, false);
        own->SetLocalPosition({});
        own->SetLocalAngle(0.0f);
        own->SetParent(nullptr, true);
    }
    // A null sprite leaves the renderer's current one in place.
    if (auto render = m_SpRender.lock(); render && sprite) {
        render->SetSprite(std::move(sprite));
    }
    if (auto body = m_Rigidbody.lock()) {
        body->SetVelocity(velocity.xy());
    }
    const Vector3 direction = Normalized(velocity);
    // A velocity of (0, 5) gives atan2(1, 0), which is 90 degrees. With no velocity there is no
    // heading, and the arrow keeps the angle it has.
    if (Length(direction) > 0.0f) {
        own->SetAngle(std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>);
    }
    if (auto area = m_HitArea.lock()) {
        std::weak_ptr<Arrow> weak = std::static_pointer_cast<Arrow>(shared_from_this());
        // One listener: the arrow goes back first, then the shooter hears of the hit (returning
        // drops the area's listeners, which would skip a second one in this very dispatch).
        area->AddListener([weak, onHit](const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) {
            if (auto self = weak.lock()) {
                self->Bang(collider);
            }
            if (onHit) {
                onHit(collider);
            }
        });
    }
    // OnDisable cancels and drops the source, so each flight makes its own.
    m_PendingReturn = std::make_unique<Platform::Tasks::CancellationTokenSource>();
    returnLater(std::static_pointer_cast<Arrow>(shared_from_this()), maxAlive, m_PendingReturn->Token()).Forget();
}

// Holds the arrow weakly, so a waiting timer does not keep it alive. Cancellation is the normal
// end after a hit, which is why the exception is swallowed.
Platform::Tasks::Task<void> Arrow::returnLater(std::weak_ptr<Arrow> weak, float seconds,
                                               Platform::Tasks::CancellationToken token)
{
    try {
        co_await Platform::Tasks::DelaySeconds(seconds, Platform::Tasks::DelayType::Scaled, token);
    } catch (const Platform::Tasks::OperationCanceledException&) {
        co_return;
    }
    // The cancel may come after the delay has finished but before this resumes; going on would
    // return an arrow that is already back in the pool or flying again.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    if (auto self = weak.lock()) {
        Pool().Return(self);
    }
}

// OnDisable does not reset the tag, so it lasts into later flights until it is set again.
void Arrow::SetEnemyTag(const std::string& tag)
{
    if (auto area = m_HitArea.lock()) {
        area->SetEnemyTag(tag);
    }
}

void Arrow::Bang(const std::shared_ptr<Platform::Physics2D::Collider2D>& /*collider*/)
{
    Pool().Return(std::static_pointer_cast<Arrow>(shared_from_this()));
}

void Arrow::OnDisable()
{
    // Otherwise the next flight would also call the previous shooter's onHit.
    if (auto area = m_HitArea.lock()) {
        area->RemoveAllListener();
    }
    if (auto trail = m_Trail.lock()) {
        for (const auto& effect : trail->GetComponentsInChildren<CharacterTrail>(true)) {
            effect->removeTrial();
        }
    }
    // After a hit the timer is still waiting and would return the arrow a second time.
    if (m_PendingReturn) {
        m_PendingReturn->Cancel();
        m_PendingReturn.reset();
    }
    if (auto body = m_Rigidbody.lock()) {
        body->SetVelocity({});
    }
}

} // namespace HotfixGamePlay::World
