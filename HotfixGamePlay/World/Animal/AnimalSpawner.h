// Enemy spawners: keep count of the animals they spawned and tell their owner when one dies, when
// all have died, and when the spawner is disposed with animals alive. AnimalSpawner takes animals
// of random kinds from one shared pool of animal templates, keyed by kind.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PrefabPool.h"
#include "HotfixGamePlay/World/Animal/SimpleAnimal.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HotfixGamePlay::World {

class IEnemySpawner
{
public:
    using Callback = std::function<void()>;
    virtual ~IEnemySpawner() = default;
    virtual int32_t CurrentAlive() const = 0;
    // `count` enemies within `range` of `position`, `interval` seconds apart (each wait drawn
    // within half a second either side, never below 0).
    virtual Platform::Tasks::Task<void> Spawn(int32_t count, Platform::Engine::Vector3 position, float range,
                                              float interval) = 0;
    virtual Platform::Tasks::Task<void> Spawn(std::string variant, int32_t count, Platform::Engine::Vector3 position,
                                              float range, float interval) = 0;
    virtual void OnDeathSingle(Callback callback) = 0;
    virtual void OnDeathAll(Callback callback) = 0;
    virtual void OnTerminate(Callback callback) = 0;
    virtual void Dispose() = 0;
};

class EnemySpawner : public IEnemySpawner
{
public:
    // The variant is not used: the same as the plain Spawn.
    Platform::Tasks::Task<void> Spawn(std::string /*variant*/, int32_t count, Platform::Engine::Vector3 position,
                                      float range, float interval) override
    {
        return Spawn(count, position, range, interval);
    }
    using IEnemySpawner::Spawn;
};

class AnimalSpawner final : public EnemySpawner, public std::enable_shared_from_this<AnimalSpawner>
{
public:
    static constexpr const char* kMenuName = "EnemySpawner/AnimalSpawner";
    static constexpr int kMenuOrder = 1;
    static constexpr float kSpawnVariance = 0.5f;

    using AnimalPool = Utils::PrefabPool<SimpleAnimal, std::string>;
    static AnimalPool& Pool();

    explicit AnimalSpawner(std::vector<std::string> animalTypes = {}) : animalTypes(std::move(animalTypes)) {}
    // Spawners are shared by their owner and their running spawns: make them with make_shared.

    std::vector<std::string> animalTypes;
    // Draws of kinds, places and waits; the game's default source when none is set.
    std::shared_ptr<Platform::Core::IRandom> random;

    int32_t CurrentAlive() const override { return m_CurrentAliveInstance; }
    // A spawner with no kinds ends its spawn without spawning.
    Platform::Tasks::Task<void> Spawn(int32_t count, Platform::Engine::Vector3 position, float range,
                                      float interval) override;
    // One spawn of the single kind `variant`.
    Platform::Tasks::Task<void> Spawn(std::string variant, int32_t count, Platform::Engine::Vector3 position,
                                      float range, float interval) override;
    void OnDeathSingle(Callback callback) override { m_OnDeathSingle.push_back(std::move(callback)); }
    void OnDeathAll(Callback callback) override { m_OnDeathAll.push_back(std::move(callback)); }
    void OnTerminate(Callback callback) override { m_OnTerminate.push_back(std::move(callback)); }
    // Ends a spawn under way, tells the terminate callbacks when animals are alive (and drops
    // them), and gives every animal back to the pool.
    void Dispose() override;

    bool isSpawning() const { return m_IsSpawning; }
    const std::vector<std::shared_ptr<SimpleAnimal>>& activeAnimals() const { return m_ActiveAnimals; }
    void _onAnimalDeath(const std::shared_ptr<SimpleAnimal>& animal);

private:
    static Platform::Tasks::Task<void> spawn(std::shared_ptr<AnimalSpawner> self, uint64_t generation, int32_t count,
                                             Platform::Engine::Vector3 position, float range, float interval);
    Platform::Core::IRandom& randomSource() const;
    void release(const std::shared_ptr<SimpleAnimal>& animal);
    static void call(const std::vector<Callback>& callbacks);

    std::vector<std::shared_ptr<SimpleAnimal>> m_ActiveAnimals;
    std::map<SimpleAnimal*, Platform::Engine::CallbackId> m_DeathListeners;
    std::optional<std::vector<std::string>> m_AnimalTypesOverride;
    int32_t m_CurrentAliveInstance = 0;
    bool m_IsSpawning = false;
    // Counts the disposals: a spawn of an earlier generation ends at its next step.
    uint64_t m_Generation = 0;
    std::vector<Callback> m_OnDeathAll;
    std::vector<Callback> m_OnDeathSingle;
    std::vector<Callback> m_OnTerminate;
};

} // namespace HotfixGamePlay::World
