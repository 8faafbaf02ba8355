// Pools of object-template instances, kept inactive under a root object while idle (the world
// scene's projectiles, loot, animals, places and effects):
//   PrefabPool<T>       for a component class with a PrefabPath;
//   PrefabPool<T, T2>   for one with a PrefabPathWithArgs, one engine pool per argument value.
// A root not set with SetTransform is made on first use: "<T's short name>Pool" under the scene
// object named "PrefabPool". An instance is taken (active, recorded in the taken set) or idle
// (inactive under the root, recorded in the idle set).
#pragma once

#include "HotfixCommon/Utils/ShortTypeName.h"
#include "HotfixGamePlay/Utils/Pool/PoolSet.h"
#include "HotfixGamePlay/Utils/Pool/PrefabLoader.h"
#include "HotfixGamePlay/Utils/Pool/PrefabResource.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Pool/ObjectPool.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace HotfixGamePlay::Utils {

namespace PrefabPoolDetail {

constexpr bool kCollectionCheck = false;
constexpr size_t kDefaultCapacity = 10;
constexpr size_t kMaxSize = 10000;
inline constexpr const char* kHolderName = "PrefabPool";
inline constexpr const char* kCreateFailed = "Create From Prefab Failed.";

// The live root, made under the "PrefabPool" scene object when none is set (or the set one was
// destroyed with its scene).
inline std::shared_ptr<Platform::Engine::GameObject> EnsureRoot(std::shared_ptr<Platform::Engine::GameObject>& root,
                                                                const std::string& typeName)
{
    using Platform::Engine::GameObject;
    if (!Platform::Engine::IsAlive(root)) {
        auto holder = GameObject::Find(kHolderName);
        if (!holder) {
            throw std::logic_error("The " + typeName + " pool needs a scene object named \"" + kHolderName +
                                   "\" to hold its instances");
        }
        root = GameObject::Create(typeName + "Pool", holder);
    }
    return root;
}

// Take hook on the engine side: on, under the root.
template <typename T>
void Activate(const std::shared_ptr<T>& instance, const std::shared_ptr<Platform::Engine::GameObject>& root)
{
    if (auto go = instance->gameObject()) {
        go->SetActive(true);
        go->SetParent(root);
    }
}

// Return hook on the engine side: under the root, off.
template <typename T>
void Deactivate(const std::shared_ptr<T>& instance, const std::shared_ptr<Platform::Engine::GameObject>& root)
{
    if (auto go = instance->gameObject()) {
        go->SetParent(root);
        go->SetActive(false);
    }
}

// The destroy hook destroys the instance's whole object: destroying only its T component would
// leave every cleared instance behind as an inactive object under the root for good.
template <typename T> void DestroyInstance(const std::shared_ptr<T>& instance)
{
    if (auto go = instance->gameObject()) {
        Platform::Engine::GameObject::Destroy(go);
    }
}

} // namespace PrefabPoolDetail

template <typename T, typename... TArg> class PrefabPool;

