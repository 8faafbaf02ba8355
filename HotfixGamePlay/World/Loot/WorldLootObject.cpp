// Pooled loot drops.
#include "HotfixGamePlay/World/Loot/WorldLootObject.h"

#include "HotfixGamePlay/Items/ItemStack.h"
#include "HotfixGamePlay/World/Effect/WorldSpriteRenderer.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweener.h"

namespace HotfixGamePlay::World {

using Platform::Tween::Tween;

// Hands out loot objects from one shared pool and plays their animations. CreateAsync takes an
// object and gives it a stack, JumpOut shows it, and OnLoot hides it and returns it to that same
// pool. Both animations fade the sprite that Awake found; an object without one still moves and is
// still returned.
Utils::PrefabPool<WorldLootObject>& WorldLootObject::Pool()
{
    static Utils::PrefabPool<WorldLootObject> pool;
    return pool;
}

void WorldLootObject::Awake()
{
    m_SpriteRenderer = GetComponentInChildren<WorldSpriteRenderer>(true);
}

Platform::Tasks::Task<std::shared_ptr<WorldLootObject>>
WorldLootObject::CreateAsync(std::shared_ptr<Items::ItemStack> lootItems)
{
    auto loot = co_await Pool().GetAsync();
    // OnLoot leaves the stack in place, so this assignment is what replaces the one from an
    // earlier use.
    loot->m_Items = std::move(lootItems);
    co_return loot;
}

namespace {

// Eases a picture's opacity to `to`; the tween is killed with the picture.
std::shared_ptr<Platform::Tween::Tweener> fade(const std::shared_ptr<WorldSpriteRenderer>& sprite, float to,
                                               float seconds)
{
    // The weak pointer keeps the tween from owning the sprite, and IsAlive covers a sprite that is
    // destroyed but still referenced elsewhere.
    std::weak_ptr<WorldSpriteRenderer> weak = sprite;
    auto tween = Tween::To(sprite->alpha(), to, seconds, [weak](float value) {
        if (auto target = weak.lock(); target && Platform::Engine::IsAlive(target)) {
            target->SetAlpha(value);
        }
    });
    tween->SetTarget(sprite.get());
    return tween;
}

} // namespace

void WorldLootObject::JumpOut(Platform::Engine::Vector3 position, Platform::Engine::Vector3 jumpDirection,
                              float duration)
{
    if (auto sprite = spriteRenderer()) {
        fade(sprite, 1.0f, kFadeSeconds);
    }
    transform()->SetPosition(position);
    Tween::DOJump(transform(), position + jumpDirection, kJumpHeight, 1, duration);
}

void WorldLootObject::OnLoot(const std::shared_ptr<Platform::Engine::GameObject>& by)
{
    if (by) {
        // The looter's position is read once, so the flight does not follow a looter who moves on.
        Tween::DOMove(transform(), by->transform()->position(), kFadeSeconds);
    }
    std::weak_ptr<WorldLootObject> weak = std::static_pointer_cast<WorldLootObject>(shared_from_this());
    auto giveBack = [weak] {
        if (auto self = weak.lock()) {
            Pool().Return(self);
        }
    };
    if (auto sprite = spriteRenderer()) {
        fade(sprite, 0.0f, kFadeSeconds)->OnComplete(giveBack);
    } else {
        // Without a fade there is no completion to wait for.
        giveBack();
    }
}

} // namespace HotfixGamePlay::World
