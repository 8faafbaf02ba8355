// The framework's root object "ZarnGF" with every framework component, and the component type
// names that object templates use for them ("Platform.Framework.BaseComponent", ...).
#pragma once

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Template/ComponentFactory.h"

#include <memory>

namespace Platform::Framework {

class FrameworkRoot
{
public:
    static constexpr const char* kRootName = "ZarnGF";

    // Registers the framework's component types with `factory` (once is enough; again is harmless).
    static void RegisterComponentTypes(ComponentFactory& factory = ComponentFactory::Instance());

    // Creates "ZarnGF" with the framework components, kept across scene loads. Returns the one
    // that exists when it was created before and is still alive. The settings store opens in the
    // player's data folder, so --data-dir must be applied first.
    static std::shared_ptr<Platform::Engine::GameObject> Create();
};

} // namespace Platform::Framework
