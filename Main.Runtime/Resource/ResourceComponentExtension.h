// The resource manager the launcher's table loading reads through, found from the framework
// rather than from the component it is called on.
#pragma once

#include "Main.Runtime/Base/ComponentCache.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"

#include <memory>

namespace Main::Runtime {

class ResourceComponentExtension
{
public:
    // While the framework's base component exists: the framework's resource manager (in the
    // editor resource mode too, as one manager serves both here), kept for later; without it,
    // the one kept before, or null when none was ever found or its component has been destroyed
    // since. The argument only names the receiver.
    static Platform::Framework::ResourceManager* GetResourceManager(Platform::Framework::ResourceComponent& resource);

    // The framework's base component, looked up again whenever the kept one is gone.
    static std::shared_ptr<Platform::Framework::BaseComponent> BaseComponent();

    static void ResetForTests();
};

} // namespace Main::Runtime
