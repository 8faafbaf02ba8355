// SimpleAnimalBornPlace: a spawn point that keeps up to MaxAliveInstance animals of its kinds
// alive around itself, spawning one every SpawnInterval seconds (give or take half a second) while
// it is enabled. Destroying it disposes its spawner, which gives its animals back to the pool.
#pragma once

#include "HotfixGamePlay/World/Animal/AnimalSpawner.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace HotfixGamePlay::World {

class SimpleAnimalBornPlace final : public Platform::Engine::Component
{
public:
    static constexpr float SpawnVariance = 0.5f;

    SimpleAnimalBornPlace() = default;
    SimpleAnimalBornPlace(const SimpleAnimalBornPlace& other)
        : Component(other), MaxAliveInstance(other.MaxAliveInstance), SpawnRange(other.SpawnRange),
          animalTypes(other.animalTypes), SpawnInterval(other.SpawnInterval)
    {
    }

    int32_t MaxAliveInstance = 10;
    float SpawnRange = 2.0f; // world units
    std::vector<std::string> animalTypes;
    float SpawnInterval = 2.0f; // seconds

    const std::shared_ptr<AnimalSpawner>& spawner() const { return m_Spawner; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static Platform::Tasks::Task<void> spawnLoop(std::weak_ptr<SimpleAnimalBornPlace> weak);

    std::shared_ptr<AnimalSpawner> m_Spawner;
};

} // namespace HotfixGamePlay::World
