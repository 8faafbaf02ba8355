// The framework's entity component.
#include "Platform/Framework/Entity/Entity.h"

#include "Platform/Framework/GameFrameworkLog.h"

#include <exception>

namespace Platform::Framework {

// Passes the manager's hooks on to the entity's logic and decides when that logic is kept or
// replaced. Each hook runs through guarded(), which does nothing without a logic, holds its own
// reference during the call and logs a std::exception instead of passing it on.
template <typename F> void Entity::guarded(const char* hook, F&& call)
{
    auto logic = m_Logic;
    if (!logic) {
        return;
    }
    try {
        call(*logic);
    } catch (const std::exception& e) {
        GameFrameworkLog::Error("Entity '[" + std::to_string(m_Id) + "]" + m_EntityAssetName + "' " + hook +
                                " with exception '" + e.what() + "'.");
    }
}

void Entity::OnInit(int entityId, const std::string& entityAssetName, EntityGroup& entityGroup,
                    const EntityLogicType& logicType, const Platform::Core::Object& userData)
{
    m_Id = entityId;
    m_EntityAssetName = entityAssetName;
    m_EntityGroup = &entityGroup;
    // The same class keeps its logic and state and is just enabled again; its OnInit does not run
    // a second time.
    if (m_Logic && m_LogicTypeName == logicType.Name) {
        m_Logic->SetEnabled(true);
        return;
    }
    if (m_Logic) {
        Platform::Engine::GameObject::DestroyImmediate(m_Logic);
        m_Logic.reset();
    }
    auto go = gameObject();
    if (!go || !logicType.Add) {
        GameFrameworkLog::Error("Entity '" + entityAssetName + "' can not get entity logic.");
        return;
    }
    // Runs outside guarded(), so an exception from Add reaches the caller, with m_Logic still
    // null.
    m_Logic = logicType.Add(*go);
    m_LogicTypeName = logicType.Name;
    guarded("OnInit", [&](EntityLogic& l) { l.OnInit(userData); });
}

void Entity::OnRecycle()
{
    guarded("OnRecycle", [](EntityLogic& l) { l.OnRecycle(); });
    // Cleared after the hook, so the logic and any logged error still see the old id.
    m_Id = 0;
}

void Entity::OnShow(const Platform::Core::Object& userData)
{
    guarded("OnShow", [&](EntityLogic& l) { l.OnShow(userData); });
}

void Entity::OnHide(bool isShutdown, const Platform::Core::Object& userData)
{
    guarded("OnHide", [&](EntityLogic& l) { l.OnHide(isShutdown, userData); });
}

void Entity::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    guarded("OnUpdate", [&](EntityLogic& l) { l.OnUpdate(elapseSeconds, realElapseSeconds); });
}

} // namespace Platform::Framework
