// The entity component: the framework's entity manager. Entities are object templates shown in
// named groups under a caller-chosen id; a show completes on a later frame (loading), then the
// instance is made (or taken from the group's pool), its logic added and initialised, and shown.
// Hidden instances go back to their group's pool. Show success and failure are framework events.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Entity/Entity.h"
#include "Platform/Framework/Entity/EntityGroup.h"
#include "Platform/Framework/Event/GameEventArgs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform::Framework {

class EntityComponent : public FrameworkComponent
{
public:
    EntityComponent() = default;
    EntityComponent(const EntityComponent&) = delete;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::string& EntityHelperTypeName() const { return m_EntityHelperTypeName; }
    void SetEntityHelperTypeName(std::string name) { m_EntityHelperTypeName = std::move(name); }
    const std::string& EntityGroupHelperTypeName() const { return m_EntityGroupHelperTypeName; }
    void SetEntityGroupHelperTypeName(std::string name) { m_EntityGroupHelperTypeName = std::move(name); }
    void SetEntityHelper(std::shared_ptr<EntityHelperBase> helper);
    const std::shared_ptr<EntityHelperBase>& EntityHelper() const { return m_EntityHelper; }

    size_t EntityGroupCount() const { return m_Groups.size(); }
    bool HasEntityGroup(const std::string& name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(const std::string& name) const;
    // Seconds for the interval and expire time. False when the name exists or no group helper
    // can be made.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, size_t instanceCapacity,
                        float instanceExpireTime, int instancePriority);

    // std::invalid_argument for an id that is shown or loading, an empty asset name or an
    // unknown group; std::logic_error without an entity helper or resource component.
    void ShowEntity(int entityId, EntityLogicType logicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority = 0, Platform::Core::Object userData = {});
    template <typename TLogic>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority = 0, Platform::Core::Object userData = {})
    {
        ShowEntity(entityId, EntityLogicType::Of<TLogic>(), entityAssetName, entityGroupName, priority,
                   std::move(userData));
    }
    // The logic class by the component type name object templates use (ComponentFactory).
    void ShowEntity(int entityId, const std::string& logicTypeName, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority = 0, Platform::Core::Object userData = {});

    bool HasEntity(int entityId) const { return GetEntity(entityId) != nullptr; }
    std::shared_ptr<Entity> GetEntity(int entityId) const;
    std::vector<std::shared_ptr<Entity>> GetEntities(const std::string& entityAssetName) const;
    std::vector<std::shared_ptr<Entity>> GetAllLoadedEntities() const;
    bool IsLoadingEntity(int entityId) const { return m_Loading.count(entityId) != 0; }
    // A loading entity is dropped when its template arrives. std::invalid_argument when the id
    // is neither shown nor loading.
    void HideEntity(int entityId, Platform::Core::Object userData = {});
    void HideEntity(const std::shared_ptr<Entity>& entity, Platform::Core::Object userData = {});
    void HideAllLoadedEntities(Platform::Core::Object userData = {});
    void HideAllLoadingEntities();

private:
    struct Loading
    {
        EntityLogicType LogicType;
        std::string AssetName;
        std::string GroupName;
        Platform::Core::Object UserData;
        double StartTime = 0.0;
        int64_t Frame = 0;
        std::shared_ptr<EntityInstanceObject> Pooled;
        uint64_t Ticket = 0; // tells this load from a later one under the same id
    };
    void onLoaded(int entityId, uint64_t ticket, const std::shared_ptr<ObjectTemplate>& asset);
    void onFailed(int entityId, uint64_t ticket, const std::string& message);
    void show(int entityId, Loading loading, const std::shared_ptr<Platform::Engine::GameObject>& instance);
    void fail(int entityId, const Loading& loading, const std::string& message);
    void fire(std::shared_ptr<const GameEventArgs> e);

    std::string m_EntityHelperTypeName = DefaultEntityHelper::kTypeName;
    std::string m_EntityGroupHelperTypeName = DefaultEntityGroupHelper::kTypeName;
    std::shared_ptr<EntityHelperBase> m_EntityHelper;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;
    std::map<int, Loading> m_Loading;
    std::map<const Entity*, std::shared_ptr<Platform::Engine::GameObject>> m_ShownInstances;
    std::vector<std::pair<std::shared_ptr<Entity>, EntityGroup*>> m_RecycleQueue;
    uint64_t m_Ticket = 0;
    bool m_IsShutdown = false;
};

} // namespace Platform::Framework
