// The base of every framework component. Framework components are engine components on the
// framework's root object ("ZarnGF"); each enters the component registry when it is created
// (Awake) and leaves it when destroyed, so a look-up never hands out a destroyed component.
#pragma once

#include "Platform/Engine/Component.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace Platform::Framework {

class FrameworkComponent : public Platform::Engine::Component
{
public:
    // registerItself false: the component works but the registry does not list it.
    explicit FrameworkComponent(bool registerItself = true) : m_RegisterItself(registerItself) {}
    // One of each per application: copying a framework component (Instantiate) is refused.
    FrameworkComponent(const FrameworkComponent&) = delete;

    void Awake() override;
    void OnDestroy() override;

    bool RegistersItself() const { return m_RegisterItself; }

private:
    bool m_RegisterItself;
};

// The registry of live framework components. It holds weak references and drops components as
// they are destroyed; callers that cache a component should test it with Platform::Engine::IsAlive.
class FrameworkComponents
{
public:
    // The registered component of type T (or derived from T), or null when there is none.
    template <typename T> static std::shared_ptr<T> Get()
    {
        for (const auto& weak : entries()) {
            if (auto c = std::dynamic_pointer_cast<T>(weak.lock())) {
                if (Platform::Engine::IsAlive(c.get())) {
                    return c;
                }
            }
        }
        return nullptr;
    }
    static size_t Count();
    static void Register(const std::shared_ptr<FrameworkComponent>& component);
    static void Unregister(const FrameworkComponent* component);
    static void Clear();

private:
    static std::vector<std::weak_ptr<FrameworkComponent>>& entries();
};

} // namespace Platform::Framework
