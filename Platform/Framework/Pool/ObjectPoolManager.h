// The framework's object pools, by name; each is stepped every frame for its automatic release.
#pragma once

#include "Platform/Framework/Pool/ObjectPoolBase.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Framework {

// Owns named pools in a vector and finds them by a linear name search, so names must stay unique,
// which CreateObjectPool enforces before it adds one. Callers share ownership of a pool, so one
// they still hold outlives DestroyObjectPool, though it has been shut down. Update steps the pools
// in creation order.
class ObjectPoolManager
{
public:
    template <typename T>
    std::shared_ptr<ObjectPool<T>> CreateObjectPool(const std::string& name, ObjectPoolBase::Options options = {})
    {
        if (HasObjectPool(name)) {
            throw std::invalid_argument("Object pool '" + name + "' already exists");
        }
        auto pool = std::make_shared<ObjectPool<T>>(name, options);
        m_Pools.push_back(pool);
        return pool;
    }
    template <typename T> std::shared_ptr<ObjectPool<T>> GetObjectPool(const std::string& name) const
    {
        // Null both when no pool has the name and when the pool of that name holds another T.
        return std::dynamic_pointer_cast<ObjectPool<T>>(find(name));
    }
    bool HasObjectPool(const std::string& name) const { return find(name) != nullptr; }
    bool DestroyObjectPool(const std::string& name);
    size_t Count() const { return m_Pools.size(); }

    // Every pool releases its idle objects (low memory, scene changes).
    void ReleaseAllUnused();
    void Release();
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();

private:
    std::shared_ptr<ObjectPoolBase> find(const std::string& name) const;
    std::vector<std::shared_ptr<ObjectPoolBase>> m_Pools;
    std::vector<std::shared_ptr<ObjectPoolBase>> m_UpdatePass;
};

} // namespace Platform::Framework
