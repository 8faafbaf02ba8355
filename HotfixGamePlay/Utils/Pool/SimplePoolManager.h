// The simple pools of the process, one per object type, made on first use and never removed;
// low memory empties every pool of its idle objects (see SimplePoolAutoRelease).
#pragma once

#include "HotfixGamePlay/Utils/Pool/PoolObject.h"
#include "HotfixGamePlay/Utils/Pool/SimplePool.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>

namespace HotfixGamePlay::Utils {

class SimplePoolManager
{
public:
    template <std::derived_from<PoolObject> T> static std::shared_ptr<T> Get()
    {
        return createOrGetPool<T>().template Get<T>();
    }

    template <std::derived_from<PoolObject> T> static void Return(const std::shared_ptr<T>& element)
    {
        createOrGetPool<T>().Return(element);
    }

    template <std::derived_from<PoolObject> T>
    static void ReturnUsedIf(const std::function<bool(const std::shared_ptr<T>&)>& match)
    {
        createOrGetPool<T>().template ReturnUsedIf<T>(match);
    }

    // Empties the idle side of every pool.
    static void ReleaseUnused();

    // The pool of a type, or null before its first use (for inspection).
    static const SimplePool* Find(std::type_index type);
    template <typename T> static const SimplePool* Find() { return Find(typeid(T)); }

    // PoolObject::Dispose: back to the pool of the object's own type when that pool has it taken,
    // else to the pool kept for PoolObject.
    static void ReturnDisposed(const std::shared_ptr<PoolObject>& element);

private:
    template <typename T> static SimplePool& createOrGetPool()
    {
        SimplePool::Factory factory;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            factory = [] { return std::shared_ptr<PoolObject>(std::make_shared<T>()); };
        }
        return createOrGetPool(typeid(T), std::move(factory));
    }
    static SimplePool& createOrGetPool(std::type_index type, SimplePool::Factory factory);
};

} // namespace HotfixGamePlay::Utils
