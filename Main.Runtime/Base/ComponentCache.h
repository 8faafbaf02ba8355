// A cached look-up of one framework component: the registry is asked once, later calls return
// the kept component. A component that has been destroyed is looked up again rather than handed
// out (the cache holds it weakly), so an accessor never returns a destroyed component.
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/FrameworkComponent.h"

#include <memory>

namespace Main::Runtime {

template <typename T> class ComponentCache
{
public:
    std::shared_ptr<T> Get()
    {
        if (auto kept = m_Cache.lock(); kept && Platform::Engine::IsAlive(kept.get())) {
            return kept;
        }
        auto found = Platform::Framework::FrameworkComponents::Get<T>();
        m_Cache = found;
        return found;
    }
    void Reset() { m_Cache.reset(); }

private:
    std::weak_ptr<T> m_Cache;
};

} // namespace Main::Runtime

// Defines `Class::Name()` returning the cached component of `Type` (one cache per accessor).
#define QUORVALE_COMPONENT_ACCESSOR(Class, Name, Type)                                                                 \
    std::shared_ptr<Type> Class::Name()                                                                                \
    {                                                                                                                  \
        static ::Main::Runtime::ComponentCache<Type> cache;                                                            \
        return cache.Get();                                                                                            \
    }
