// Component: the enabled flag and the lifecycle transitions the engine drives.
#include "Platform/Engine/Component.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace Platform::Engine {

namespace {
// Drives a component through its lifecycle and answers questions about its owner, with neutral
// results from most accessors once the owner is gone. SetEnabled leads to activate or deactivate,
// and destroyCallbacks runs deactivate before OnDestroy. These share the lifecycle flags, which
// are set before the matching callback runs so that calls made from inside a callback see the new
// state. This empty string lets name() and tag() return a reference without an owner.
const std::string kNoName;
}

Component::~Component() = default;

size_t Component::nextKindSlot()
{
    // One counter numbers the classes asked about by IsA and the tags of ClassValue, so the two
    // never share a slot in a table.
    static size_t next = 0;
    return next++;
}

Component::KindAnswers& Component::kindAnswers() const
{
    // Asked of components whose construction is complete (they sit on an object), so typeid
    // names the component's own class.
    static std::unordered_map<std::type_index, std::unique_ptr<KindAnswers>> tables;
    auto& table = tables[std::type_index(typeid(*this))];
    if (!table) {
        table = std::make_unique<KindAnswers>();
    }
    // Caching the pointer is sound because the map owns each table through a unique_ptr: a rehash
    // moves the pointer, not the table.
    m_Kind = table.get();
    return *table;
}

std::shared_ptr<Component> Component::self()
{
    return std::static_pointer_cast<Component>(shared_from_this());
}

GameObject& Component::owner() const
{
    if (m_Owner == nullptr) {
        throw std::logic_error("component " + Core::DemangledName(typeid(*this).name()) + " is destroyed");
    }
    return *m_Owner;
}

std::shared_ptr<GameObject> Component::gameObject() const
{
    return m_Owner != nullptr ? m_Owner->self() : nullptr;
}

void Component::SetUpdateParked(bool parked)
{
    if (parked != m_UpdateParked) {
        m_UpdateParked = parked;
        Engine::queueListChange(*this);
    }
}

Transform* Component::transformPtr() const noexcept
{
    return m_Owner != nullptr ? m_Owner->m_Transform : nullptr;
}

std::shared_ptr<Transform> Component::transform() const
{
    return m_Owner != nullptr ? m_Owner->transform() : nullptr;
}

const std::string& Component::name() const
{
    return m_Owner != nullptr ? m_Owner->name() : kNoName;
}

const std::string& Component::tag() const
{
    return m_Owner != nullptr ? m_Owner->tag() : kNoName;
}

bool Component::CompareTag(std::string_view tag) const
{
    return m_Owner != nullptr && m_Owner->CompareTag(tag);
}

std::string Component::ToString() const
{
    return name() + " (" + Core::DemangledName(typeid(*this).name()) + ")";
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled) {
        return;
    }
    m_Enabled = enabled;
    if (enabled) {
        // Before Awake (the object is being activated and has not reached this component yet)
        // the activation pass runs OnEnable itself.
        if (m_Awoken) {
            activate();
        }
    } else {
        deactivate();
    }
}

void Component::activate()
{
    if (m_Destroying || m_Destroyed || m_Owner == nullptr || m_Owner->m_Destroying || !m_Owner->activeInHierarchy()) {
        return;
    }
    // Keep this component alive through its own callbacks (they may destroy its object).
    auto keep = self();
    if (!m_Awoken) {
        // Set before the call so that SetEnabled inside Awake can activate at once without running
        // Awake again.
        m_Awoken = true;
        Engine::invoke(*this, "Awake", &Component::Awake);
    }
    // Checked anew because Awake may have disabled or destroyed the component, deactivated its
    // object, or already enabled it through a nested call.
    if (m_Enabled && !m_ActiveAndEnabled && !m_Destroying && m_Owner != nullptr && m_Owner->activeInHierarchy()) {
        m_ActiveAndEnabled = true;
        Engine::listChanged(*this);
        m_Owner->noteTreeChange();
        // A component disabled and enabled again before its Start ran is still queued, so it is
        // not queued twice.
        if (!m_Started && !m_StartQueued) {
            m_StartQueued = true;
            Engine::queueStart(keep);
        }
        Engine::invoke(*this, "OnEnable", &Component::OnEnable);
    }
}

void Component::deactivate()
{
    if (!m_ActiveAndEnabled) {
        return;
    }
    auto keep = self();
    // Cleared before OnDisable, so a nested deactivate returns early and OnDisable runs once for
    // each activation.
    m_ActiveAndEnabled = false;
    Engine::listChanged(*this);
    if (m_Owner != nullptr) {
        m_Owner->noteTreeChange();
    }
    Engine::invoke(*this, "OnDisable", &Component::OnDisable);
}

void Component::destroyCallbacks()
{
    if (m_Destroying || m_Destroyed) {
        return;
    }
    // Set first because activate refuses a component being destroyed: an OnDisable that switches
    // it back on cannot bring it back.
    m_Destroying = true;
    deactivate();
    if (m_Awoken) {
        Engine::invoke(*this, "OnDestroy", &Component::OnDestroy);
    }
}

bool IsAlive(const Component* component)
{
    // m_Destroying is not consulted, so being in the middle of its destroy callbacks does not by
    // itself make a component count as dead.
    return component != nullptr && !component->m_Destroyed && component->m_Owner != nullptr;
}

} // namespace Platform::Engine
