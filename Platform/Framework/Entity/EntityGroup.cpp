// Entity groups and the framework's own entity helpers.
#include "Platform/Framework/Entity/EntityGroup.h"

#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Entity/Entity.h"

#include <algorithm>
#include <stdexcept>

namespace Platform::Framework {

namespace {
// Keeps a group's shown entities in a list beside the pool of their instances, and supplies the
// default way to make, adopt and release an instance. Update runs the pool first and the listed
// entities after it. With the default helper, CreateEntity moves an instance under the group's
// root and gives it its Entity component. ReleaseEntity is reached through
// EntityInstanceObject::Release and ends the instance's life.
ObjectPoolBase::Options poolOptions(float autoReleaseInterval, size_t capacity, float expireTime, int priority)
{
    ObjectPoolBase::Options o;
    o.AutoReleaseInterval = autoReleaseInterval;
    o.Capacity = capacity;
    o.ExpireTime = expireTime;
    o.Priority = priority;
    return o;
}
} // namespace

// The pool's name is built from m_Name because the parameter has been moved from by then; a group
// "Enemy" gets "Entity Instance Pool (Enemy)".
EntityGroup::EntityGroup(std::string name, float autoReleaseInterval, size_t capacity, float expireTime, int priority,
                         std::shared_ptr<EntityGroupHelperBase> helper)
    : m_Name(std::move(name)), m_Helper(std::move(helper)),
      m_Pool("Entity Instance Pool (" + m_Name + ")", poolOptions(autoReleaseInterval, capacity, expireTime, priority))
{
    if (!m_Helper) {
        throw std::invalid_argument("Entity group '" + m_Name + "': the group helper is missing");
    }
    if (expireTime < 0) {
        throw std::invalid_argument("Entity group '" + m_Name + "': the expire time is negative");
    }
}

std::shared_ptr<Entity> EntityGroup::GetEntity(int entityId) const
{
    for (const auto& e : m_Entities) {
        if (e->Id() == entityId) {
            return e;
        }
    }
    return nullptr;
}

void EntityGroup::RemoveEntity(const std::shared_ptr<Entity>& entity)
{
    // Compares pointers, not ids, so another entity object with the same id does not match.
    auto it = std::find(m_Entities.begin(), m_Entities.end(), entity);
    if (it == m_Entities.end()) {
        throw std::invalid_argument("Entity group '" + m_Name + "' does not have entity '" +
                                    std::to_string(entity->Id()) + "'.");
    }
    m_Entities.erase(it);
}

void EntityGroup::Update(float elapseSeconds, float realElapseSeconds)
{
    m_Pool.Update(elapseSeconds, realElapseSeconds);
    // Walks a copy because an entity's update may change m_Entities, which would invalidate the
    // iterators. The second lookup skips entities removed earlier in the pass: with A, B and C
    // listed, if A's update removes B, only C still runs. Entities added meanwhile wait for the
    // next Update.
    for (const auto& e : std::vector<std::shared_ptr<Entity>>(m_Entities)) {
        if (std::find(m_Entities.begin(), m_Entities.end(), e) != m_Entities.end()) {
            e->OnUpdate(elapseSeconds, realElapseSeconds);
        }
    }
}

std::shared_ptr<Platform::Engine::GameObject>
DefaultEntityHelper::InstantiateEntity(const std::shared_ptr<ObjectTemplate>& entityAsset)
{
    return entityAsset->Instantiate(GameObject());
}

std::shared_ptr<Entity> DefaultEntityHelper::CreateEntity(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                                                          EntityGroup& group, const Platform::Core::Object&)
{
    if (!Platform::Engine::IsAlive(instance)) {
        return nullptr;
    }
    const auto& root = group.Helper()->GameObject();
    if (Platform::Engine::IsAlive(root)) {
        instance->SetParent(root, true);
    }
    // An instance that already has an Entity component, such as one used before, keeps it instead
    // of gaining a second.
    return instance->GetOrAddComponent<Entity>();
}

void DefaultEntityHelper::ReleaseEntity(const std::shared_ptr<ObjectTemplate>& entityAsset,
                                        const std::shared_ptr<Platform::Engine::GameObject>& instance)
{
    // Without a resource component the unload is skipped, but the instance is still destroyed.
    if (auto resources = FrameworkComponents::Get<ResourceComponent>()) {
        resources->Manager().UnloadAsset(entityAsset);
    }
    Platform::Engine::GameObject::Destroy(instance);
}

} // namespace Platform::Framework