template <typename T> class PrefabPool<T>
{
    static_assert(HasPrefabResource<T>, "PrefabPool<T>: T must declare its template with PrefabPath");

public:
    using Instance = std::shared_ptr<T>;

    PrefabPool() : m_State(std::make_shared<State>()) {}
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    // The parent of every instance. Throws std::logic_error when none was set and the scene has
    // no object named "PrefabPool".
    std::shared_ptr<Platform::Engine::GameObject> Root() { return m_State->root(); }
    void SetTransform(std::shared_ptr<Platform::Engine::GameObject> parent) { m_State->Root = std::move(parent); }

    // An idle instance, or a new one from the packaged template; throws "Create From Prefab
    // Failed." when the template gives none.
    Instance Get() { return m_State->take(); }

    // An idle instance, or a new one from an asynchronous load (the task fails with "Create From
    // Prefab Failed." when the load gives none). The load keeps the pool's records alive.
    Platform::Tasks::Task<Instance> GetAsync() { return getAsync(m_State); }

    // Back to idle; an instance that is idle already is left alone.
    void Return(const Instance& obj)
    {
        if (!obj) {
            return;
        }
        if (!m_State->Unused.Contains(obj)) {
            m_State->Pool.Release(obj);
        }
        m_State->Used.Remove(obj);
    }

    // Every taken instance back to idle.
    void RecycleUsed()
    {
        for (const auto& obj : m_State->Used.Snapshot()) {
            if (!m_State->Unused.Contains(obj)) {
                m_State->Pool.Release(obj);
            }
        }
        m_State->Used.Clear();
    }

    // RecycleUsed, then every idle instance destroyed; the pool stays usable.
    void Clear()
    {
        RecycleUsed();
        m_State->Pool.Clear();
        m_State->Unused.Clear();
    }
    void Dispose() { Clear(); }

    size_t UsedCount() const { return m_State->Used.Count(); }
    size_t UnusedCount() const { return m_State->Unused.Count(); }
    bool IsUsed(const Instance& obj) const { return m_State->Used.Contains(obj); }
    bool IsUnused(const Instance& obj) const { return m_State->Unused.Contains(obj); }

private:
    struct State
    {
        std::shared_ptr<Platform::Engine::GameObject> Root;
        PoolSet<Instance> Used;
        PoolSet<Instance> Unused;
        // Last: it is destroyed first, and its destroy hook still finds the records.
        Platform::Engine::ObjectPool<Instance> Pool{[this] { return createFromLoader(); },
                                                    [this](Instance& o) { onGetFromPool(o); },
                                                    [this](Instance& o) { onReturnToPool(o); },
                                                    [this](Instance& o) { onDestroy(o); },
                                                    PrefabPoolDetail::kCollectionCheck,
                                                    PrefabPoolDetail::kDefaultCapacity,
                                                    PrefabPoolDetail::kMaxSize};

        State() = default;
        State(const State&) = delete;

        std::shared_ptr<Platform::Engine::GameObject> root()
        {
            return PrefabPoolDetail::EnsureRoot(Root, HotfixCommon::ShortTypeNameOf<T>());
        }
        Instance createFromLoader()
        {
            auto created = PrefabLoader<T>::Create(root());
            if (!created) {
                throw std::runtime_error(PrefabPoolDetail::kCreateFailed);
            }
            return created;
        }
        void onGetFromPool(Instance& obj)
        {
            Used.Add(obj);
            Unused.Remove(obj);
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::Activate(obj, root());
            }
        }
        void onReturnToPool(Instance& obj)
        {
            Used.Remove(obj);
            Unused.Add(obj);
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::Deactivate(obj, root());
            }
        }
        void onDestroy(Instance& obj)
        {
            Unused.Remove(obj);
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::DestroyInstance(obj);
            }
        }
        // Idle instances destroyed from outside (their scene unloaded) are dropped, not handed out.
        bool takeIdle(Instance& out)
        {
            while (Pool.CountInactive() > 0) {
                out = Pool.Get();
                if (Platform::Engine::IsAlive(out)) {
                    return true;
                }
                Used.Remove(out);
            }
            return false;
        }
        Instance take()
        {
            Instance obj;
            if (takeIdle(obj)) {
                return obj;
            }
            return Pool.Get();
        }
    };

    static Platform::Tasks::Task<Instance> getAsync(std::shared_ptr<State> state)
    {
        Instance obj;
        if (state->takeIdle(obj)) {
            co_return obj;
        }
        auto created = co_await PrefabLoader<T>::CreateAsync(state->root());
        if (!created) {
            throw std::runtime_error(PrefabPoolDetail::kCreateFailed);
        }
        // Through the pool's own way in, so it is recorded and handled like every other instance:
        // idle first, then taken (the engine pool hands out the most recently returned).
        if (!state->Unused.Contains(created)) {
            state->Pool.Release(created);
        }
        state->Used.Remove(created);
        co_return state->Pool.Get();
    }

    std::shared_ptr<State> m_State;
};

