// Spawning animals from the shared pool.
#include "HotfixGamePlay/World/Animal/AnimalSpawner.h"

#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Tasks/PlayerLoop.h"

#include <algorithm>
#include <stdexcept>

namespace HotfixGamePlay::World {

using Platform::Engine::Vector3;

// Runs each spawn as a coroutine that takes animals one at a time from a pool shared by the
// spawners, places them at random and counts them until they die or the spawner is disposed. Spawn
// hands the current generation to the coroutine, which compares it after its waits; Dispose raises
// the number, so a spawn under way stops. An animal's death comes back through its listener to
// _onAnimalDeath, which returns it to the pool and tells the callbacks.
AnimalSpawner::AnimalPool& AnimalSpawner::Pool()
{
    static AnimalPool pool;
    return pool;
}

Platform::Core::IRandom& AnimalSpawner::randomSource() const
{
    return random ? *random : Platform::Core::Random::Default();
}

Platform::Tasks::Task<void> AnimalSpawner::Spawn(int32_t count, Vector3 position, float range, float interval)
{
    // The coroutine holds the spawner by shared pointer, so the owner may drop it during a wait.
    return spawn(shared_from_this(), m_Generation, count, position, range, interval);
}

Platform::Tasks::Task<void> AnimalSpawner::Spawn(std::string variant, int32_t count, Vector3 position, float range,
                                                 float interval)
{
    m_AnimalTypesOverride = std::vector<std::string>{std::move(variant)};
    return Spawn(count, position, range, interval);
}

Platform::Tasks::Task<void> AnimalSpawner::spawn(std::shared_ptr<AnimalSpawner> self, uint64_t generation,
                                                 int32_t count, Vector3 position, float range, float interval)
{
    self->m_IsSpawning = true;
    // A copy, because Dispose may reset the override while this coroutine is suspended.
    const std::vector<std::string> kinds =
        self->m_AnimalTypesOverride ? *self->m_AnimalTypesOverride : self->animalTypes;
    for (int32_t i = 0; i < count && !kinds.empty(); ++i) {
        auto& random = self->randomSource();
        const std::string kind = kinds[static_cast<size_t>(random.Range(0, static_cast<int32_t>(kinds.size())))];
        std::shared_ptr<SimpleAnimal> animal;
        // A kind without a template is logged and ends the spawn, which must not stay "spawning"
        // for good (the last death would never tell the death-all callbacks).
        try {
            animal = co_await Pool().GetAsync(kind);
        } catch (const std::exception& error) {
            Platform::Core::Log::Warning("The animal \"" + kind + "\" could not be spawned: " + error.what());
        }
        if (!animal) {
            break;
        }
        // Disposed while the pool was loading: the animal is not yet counted or listened to, so it
        // goes straight back. The kind is passed by hand because animalType is set only in
        // OnLoaded.
        if (!self->m_IsSpawning || self->m_Generation != generation) {
            Pool().Return(animal, kind);
            co_return;
        }
        const float u = random.Range(-1.0f, 1.0f);
        const float v = random.Range(-1.0f, 1.0f);
        // For u = 0.3 and v = 0.4 the direction is (0.6, 0.8); a drawn distance of 2 then puts the
        // animal at (1.2, 1.6) from the position.
        const Vector3 direction = Normalized({u, v, 0.0f});
        animal->transform()->SetPosition(position + direction * random.Range(0.0f, range));
        animal->OnLoaded(kind);
        // The spawner owns the animal, and the animal owns this listener: a shared pointer here
        // would form a cycle.
        std::weak_ptr<AnimalSpawner> weak = self;
        self->m_DeathListeners[animal.get()] = animal->AddDeathListener([weak](const std::shared_ptr<SimpleAnimal>& a) {
            if (auto spawner = weak.lock()) {
                spawner->_onAnimalDeath(a);
            }
        });
        self->m_ActiveAnimals.push_back(animal);
        ++self->m_CurrentAliveInstance;
        // An interval of 2 waits between 1.5 and 2.5 seconds; an interval of 0.2 with a draw of
        // -0.5 gives -0.3, raised to 0.
        const double wait =
            std::max(0.0, static_cast<double>(interval) + random.Range(-kSpawnVariance, kSpawnVariance));
        co_await Platform::Tasks::DelaySeconds(wait);
        if (self->m_Generation != generation) {
            co_return;
        }
    }
    // Dispose has already cleared both members, and a newer spawn may have set them since, so an
    // outdated spawn leaves them alone.
    if (self->m_Generation == generation) {
        self->m_IsSpawning = false;
        self->m_AnimalTypesOverride.reset();
    }
}

// Takes the listener off before the return, since the next to take this animal from the pool may
// be another spawner.
void AnimalSpawner::release(const std::shared_ptr<SimpleAnimal>& animal)
{
    auto it = m_DeathListeners.find(animal.get());
    if (it != m_DeathListeners.end()) {
        animal->RemoveDeathListener(it->second);
        m_DeathListeners.erase(it);
    }
    try {
        Pool().Return(animal, animal->animalType());
    } catch (const std::logic_error&) {
        // An animal going down with its scene (the spawn point is destroyed in the same teardown)
        // cannot be put back under the pool's root: it is forgotten, and goes with the scene.
    }
}

void AnimalSpawner::call(const std::vector<Callback>& callbacks)
{
    for (const auto& callback : callbacks) {
        // Calling an empty std::function would throw and skip the callbacks after it.
        if (callback) {
            callback();
        }
    }
}

void AnimalSpawner::_onAnimalDeath(const std::shared_ptr<SimpleAnimal>& animal)
{
    auto it = std::find(m_ActiveAnimals.begin(), m_ActiveAnimals.end(), animal);
    // Not on the list, for instance after Dispose emptied it: counting this death would take the
    // count below zero.
    if (it == m_ActiveAnimals.end()) {
        return;
    }
    // Held: the pool's return and the list's erase must not free it under this call.
    auto keep = animal;
    release(keep);
    m_ActiveAnimals.erase(std::find(m_ActiveAnimals.begin(), m_ActiveAnimals.end(), keep));
    --m_CurrentAliveInstance;
    // Called on a copy: a callback may register another one, which could invalidate the iterators
    // of the running loop.
    call(std::vector<Callback>(m_OnDeathSingle));
    if (m_CurrentAliveInstance == 0 && !m_IsSpawning) {
        // The lists are emptied before the calls, so what a callback registers here is kept for a
        // later round.
        auto all = std::move(m_OnDeathAll);
        m_OnDeathAll.clear();
        m_OnDeathSingle.clear();
        m_OnTerminate.clear();
        call(all);
    }
}

// The flag and generation change first, so that a running spawn ends at its next check. The
// terminate callbacks come before the releases and the reset of the count, so CurrentAlive still
// gives them the number of survivors.
void AnimalSpawner::Dispose()
{
    m_IsSpawning = false;
    ++m_Generation;
    m_AnimalTypesOverride.reset();
    if (m_CurrentAliveInstance > 0) {
        auto terminate = std::move(m_OnTerminate);
        m_OnTerminate.clear();
        call(terminate);
    }
    const auto animals = std::move(m_ActiveAnimals);
    m_ActiveAnimals.clear();
    for (const auto& animal : animals) {
        release(animal);
    }
    m_CurrentAliveInstance = 0;
}

} // namespace HotfixGamePlay::World
