// One pool of plain objects of one type on the engine's object pool, with a record of which
// objects are taken and which are idle, by id.
#pragma once

#include "HotfixGamePlay/Utils/Pool/PoolObject.h"
#include "Platform/Engine/Pool/ObjectPool.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace HotfixGamePlay::Utils {

class SimplePool
{
public:
    using Factory = std::function<std::shared_ptr<PoolObject>()>;

    // `factory` makes a new object of `objectType`; none when the type has no public parameterless
    // constructor (PoolObject itself), and then a take from an empty pool gives nothing.
    SimplePool(std::type_index objectType, Factory factory);
    SimplePool(const SimplePool&) = delete;
    SimplePool& operator=(const SimplePool&) = delete;

    std::type_index ObjectType() const { return m_ObjectType; }

    // An idle object (the most recently returned) or a new one, recorded as taken; null when the
    // pool can make none or the object is not a T.
    template <typename T> std::shared_ptr<T> Get() { return std::dynamic_pointer_cast<T>(take()); }

    // Records the element as idle; only an element not already idle reaches the engine pool, so
    // returning twice keeps it idle once.
    void Return(const std::shared_ptr<PoolObject>& element);

    // Disposes every taken T that `match` accepts (a snapshot, so Dispose may change the pool).
    template <typename T> void ReturnUsedIf(const std::function<bool(const std::shared_ptr<T>&)>& match)
    {
        std::vector<std::shared_ptr<T>> matched;
        for (const auto& [id, obj] : m_Used) {
            auto typed = std::dynamic_pointer_cast<T>(obj);
            if (typed && (!match || match(typed))) {
                matched.push_back(std::move(typed));
            }
        }
        for (const auto& obj : matched) {
            obj->Dispose();
        }
    }

    // Drops every idle object; taken ones stay recorded as taken.
    void ReleaseUnused();

    bool IsUsed(int64_t id) const { return m_Used.count(id) != 0; }
    bool IsUnused(int64_t id) const { return m_Unused.count(id) != 0; }

    // Taken + idle.
    size_t Count() const { return m_Used.size() + m_Unused.size(); }
    size_t ActiveCount() const { return m_Used.size(); }
    size_t InActiveCount() const { return m_Unused.size(); }

private:
    std::shared_ptr<PoolObject> take();
    std::shared_ptr<PoolObject> createFunc();
    void actionOnGet(std::shared_ptr<PoolObject>& obj);
    void actionOnRelease(std::shared_ptr<PoolObject>& obj);

    std::type_index m_ObjectType;
    Factory m_Factory;
    // By id; ids grow with creation, so walks go in creation order.
    std::map<int64_t, std::shared_ptr<PoolObject>> m_Used;
    std::map<int64_t, std::shared_ptr<PoolObject>> m_Unused;
    Platform::Engine::ObjectPool<std::shared_ptr<PoolObject>> m_Pool;
};

} // namespace HotfixGamePlay::Utils
