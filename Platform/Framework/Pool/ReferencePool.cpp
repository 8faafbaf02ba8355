// Reference pool bookkeeping.
#include "Platform/Framework/Pool/ReferencePool.h"

#include "Platform/Core/RefObject.h"
#include "Platform/Tasks/DispatchScope.h"

namespace Platform::Framework {

std::mutex& ReferencePool::mutex()
{
    static std::mutex m;
    return m;
}

std::unordered_map<std::type_index, ReferencePool::Collection>& ReferencePool::collections()
{
    static std::unordered_map<std::type_index, Collection> all;
    return all;
}

ReferencePool::Collection& ReferencePool::collection(std::type_index type)
{
    return collections()[type];
}

void ReferencePool::Release(std::shared_ptr<IReference> reference)
{
    if (!reference) {
        throw std::invalid_argument("ReferencePool::Release: the reference is missing");
    }
    // Declared first, so it closes last: the awaiters of tasks that Clear completes or abandons
    // resume once the record is back in the pool and the lock is free.
    Platform::Tasks::DispatchScope dispatch;
    std::type_index type = typeid(*reference);
    const IReference* key = reference.get();
    {
        std::lock_guard lock(mutex());
        auto& c = collection(type);
        if (c.FreeSet.count(key) || c.Releasing.count(key)) {
            throw std::logic_error("ReferencePool: a " + Platform::Core::DemangledName(type.name()) +
                                   " was released twice");
        }
        c.Releasing.insert(key);
    }
    // Clear runs outside the lock: what a record lets go of may run code that uses the pool.
    try {
        reference->Clear();
    } catch (...) {
        // A record that could not be cleared is not handed out again.
        std::lock_guard lock(mutex());
        collection(type).Releasing.erase(key);
        throw;
    }
    std::lock_guard lock(mutex());
    auto& c = collection(type);
    c.Releasing.erase(key);
    c.FreeSet.insert(key);
    c.Free.push_back(std::move(reference));
    if (c.Using > 0) {
        --c.Using;
    }
    ++c.Released;
}

ReferencePool::Info ReferencePool::info(std::type_index type)
{
    std::lock_guard lock(mutex());
    auto& c = collection(type);
    return Info{c.Free.size(), c.Using, c.Acquired, c.Released, c.Created};
}

void ReferencePool::ClearAll()
{
    // Only the idle records; counters stay so leaks of taken records remain visible.
    std::lock_guard lock(mutex());
    for (auto& [type, c] : collections()) {
        c.Free.clear();
        c.FreeSet.clear();
    }
}

} // namespace Platform::Framework
