// The framework's entity component on an entity instance's root: its id, asset and group, and
// the hooks the entity manager calls, passed on to its logic (a hook that throws is logged).
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Engine/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform::Framework {

class EntityGroup;
class EntityLogic;

// The class of an entity's logic: a name that tells classes apart and how to add one.
struct EntityLogicType
{
    std::string Name;
    std::function<std::shared_ptr<EntityLogic>(Platform::Engine::GameObject&)> Add;

    template <typename T> static EntityLogicType Of();
};

class Entity : public Platform::Engine::Component
{
public:
    Entity() = default;
    Entity(const Entity&) = delete;

    int Id() const { return m_Id; }
    const std::string& EntityAssetName() const { return m_EntityAssetName; }
    EntityGroup* GetEntityGroup() const { return m_EntityGroup; }
    const std::shared_ptr<EntityLogic>& Logic() const { return m_Logic; }
    template <typename T> std::shared_ptr<T> LogicAs() const { return std::dynamic_pointer_cast<T>(m_Logic); }

    // Called by the manager. A logic of another class than the one this instance has is
    // replaced; a new logic gets OnInit.
    void OnInit(int entityId, const std::string& entityAssetName, EntityGroup& entityGroup,
                const EntityLogicType& logicType, const Platform::Core::Object& userData);
    void OnRecycle();
    void OnShow(const Platform::Core::Object& userData);
    void OnHide(bool isShutdown, const Platform::Core::Object& userData);
    void OnUpdate(float elapseSeconds, float realElapseSeconds);

private:
    template <typename F> void guarded(const char* hook, F&& call);

    int m_Id = 0;
    std::string m_EntityAssetName;
    EntityGroup* m_EntityGroup = nullptr; // the manager's group outlives its entities
    std::shared_ptr<EntityLogic> m_Logic;
    std::string m_LogicTypeName;
};

} // namespace Platform::Framework

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Entity/EntityLogic.h"

namespace Platform::Framework {

template <typename T> EntityLogicType EntityLogicType::Of()
{
    static_assert(std::is_base_of_v<EntityLogic, T>, "EntityLogicType::Of: T must derive EntityLogic");
    return EntityLogicType{
        Platform::Core::TypeNameOf<T>(),
        [](Platform::Engine::GameObject& go) -> std::shared_ptr<EntityLogic> { return go.AddComponent<T>(); }};
}

} // namespace Platform::Framework
