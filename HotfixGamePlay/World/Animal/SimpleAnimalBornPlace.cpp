// The spawn points of animals.
#include "HotfixGamePlay/World/Animal/SimpleAnimalBornPlace.h"

#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>

namespace HotfixGamePlay::World {

void SimpleAnimalBornPlace::Awake()
{
    // The copy constructor leaves the spawner out, so each spawn point builds its own here from
    // its animalTypes.
    m_Spawner = std::make_shared<AnimalSpawner>(animalTypes);
}

void SimpleAnimalBornPlace::Start()
{
    spawnLoop(std::static_pointer_cast<SimpleAnimalBornPlace>(shared_from_this())).Forget();
}

// Holds the spawn point only weakly while waiting, so a pending wait does not keep a destroyed one
// in memory.
Platform::Tasks::Task<void> SimpleAnimalBornPlace::spawnLoop(std::weak_ptr<SimpleAnimalBornPlace> weak)
{
    while (true) {
        double wait = 0.0;
        {
            auto self = weak.lock();
            if (!self || !self->m_Spawner) {
                co_return;
            }
            // With the default interval of 2 seconds, the wait falls between 1.5 and 2.5 seconds.
            auto& random = self->m_Spawner->random ? *self->m_Spawner->random : Platform::Core::Random::Default();
            // A wait below 0 (an interval under half a second) is no wait.
            wait =
                std::max(0.0, static_cast<double>(self->SpawnInterval) + random.Range(-SpawnVariance, SpawnVariance));
        }
        co_await Platform::Tasks::DelaySeconds(wait);
        // The component may have been destroyed during the wait, so it is locked and checked
        // afresh. OnDestroy clears the spawner, which also ends the loop.
        auto self = weak.lock();
        if (!self || !Platform::Engine::IsAlive(self) || !self->m_Spawner) {
            co_return;
        }
        // At the limit this round spawns nothing, but the loop goes on and tries again after the
        // next wait.
        if (self->m_Spawner->CurrentAlive() < self->MaxAliveInstance) {
            self->m_Spawner->Spawn(1, self->transform()->position(), self->SpawnRange, self->SpawnInterval).Forget();
        }
        if (!self->isActiveAndEnabled()) {
            co_return;
        }
    }
}

void SimpleAnimalBornPlace::OnDestroy()
{
    if (m_Spawner) {
        m_Spawner->Dispose();
        m_Spawner.reset();
    }
}

} // namespace HotfixGamePlay::World
