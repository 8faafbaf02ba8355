// An entity group: its shown entities and the pool of their instances, with the pool's automatic
// release interval, capacity, expire time (seconds) and priority.
#pragma once

#include "Platform/Framework/Entity/EntityHelperBase.h"
#include "Platform/Framework/Pool/ObjectPoolBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Framework {

// EntityGroup tracks the entities on show and owns the pool that holds their instances as
// EntityInstanceObject. Each pooled object carries its template and helper along, so the pool can
// release it without knowing how it was made. The group's list and its pool are separate: adding
// or removing an entity here does not touch the pool.
class Entity;

// An entity instance kept by its group's pool.
class EntityInstanceObject : public ObjectBase
{
public:
    // The base class is initialised before the members, so it gets its copy of the instance before
    // m_Instance moves from the parameter.
    EntityInstanceObject(std::string assetName, std::shared_ptr<ObjectTemplate> asset,
                         std::shared_ptr<Platform::Engine::GameObject> instance,
                         std::shared_ptr<EntityHelperBase> helper)
        : ObjectBase(std::move(assetName), instance), m_Asset(std::move(asset)), m_Instance(std::move(instance)),
          m_Helper(std::move(helper))
    {
    }
    const std::shared_ptr<Platform::Engine::GameObject>& Instance() const { return m_Instance; }
    // Calls through m_Helper unchecked, so the object must be built with a helper.
    void Release(bool /*isShutdown*/) override { m_Helper->ReleaseEntity(m_Asset, m_Instance); }

private:
    std::shared_ptr<ObjectTemplate> m_Asset;
    std::shared_ptr<Platform::Engine::GameObject> m_Instance;
    std::shared_ptr<EntityHelperBase> m_Helper;
};

class EntityGroup
{
public:
    EntityGroup(std::string name, float autoReleaseInterval, size_t capacity, float expireTime, int priority,
                std::shared_ptr<EntityGroupHelperBase> helper);
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    float InstanceAutoReleaseInterval() const { return m_Pool.AutoReleaseInterval(); }
    size_t InstanceCapacity() const { return m_Pool.Capacity(); }
    float InstanceExpireTime() const { return m_Pool.ExpireTime(); }
    int InstancePriority() const { return m_Pool.Priority(); }
    const std::shared_ptr<EntityGroupHelperBase>& Helper() const { return m_Helper; }
    size_t EntityCount() const { return m_Entities.size(); }
    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    std::shared_ptr<Entity> GetEntity(int entityId) const;
    // Refers to the live list, so copy it before a loop that may add or remove entities, as Update
    // does.
    const std::vector<std::shared_ptr<Entity>>& GetAllEntities() const { return m_Entities; }
    ObjectPool<EntityInstanceObject>& Pool() { return m_Pool; }

    // Does not look for duplicates; an entity added twice would be updated twice, and RemoveEntity
    // would take out one entry.
    void AddEntity(const std::shared_ptr<Entity>& entity) { m_Entities.push_back(entity); }
    void RemoveEntity(const std::shared_ptr<Entity>& entity);
    void Update(float elapseSeconds, float realElapseSeconds);

private:
    // Must stay declared before m_Pool: members are initialised in this order and the pool's name
    // reads it.
    std::string m_Name;
    std::shared_ptr<EntityGroupHelperBase> m_Helper;
    ObjectPool<EntityInstanceObject> m_Pool;
    std::vector<std::shared_ptr<Entity>> m_Entities;
};

} // namespace Platform::Framework
