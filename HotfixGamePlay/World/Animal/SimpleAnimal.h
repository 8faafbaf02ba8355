// SimpleAnimal: an animal of the world scene, taken from the spawners' pool by kind. It has 20 hit
// points and runs its behaviour tree while taken; a hit (unless it is dead) makes it flinch away
// from the source and costs one point; at none it dies: it stops, drops its loot 0.7 seconds later
// and tells its death listeners 0.5 seconds after that (the spawner then gives it back).
#pragma once

#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Component.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>

namespace HotfixGamePlay::Items {
class ItemStack;
}
namespace HotfixGamePlay::Life {
class PropertyValue;
}

namespace HotfixGamePlay::World {

class AnimationController;
class SimpleAI;

class SimpleAnimal final : public Platform::Engine::Component, public IHitResponder
{
public:
    static constexpr const char* PrefabPathWithArgs = "Prefabs/Animal/{0}/Main";
    static constexpr int32_t kHitPoints = 20;
    // Seconds: the flinch's delay and length, and its distance in world units.
    static constexpr float kFlinchDelay = 0.15f;
    static constexpr float kFlinchSeconds = 0.25f;
    static constexpr float kFlinchDistance = 0.2f;
    // Seconds from death to the loot, and from the loot to the death listeners.
    static constexpr double kLootDelay = 0.7;
    static constexpr double kListenerDelay = 0.5;

    using DeathListener = std::function<void(const std::shared_ptr<SimpleAnimal>&)>;

    SimpleAnimal() = default;
    SimpleAnimal(const SimpleAnimal& other) : Component(other), animalHeight(other.animalHeight) {}
    ~SimpleAnimal() override;

    Platform::Engine::CallbackId AddDeathListener(DeathListener listener);
    bool RemoveDeathListener(Platform::Engine::CallbackId id);
    // Each take from the pool: named after its kind, alive with full hit points, its AI started.
    void OnLoaded(std::string kind);
    void onHit(const std::shared_ptr<Platform::Engine::GameObject>& source) override;
    void bindAttackInfo() {}

    const std::string& animalType() const { return m_AnimalType; }
    float animalHeight = 0.0f;
    bool isDeath() const { return m_IsDeath; }
    int32_t hitPoints() const;
    const std::shared_ptr<Items::ItemStack>& lootItem() const { return m_LootItem; }
    std::shared_ptr<SimpleAI> ai() const { return m_AI.lock(); }

    void Awake() override;
    void OnDisable() override;

private:
    void die();
    static Platform::Tasks::Task<void> deathRoutine(std::weak_ptr<SimpleAnimal> weak, uint64_t life);

    std::string m_AnimalType;
    std::weak_ptr<AnimationController> m_Animator;
    std::weak_ptr<SimpleAI> m_AI;
    std::shared_ptr<Life::PropertyValue> m_Hp;
    std::shared_ptr<Items::ItemStack> m_LootItem;
    bool m_IsDeath = false;
    // Counts the takes from the pool: a death routine of an earlier life stops.
    uint64_t m_Life = 0;
    Platform::Engine::CallbackList<const std::shared_ptr<SimpleAnimal>&> m_OnDeath;
};

} // namespace HotfixGamePlay::World
