// Animals of the world scene.
#include "HotfixGamePlay/World/Animal/SimpleAnimal.h"

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/Life/PropertyValue.h"
#include "HotfixGamePlay/World/AI/SimpleAI.h"
#include "HotfixGamePlay/World/Character/AnimationController.h"
#include "HotfixGamePlay/World/Loot/WorldLootObject.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweener.h"

#include <cmath>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

// Carries a pooled animal through one life after another. OnLoaded begins a life with a new
// number, and onHit takes a point off until die disables the component and starts deathRoutine.
// That coroutine drops the loot and then tells the death listeners, but gives up if the animal is
// gone or has begun another life in the meantime.
SimpleAnimal::~SimpleAnimal() = default;

void SimpleAnimal::Awake()
{
    m_AI = GetComponent<SimpleAI>();
    m_Animator = GetComponentInChildren<AnimationController>(true);
    // The copy constructor leaves these out, so each instance gets its own hit points and loot
    // stack here.
    m_Hp = std::make_shared<Life::PropertyValue>(Life::SubPropertyType::HitPoint, kHitPoints, nullptr);
    m_LootItem = std::make_shared<Items::ItemStack>();
}

int32_t SimpleAnimal::hitPoints() const
{
    return m_Hp ? m_Hp->value() : 0;
}

Platform::Engine::CallbackId SimpleAnimal::AddDeathListener(DeathListener listener)
{
    return m_OnDeath.Add(std::move(listener));
}

bool SimpleAnimal::RemoveDeathListener(Platform::Engine::CallbackId id)
{
    return m_OnDeath.Remove(id);
}

// Awake must have run before this, as m_Hp is used unchecked.
void SimpleAnimal::OnLoaded(std::string kind)
{
    // A death routine still waiting from the last life sees the changed number and stops.
    ++m_Life;
    m_AnimalType = std::move(kind);
    gameObject()->SetName(m_AnimalType);
    m_IsDeath = false;
    // Reverts the disabling done by die.
    SetEnabled(true);
    if (auto ai = m_AI.lock()) {
        ai->StartAI();
    }
    m_Hp->Change(kHitPoints);
}

void SimpleAnimal::OnDisable()
{
    if (auto ai = m_AI.lock()) {
        ai->StopAI();
    }
}

void SimpleAnimal::onHit(const std::shared_ptr<Platform::Engine::GameObject>& source)
{
    if (m_IsDeath) {
        return;
    }
    const Vector3 own = transform()->position();
    // With no source the difference is zero, so there is no direction to flinch in. An animal at
    // (3, 0) hit from (1, 0) gets the direction (1, 0) and moves to (3.2, 0).
    const Vector3 from = source ? source->transform()->position() : own;
    const Vector3 direction = Normalized(own - from);
    if (auto animator = m_Animator.lock()) {
        animator->Play("Hurt");
    }
    Platform::Tween::Tween::DOMove(transform(), own + direction * kFlinchDistance, kFlinchSeconds)
        ->SetDelay(kFlinchDelay);
    m_Hp->SetValue(m_Hp->value() - 1);
    // From 20 points, the twentieth hit brings the value to 0 and ends the life.
    if (m_Hp->value() <= 0) {
        die();
    }
}

void SimpleAnimal::die()
{
    if (m_IsDeath) {
        return;
    }
    // Set before anything else, so further hits are ignored while the death runs its course.
    m_IsDeath = true;
    if (auto animator = m_Animator.lock()) {
        animator->Play("Death");
    }
    if (auto ai = m_AI.lock()) {
        ai->StopAI();
    }
    SetEnabled(false);
    deathRoutine(std::static_pointer_cast<SimpleAnimal>(shared_from_this()), m_Life).Forget();
}

Platform::Tasks::Task<void> SimpleAnimal::deathRoutine(std::weak_ptr<SimpleAnimal> weak, uint64_t life)
{
    co_await Platform::Tasks::DelaySeconds(kLootDelay);
    {
        auto self = weak.lock();
        if (!self || !Platform::Engine::IsAlive(self) || self->m_Life != life) {
            co_return;
        }
        auto& random = Platform::Core::Random::Default();
        // A point inside the unit circle, drawn by rejection (uniform over the disc).
        Vector3 offset;
        // A draw of (0.9, 0.9) has length 1.27 and is rejected; (0.6, 0.7) has 0.92 and is kept.
        // After 16 misses the last draw is used although it lies outside the circle.
        for (int tries = 0; tries < 16; ++tries) {
            offset = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.0f};
            if (Length(offset) <= 1.0f) {
                break;
            }
        }
        const Vector3 position = self->transform()->position();
        auto stack = self->m_LootItem;
        // Dropped before the next wait, so the routine does not keep the animal alive; the
        // position and the stack were copied out for that reason.
        self.reset();
        // A loot that cannot be made is logged: the death still reaches the listeners, or the
        // spawner would count this animal alive for good.
        try {
            auto loot = co_await WorldLootObject::CreateAsync(stack);
            loot->JumpOut(position, offset, 1.0f);
        } catch (const std::exception& error) {
            Platform::Core::Log::Warning(std::string("An animal's loot could not be made: ") + error.what());
        }
    }
    co_await Platform::Tasks::DelaySeconds(kListenerDelay);
    // Checked afresh, since the animal may have been destroyed or taken again during the waits.
    auto self = weak.lock();
    if (!self || !Platform::Engine::IsAlive(self) || self->m_Life != life) {
        co_return;
    }
    // The local pointer holds the animal through the dispatch, in which the spawner drops its own
    // reference and returns it to the pool.
    self->m_OnDeath.Invoke("animal death", self);
}

} // namespace HotfixGamePlay::World
