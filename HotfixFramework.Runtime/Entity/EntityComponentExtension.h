// Showing, finding and hiding the game's entities through the framework's entity manager, and
// the process's entity ids (1, 2, 3, ...).
#pragma once

#include "HotfixFramework.Runtime/Entity/EntityData.h"
#include "HotfixFramework.Runtime/Entity/EntityLogicBase.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <memory>
#include <string>

namespace HotfixFramework::Runtime {

class EntityComponentExtension
{
public:
    // The settings of a group added on the first show into it.
    static constexpr float kGroupAutoReleaseInterval = 60.0f; // seconds
    static constexpr size_t kGroupCapacity = 60;
    static constexpr float kGroupExpireTime = 60.0f; // seconds
    static constexpr int kGroupPriority = 60;

    // Nothing without data. The asset is the data's asset in the data's group folder; the data
    // travels as the show's user data.
    static void ShowEntity(Platform::Framework::EntityComponent& entityComponent,
                           Platform::Framework::EntityLogicType logicType, const std::string& entityGroup, int priority,
                           const std::shared_ptr<EntityData>& data);
    template <typename TLogic>
    static void ShowEntity(Platform::Framework::EntityComponent& entityComponent, const std::string& entityGroup,
                           int priority, const std::shared_ptr<EntityData>& data)
    {
        ShowEntity(entityComponent, Platform::Framework::EntityLogicType::Of<TLogic>(), entityGroup, priority, data);
    }
    // The entity's logic; none when there is no such entity or its logic is of another class.
    static std::shared_ptr<EntityLogicBase> GetGameEntity(Platform::Framework::EntityComponent& entityComponent,
                                                          int entityId);
    static void HideEntity(Platform::Framework::EntityComponent& entityComponent, EntityLogicBase& entity);
    static int GenEntityId(Platform::Framework::EntityComponent& entityComponent);

private:
    static int m_SerialId;
};

class ReferencePoolExtension
{
public:
    // Gives the record back to the framework's reference pool; a refusal (a record given back
    // twice) is dropped, so a clean-up path never throws.
    static void SafeRelease(std::shared_ptr<Platform::Framework::IReference> reference);
};

} // namespace HotfixFramework::Runtime
