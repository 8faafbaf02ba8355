// Framework component registration.
#include "Platform/Framework/Component/FrameworkComponent.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <algorithm>

namespace Platform::Framework {

void FrameworkComponent::Awake()
{
    // Registration waits for Awake because shared_from_this needs a shared_ptr that already owns
    // the object, which a constructor does not have.
    if (m_RegisterItself) {
        FrameworkComponents::Register(std::static_pointer_cast<FrameworkComponent>(shared_from_this()));
    }
}

void FrameworkComponent::OnDestroy()
{
    // Harmless for a component that was never listed: entries are matched by address, so another
    // component of the same kind stays.
    FrameworkComponents::Unregister(this);
}

std::vector<std::weak_ptr<FrameworkComponent>>& FrameworkComponents::entries()
{
    // Built on the first call, so the list exists whenever the first component registers.
    static std::vector<std::weak_ptr<FrameworkComponent>> all;
    return all;
}

size_t FrameworkComponents::Count()
{
    auto& all = entries();
    // Expired entries are dropped before counting, so a look at the count also tidies the list.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& w) { return w.expired(); }), all.end());
    return all.size();
}

void FrameworkComponents::Register(const std::shared_ptr<FrameworkComponent>& component)
{
    auto& all = entries();
    for (const auto& w : all) {
        auto existing = w.lock();
        // Compares the exact run-time types, so a class and one derived from it can both be
        // listed. An entry that is no longer alive does not block its replacement.
        if (existing && typeid(*existing) == typeid(*component) && Platform::Engine::IsAlive(existing.get())) {
            // The framework keeps one component of each kind; a second one stays unlisted.
            GameFrameworkLog::Error("Framework component " + component->ToString() + " is already registered");
            return;
        }
    }
    all.push_back(component);
}

void FrameworkComponents::Unregister(const FrameworkComponent* component)
{
    auto& all = entries();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [component](const auto& w) {
                                 auto c = w.lock();
                                 return !c || c.get() == component;
                             }),
              all.end());
}

void FrameworkComponents::Clear()
{
    entries().clear();
}

} // namespace Platform::Framework
