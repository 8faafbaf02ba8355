// The running program's framework root: what main() builds before the first frame.
#pragma once

#include "Platform/Engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Main::Runtime {

class LauncherRoot
{
public:
    // Builds "ZarnGF" with the framework's components, adds the launcher's own (the messenger,
    // the native bridge, the table configuration) and installs the launcher's log helper as the
    // framework's. Development builds also get the debugger's custom windows and the overlay that
    // draws the open debugger. Returns the existing root, completed, when there is one. The
    // component types must be registered and --data-dir applied first (the settings store opens).
    static std::shared_ptr<Platform::Engine::GameObject> Create();
    // The whole start before the first frame: the built-in modules loaded, the engine started, the
    // framework's, UI and world component types registered, then Create. --data-dir first.
    static std::shared_ptr<Platform::Engine::GameObject> StartEngine();

    // The C++ type names of the root's components in their order ("Main::Runtime::MessengerComponent").
    static std::vector<std::string> ComponentNames(const Platform::Engine::GameObject& root);
};

} // namespace Main::Runtime
