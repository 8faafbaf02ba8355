// The framework's resource manager, by way of the base component.
#include "Main.Runtime/Resource/ResourceComponentExtension.h"

namespace Main::Runtime {

namespace {

ComponentCache<Platform::Framework::BaseComponent>& baseCache()
{
    static ComponentCache<Platform::Framework::BaseComponent> cache;
    return cache;
}

// The manager lives inside its component: keeping the component weakly keeps the manager from
// dangling.
std::weak_ptr<Platform::Framework::ResourceComponent>& keptOwner()
{
    static std::weak_ptr<Platform::Framework::ResourceComponent> owner;
    return owner;
}

} // namespace

std::shared_ptr<Platform::Framework::BaseComponent> ResourceComponentExtension::BaseComponent()
{
    return baseCache().Get();
}

Platform::Framework::ResourceManager*
ResourceComponentExtension::GetResourceManager(Platform::Framework::ResourceComponent& /*resource*/)
{
    if (BaseComponent()) {
        keptOwner() = Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>();
    }
    auto owner = keptOwner().lock();
    return owner && Platform::Engine::IsAlive(owner.get()) ? &owner->Manager() : nullptr;
}

void ResourceComponentExtension::ResetForTests()
{
    baseCache().Reset();
    keptOwner().reset();
}

} // namespace Main::Runtime
