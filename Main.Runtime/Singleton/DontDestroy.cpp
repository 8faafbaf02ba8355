// The keep-across-scene-loads component.
#include "Main.Runtime/Singleton/DontDestroy.h"

namespace Main::Runtime::Utils {

// Keeps an object across scene loads and records its name; with uniq set, an object whose name is
// already recorded is destroyed and nothing is added.
std::set<std::string>& DontDestroy::instances()
{
    static std::set<std::string> names;
    return names;
}

void DontDestroy::Awake()
{
    auto object = gameObject();
    if (uniq && instances().contains(object->name())) {
        Platform::Engine::GameObject::Destroy(object);
        return;
    }
    Platform::Engine::GameObject::DontDestroyOnLoad(object);
    instances().insert(object->name());
}

} // namespace Main::Runtime::Utils
