// The framework's reference pool: short-lived records (web results, timer records) are taken
// with Acquire<T>() and given back with Release, which clears them. A record given back twice is
// a bug in the caller and is refused.
#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Platform::Framework {

class IReference
{
public:
    virtual ~IReference() = default;
    // Resets every field before the record goes back to the pool.
    virtual void Clear() = 0;
};

class ReferencePool
{
public:
    template <typename T> static std::shared_ptr<T> Acquire()
    {
        static_assert(std::is_base_of_v<IReference, T>, "ReferencePool: T must implement IReference");
        std::lock_guard lock(mutex());
        auto& c = collection(typeid(T));
        ++c.Using;
        ++c.Acquired;
        if (!c.Free.empty()) {
            std::shared_ptr<IReference> r = std::move(c.Free.back());
            c.Free.pop_back();
            c.FreeSet.erase(r.get());
            return std::static_pointer_cast<T>(r);
        }
        ++c.Created;
        return std::make_shared<T>();
    }

    // Clears the record (outside the pool's lock, inside a dispatch: see Platform::Tasks::
    // DispatchScope) and keeps it for the next Acquire. Releasing a record that is already in the
    // pool, or being released, throws std::logic_error; a record whose Clear throws is dropped.
    static void Release(std::shared_ptr<IReference> reference);

    struct Info
    {
        size_t Unused = 0;
        size_t Using = 0;
        size_t Acquired = 0;
        size_t Released = 0;
        size_t Created = 0;
    };
    template <typename T> static Info GetInfo() { return info(typeid(T)); }
    // Drops every idle record of every type.
    static void ClearAll();

private:
    struct Collection
    {
        std::vector<std::shared_ptr<IReference>> Free;
        std::unordered_set<const IReference*> FreeSet;
        // Records whose Clear is running (outside the lock): a second release of one is refused.
        std::unordered_set<const IReference*> Releasing;
        size_t Using = 0;
        size_t Acquired = 0;
        size_t Released = 0;
        size_t Created = 0;
    };
    static std::mutex& mutex();
    static std::unordered_map<std::type_index, Collection>& collections();
    static Collection& collection(std::type_index type);
    static Info info(std::type_index type);
};

} // namespace Platform::Framework
