// Finding the map an object of the world scene stands on: the map among its parents, or else the
// only map loaded in the scenes (none when there are several or none).
#pragma once

#include <memory>

namespace Platform::Engine {
class GameObject;
}

namespace HotfixGamePlay::World {

class WorldMapController;

std::shared_ptr<WorldMapController> FindWorldMapFor(const Platform::Engine::GameObject& object);

} // namespace HotfixGamePlay::World
