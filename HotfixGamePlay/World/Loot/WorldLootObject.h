// WorldLootObject: a pooled drop lying in the world scene (an animal's loot). It jumps out of its
// source and, when looted, flies to whoever loots it while it fades, then goes back to its pool.
// Its picture is the template's (no item picture is loaded).
#pragma once

#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>

namespace HotfixGamePlay::Items {
class ItemStack;
}

namespace HotfixGamePlay::World {

class WorldSpriteRenderer;

class WorldLootObject final : public Platform::Engine::Component, public ILootItem
{
public:
    static constexpr const char* PrefabPath = "Prefabs/vfx/Loot/DefaultLoot";
    // Seconds of the fade in and of the flight to the looter.
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kJumpHeight = 0.3f;

    WorldLootObject() = default;
    WorldLootObject(const WorldLootObject& other) : Component(other), isAutoLoot(other.isAutoLoot) {}

    static Utils::PrefabPool<WorldLootObject>& Pool();
    // A loot object from the pool holding `lootItems` (an empty stack too).
    static Platform::Tasks::Task<std::shared_ptr<WorldLootObject>>
    CreateAsync(std::shared_ptr<Items::ItemStack> lootItems);

    // Fades in over 0.5 seconds at `position`, then jumps once (0.3 high) to position +
    // jumpDirection over `duration` seconds.
    void JumpOut(Platform::Engine::Vector3 position, Platform::Engine::Vector3 jumpDirection, float duration);

    bool IsAutoLoot() const override { return isAutoLoot; }
    std::shared_ptr<Items::ItemStack> GetLootItemStack() const override { return m_Items; }
    // Flies to `by` over 0.5 seconds while fading out, then goes back to the pool.
    void OnLoot(const std::shared_ptr<Platform::Engine::GameObject>& by) override;

    std::shared_ptr<WorldSpriteRenderer> spriteRenderer() const { return m_SpriteRenderer.lock(); }
    bool isAutoLoot = false;

    void Awake() override;

private:
    std::shared_ptr<Items::ItemStack> m_Items;
    std::weak_ptr<WorldSpriteRenderer> m_SpriteRenderer;
};

} // namespace HotfixGamePlay::World
