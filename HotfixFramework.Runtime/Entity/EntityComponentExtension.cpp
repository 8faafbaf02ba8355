// Entity show, find, hide and ids.
#include "HotfixFramework.Runtime/Entity/EntityComponentExtension.h"

#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "Main.Runtime/Log/Logger.h"
#include "Platform/Framework/Pool/ReferencePool.h"

namespace HotfixFramework::Runtime {

int EntityComponentExtension::m_SerialId = 0;

void EntityComponentExtension::ShowEntity(Platform::Framework::EntityComponent& entityComponent,
                                          Platform::Framework::EntityLogicType logicType,
                                          const std::string& entityGroup, int priority,
                                          const std::shared_ptr<EntityData>& data)
{
    if (!data) {
        Main::Runtime::Logger::Warning("Data is invalid.", false);
        return;
    }
    if (!entityComponent.HasEntityGroup(entityGroup)) {
        entityComponent.AddEntityGroup(entityGroup, kGroupAutoReleaseInterval, kGroupCapacity, kGroupExpireTime,
                                       kGroupPriority);
    }
    entityComponent.ShowEntity(
        data->Id(), std::move(logicType), AssetUtility::Entity::GetEntityAsset(data->GroupName(), data->AssetName()),
        entityGroup, priority, Platform::Core::Object(std::static_pointer_cast<Platform::Core::RefObject>(data)));
}

std::shared_ptr<EntityLogicBase>
EntityComponentExtension::GetGameEntity(Platform::Framework::EntityComponent& entityComponent, int entityId)
{
    auto entity = entityComponent.GetEntity(entityId);
    if (!entity) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<EntityLogicBase>(entity->Logic());
}

void EntityComponentExtension::HideEntity(Platform::Framework::EntityComponent& entityComponent,
                                          EntityLogicBase& entity)
{
    entityComponent.HideEntity(entity.GetEntity());
}

int EntityComponentExtension::GenEntityId(Platform::Framework::EntityComponent& /*entityComponent*/)
{
    return ++m_SerialId;
}

void ReferencePoolExtension::SafeRelease(std::shared_ptr<Platform::Framework::IReference> reference)
{
    try {
        Platform::Framework::ReferencePool::Release(std::move(reference));
    } catch (const std::exception& e) {
        Main::Runtime::Logger::Warning(std::string("SafeRelease: the reference pool refused a record: ") + e.what(),
                                       false);
    }
}

} // namespace HotfixFramework::Runtime
