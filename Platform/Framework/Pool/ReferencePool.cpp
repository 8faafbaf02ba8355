// Reference pool bookkeeping.
#include "Platform/Framework/Pool/ReferencePool.h"

#include "Platform/Core/RefObject.h"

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
    std::type_index type = typeid(*reference);
    std::lock_guard lock(mutex());
    auto& c = collection(type);
    if (c.FreeSet.count(reference.get())) {
        throw std::logic_error("ReferencePool: a " + Platform::Core::DemangledName(type.name()) +
                               " was released twice");
    }
    reference->Clear();
    c.FreeSet.insert(reference.get());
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
