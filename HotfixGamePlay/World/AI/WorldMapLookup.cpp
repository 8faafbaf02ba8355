// The map an object stands on.
#include "HotfixGamePlay/World/AI/WorldMapLookup.h"

#include "HotfixGamePlay/World/WorldMapController.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Scene.h"
#include "Platform/Engine/SceneManager.h"

namespace HotfixGamePlay::World {

// Asks the object's own parents first and falls back on a walk over the active scene's root
// objects, where a map counts only if it is the single one found.
std::shared_ptr<WorldMapController> FindWorldMapFor(const Platform::Engine::GameObject& object)
{
    if (auto own = object.GetComponentInParent<WorldMapController>()) {
        return own;
    }
    std::shared_ptr<WorldMapController> only;
    auto scene = Platform::Engine::SceneManager::GetActiveScene();
    if (!scene) {
        return nullptr;
    }
    for (const auto& root : scene->GetRootGameObjects()) {
        for (auto& map : root->GetComponentsInChildren<WorldMapController>()) {
            // A second, different map makes the answer ambiguous and ends the search; meeting the
            // same one again does not.
            if (only && only != map) {
                return nullptr;
            }
            only = map;
        }
    }
    return only;
}

} // namespace HotfixGamePlay::World
