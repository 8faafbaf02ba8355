// Entity logic base: availability and visibility.
#include "Platform/Framework/Entity/EntityLogic.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Framework/Entity/Entity.h"
#include "Platform/Framework/GameFrameworkLog.h"

namespace Platform::Framework {

// Gives entity logic its default behaviour: showing and hiding switch the object active or
// inactive, and attaching moves it under another parent until it is detached. Visibility changes
// pass through SetVisible, which refuses them while the logic is unavailable and calls
// InternalSetVisible only on a real change. An override that skips the base method loses that
// bookkeeping.
std::shared_ptr<Entity> EntityLogic::GetEntity() const
{
    return Platform::Engine::IsAlive(this) ? GetComponent<Entity>() : nullptr;
}

int EntityLogic::Id() const
{
    auto e = GetEntity();
    return e ? e->Id() : 0;
}

void EntityLogic::SetVisible(bool visible)
{
    if (!m_Available) {
        GameFrameworkLog::Warning("Entity '" + name() + "' is not available.");
        return;
    }
    if (m_Visible == visible) {
        return;
    }
    m_Visible = visible;
    InternalSetVisible(visible);
}

void EntityLogic::OnInit(const Platform::Core::Object& /*userData*/)
{
    m_CachedTransform = transform();
}

void EntityLogic::OnShow(const Platform::Core::Object& /*userData*/)
{
    // Availability comes first or SetVisible would refuse. Clearing m_Visible makes the call count
    // as a change, so the object is activated even if the flag was still true.
    m_Available = true;
    m_Visible = false;
    SetVisible(true);
}

void EntityLogic::OnHide(bool /*isShutdown*/, const Platform::Core::Object& /*userData*/)
{
    // Hide before clearing m_Available; in the other order SetVisible would only warn and leave
    // the object active.
    SetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttached(EntityLogic&, Platform::Engine::Transform&, const Platform::Core::Object&)
{
}

void EntityLogic::OnDetached(EntityLogic&, const Platform::Core::Object&)
{
}

void EntityLogic::OnAttachTo(EntityLogic&, Platform::Engine::Transform& parentTransform, const Platform::Core::Object&)
{
    auto go = gameObject();
    auto parent = parentTransform.gameObject();
    if (!go || !parent) {
        return;
    }
    // Only the first attach records the parent: moved from root R to A and then to B, the object
    // still returns to R.
    if (m_OriginalParent.expired()) {
        m_OriginalParent = go->parent();
    }
    go->SetParent(parent);
}

void EntityLogic::OnDetachFrom(EntityLogic&, const Platform::Core::Object&)
{
    auto go = gameObject();
    if (!go) {
        return;
    }
    go->SetParent(m_OriginalParent.lock());
    // Cleared so that the next attach records its parent afresh.
    m_OriginalParent.reset();
}

void EntityLogic::InternalSetVisible(bool visible)
{
    if (auto go = gameObject()) {
        go->SetActive(visible);
    }
}

} // namespace Platform::Framework
