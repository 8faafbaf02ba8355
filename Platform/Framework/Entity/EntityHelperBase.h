// The helpers of the entity manager: the entity helper makes an instance from its template, makes
// it an entity of a group and lets it go; a group helper's object is the group's root. The
// framework's own are DefaultEntityHelper and DefaultEntityGroupHelper.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Framework/UI/FrameworkHelper.h"

#include <memory>

namespace Platform::Framework {

class Entity;
class EntityGroup;

class EntityHelperBase : public HelperBase
{
public:
    virtual std::shared_ptr<Platform::Engine::GameObject>
    InstantiateEntity(const std::shared_ptr<ObjectTemplate>& entityAsset) = 0;
    // Null when the instance cannot be an entity.
    virtual std::shared_ptr<Entity> CreateEntity(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                                                 EntityGroup& group, const Platform::Core::Object& userData) = 0;
    virtual void ReleaseEntity(const std::shared_ptr<ObjectTemplate>& entityAsset,
                               const std::shared_ptr<Platform::Engine::GameObject>& instance) = 0;
};

class EntityGroupHelperBase : public HelperBase
{
};

class DefaultEntityGroupHelper : public EntityGroupHelperBase
{
public:
    static constexpr const char* kTypeName = "Platform.Framework.DefaultEntityGroupHelper";
};

// Instantiates under the group's root; releases by unloading the template and destroying.
class DefaultEntityHelper : public EntityHelperBase
{
public:
    static constexpr const char* kTypeName = "Platform.Framework.DefaultEntityHelper";
    std::shared_ptr<Platform::Engine::GameObject>
    InstantiateEntity(const std::shared_ptr<ObjectTemplate>& entityAsset) override;
    std::shared_ptr<Entity> CreateEntity(const std::shared_ptr<Platform::Engine::GameObject>& instance,
                                         EntityGroup& group, const Platform::Core::Object& userData) override;
    void ReleaseEntity(const std::shared_ptr<ObjectTemplate>& entityAsset,
                       const std::shared_ptr<Platform::Engine::GameObject>& instance) override;
};

} // namespace Platform::Framework