template <typename T, typename T2> class PrefabPool<T, T2>
{
    static_assert(HasPrefabResourceWithArgs<T>,
                  "PrefabPool<T, T2>: T must declare its template with PrefabPathWithArgs");

public:
    using Instance = std::shared_ptr<T>;
    using Entry = std::pair<Instance, T2>;

    PrefabPool() : m_State(std::make_shared<State>()) {}
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    std::shared_ptr<Platform::Engine::GameObject> Root() { return m_State->root(); }
    void SetTransform(std::shared_ptr<Platform::Engine::GameObject> parent) { m_State->Root = std::move(parent); }

    Instance Get(const T2& arg) { return m_State->take(arg); }
    Platform::Tasks::Task<Instance> GetAsync(T2 arg) { return getAsync(m_State, std::move(arg)); }

    // Back to the idle instances of `arg`, when the pair is not idle and `arg` has a pool.
    void Return(const Instance& obj, const T2& arg)
    {
        if (!obj) {
            return;
        }
        Entry entry{obj, arg};
        if (!m_State->Unused.Contains(entry)) {
            if (auto* pool = m_State->find(arg)) {
                pool->Release(obj);
            }
        }
        m_State->Used.Remove(entry);
    }

    void RecycleUsed()
    {
        for (const auto& entry : m_State->Used.Snapshot()) {
            if (!m_State->Unused.Contains(entry)) {
                if (auto* pool = m_State->find(entry.second)) {
                    pool->Release(entry.first);
                }
            } else if (Platform::Engine::IsAlive(entry.first)) {
                PrefabPoolDetail::Deactivate(entry.first, m_State->root());
            }
        }
        m_State->Used.Clear();
    }

    // RecycleUsed, every idle instance destroyed, and the per-argument pools forgotten.
    void Clear()
    {
        RecycleUsed();
        for (auto& [arg, pool] : m_State->Pools) {
            pool->Clear();
        }
        m_State->Pools.clear();
        m_State->Unused.Clear();
    }
    void Dispose() { Clear(); }

    size_t UsedCount() const { return m_State->Used.Count(); }
    size_t UnusedCount() const { return m_State->Unused.Count(); }
    bool IsUsed(const Instance& obj, const T2& arg) const { return m_State->Used.Contains(Entry{obj, arg}); }
    bool IsUnused(const Instance& obj, const T2& arg) const { return m_State->Unused.Contains(Entry{obj, arg}); }
    size_t PoolCount() const { return m_State->Pools.size(); }

private:
    using EnginePool = Platform::Engine::ObjectPool<Instance>;

    struct State
    {
        std::shared_ptr<Platform::Engine::GameObject> Root;
        PoolSet<Entry> Used;
        PoolSet<Entry> Unused;
        // Last: destroyed first, while the records their destroy hooks touch still exist. Found by
        // ==, so any argument type that compares (64-bit integers, Object) keys a pool.
        std::vector<std::pair<T2, std::unique_ptr<EnginePool>>> Pools;

        State() = default;
        State(const State&) = delete;

        std::shared_ptr<Platform::Engine::GameObject> root()
        {
            return PrefabPoolDetail::EnsureRoot(Root, HotfixCommon::ShortTypeNameOf<T>());
        }
        EnginePool* find(const T2& arg)
        {
            for (auto& [key, pool] : Pools) {
                if (key == arg) {
                    return pool.get();
                }
            }
            return nullptr;
        }
        EnginePool& findOrCreate(const T2& arg)
        {
            if (auto* pool = find(arg)) {
                return *pool;
            }
            auto pool = std::make_unique<EnginePool>(
                [this, arg] { return createFromLoader(arg); }, [this, arg](Instance& o) { onGetFromPool(o, arg); },
                [this, arg](Instance& o) { onReturnToPool(o, arg); }, [this, arg](Instance& o) { onDestroy(o, arg); },
                PrefabPoolDetail::kCollectionCheck, PrefabPoolDetail::kDefaultCapacity, PrefabPoolDetail::kMaxSize);
            Pools.emplace_back(arg, std::move(pool));
            return *Pools.back().second;
        }
        Instance createFromLoader(const T2& arg)
        {
            auto created = PrefabLoader<T, T2>::Create(arg, root());
            if (!created) {
                throw std::runtime_error(PrefabPoolDetail::kCreateFailed);
            }
            return created;
        }
        void onGetFromPool(Instance& obj, const T2& arg)
        {
            Entry entry{obj, arg};
            Used.Add(entry);
            Unused.Remove(entry);
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::Activate(obj, root());
            }
        }
        // Leaves the taken record alone: Return and RecycleUsed clear it.
        void onReturnToPool(Instance& obj, const T2& arg)
        {
            Unused.Add(Entry{obj, arg});
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::Deactivate(obj, root());
            }
        }
        void onDestroy(Instance& obj, const T2& arg)
        {
            Unused.Remove(Entry{obj, arg});
            if (Platform::Engine::IsAlive(obj)) {
                PrefabPoolDetail::DestroyInstance(obj);
            }
        }
        bool takeIdle(EnginePool& pool, const T2& arg, Instance& out)
        {
            while (pool.CountInactive() > 0) {
                out = pool.Get();
                if (Platform::Engine::IsAlive(out)) {
                    return true;
                }
                Used.Remove(Entry{out, arg});
            }
            return false;
        }
        Instance take(const T2& arg)
        {
            auto& pool = findOrCreate(arg);
            Instance obj;
            if (takeIdle(pool, arg, obj)) {
                return obj;
            }
            return pool.Get();
        }
    };

    static Platform::Tasks::Task<Instance> getAsync(std::shared_ptr<State> state, T2 arg)
    {
        {
            Instance obj;
            if (state->takeIdle(state->findOrCreate(arg), arg, obj)) {
                co_return obj;
            }
        }
        auto created = co_await PrefabLoader<T, T2>::CreateAsync(arg, state->root());
        if (!created) {
            throw std::runtime_error(PrefabPoolDetail::kCreateFailed);
        }
        // The pool may have been cleared (and its per-argument pools forgotten) during the load.
        auto& pool = state->findOrCreate(arg);
        Entry entry{created, arg};
        if (!state->Unused.Contains(entry)) {
            pool.Release(created);
        }
        state->Used.Remove(entry);
        co_return pool.Get();
    }

    std::shared_ptr<State> m_State;
};

} // namespace HotfixGamePlay::Utils
