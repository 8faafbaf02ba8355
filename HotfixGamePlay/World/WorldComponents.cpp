// World scene component registration and their template property readers.
#include "HotfixGamePlay/World/WorldComponents.h"

#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/DraggableWorldMap.h"
#include "HotfixGamePlay/World/MapBlocker.h"
#include "HotfixGamePlay/World/MapEdgeFog.h"
#include "HotfixGamePlay/World/MapFogParticles.h"
#include "HotfixGamePlay/World/PlaceController.h"
#include "HotfixGamePlay/World/PlaceGateController.h"
#include "HotfixGamePlay/World/PlaceInteractController.h"
#include "HotfixGamePlay/World/WorldActorComponents.h"
#include "HotfixGamePlay/World/WorldCameraController.h"
#include "HotfixGamePlay/World/WorldMapController.h"
#include "HotfixGamePlay/World/WorldSceneLoader.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace HotfixGamePlay::World {

namespace {

using Platform::Engine::Vector3;
using Platform::Engine::Vector3Int;
using Platform::Framework::TemplateError;
using json = nlohmann::json;
namespace P = Platform::Framework::TemplateProperties;

// Null stands both for a `props` that is not an object and for a missing key, and the readers
// below then use their fallback. A key that is present with a JSON null is still found, so it
// fails the reader's type check and throws. The pointer reaches into `props` and is good only as
// long as `props` lives.
const json* find(const json& props, const char* key)
{
    if (!props.is_object()) {
        return nullptr;
    }
    auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}

// The fallback covers an absent key only; a value of the wrong kind throws. 3 is read as 3, while
// 3.0 and "3" are refused, because the JSON library keeps 3.0 as a floating-point number.
int64_t readInt64(const json& props, const char* key, int64_t fallback)
{
    const json* v = find(props, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number_integer()) {
        throw TemplateError(std::string("property '") + key + "' must be an integer");
    }
    return v->get<int64_t>();
}

// A two-number list leaves the depth alone: [4, 5] with a fallback of (0, 0, 2) gives (4, 5, 2),
// and [4, 5, 6] replaces all three.
Vector3 readVector(const json& props, const char* key, Vector3 fallback)
{
    const json* v = find(props, key);
    if (v == nullptr) {
        return fallback;
    }
    // The tests run left to right and stop at the first failure, so the size must be checked
    // before the elements are touched: indexing a constant JSON array past its end is undefined
    // behaviour.
    if (!v->is_array() || v->size() < 2 || v->size() > 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        (v->size() == 3 && !(*v)[2].is_number())) {
        throw TemplateError(std::string("property '") + key + "' must be [x, y] or [x, y, z]");
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : fallback.z};
}

// Works like readVector, but with whole cells, so [1.0, 2] is refused. The fallback again supplies
// z when the list has two numbers.
Vector3Int readCells(const json& props, const char* key, Vector3Int fallback)
{
    const json* v = find(props, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_array() || v->size() < 2 || v->size() > 3) {
        throw TemplateError(std::string("property '") + key + "' must be [x, y] or [x, y, z] in whole cells");
    }
    // Each element is checked before the first one is converted, the optional third included, so
    // the return below reads integers only.
    for (const auto& n : *v) {
        if (!n.is_number_integer()) {
            throw TemplateError(std::string("property '") + key + "' must hold whole numbers of cells");
        }
    }
    return {(*v)[0].get<int32_t>(), (*v)[1].get<int32_t>(), v->size() == 3 ? (*v)[2].get<int32_t>() : fallback.z};
}

// An absent key gives an empty list, not a caller's fallback. Order and duplicates are kept as the
// template has them, and WorldSceneLoader loads its places in that order.
std::vector<int64_t> readIds(const json& props, const char* key)
{
    std::vector<int64_t> ids;
    const json* v = find(props, key);
    if (v == nullptr) {
        return ids;
    }
    if (!v->is_array()) {
        throw TemplateError(std::string("property '") + key + "' must be a list of ids");
    }
    for (const auto& n : *v) {
        if (!n.is_number_integer()) {
            throw TemplateError(std::string("property '") + key + "' must hold whole-number ids");
        }
        ids.push_back(n.get<int64_t>());
    }
    return ids;
}

} // namespace

// Each class is listed twice under the same string, once in the assembly and once in the factory,
// so a new component or a rename has to touch both places. Most readers pass the component's
// current value as the fallback, so a key left out of the template changes nothing.
void RegisterWorldComponents(Platform::Core::Assembly& assembly)
{
    using Platform::Engine::Component;
    assembly.Add<WorldMapController, Component>("HotfixGamePlay.World.WorldMapController");
    assembly.Add<PlaceController, Component>("HotfixGamePlay.World.PlaceController");
    assembly.Add<MapBlocker, Component>("HotfixGamePlay.World.MapBlocker");
    assembly.Add<MapEdgeFog, Component>("HotfixGamePlay.World.MapEdgeFog");
    assembly.Add<MapFogParticles, Component>("HotfixGamePlay.World.MapFogParticles");
    assembly.Add<PlaceGateController, Component>("HotfixGamePlay.World.PlaceGateController");
    assembly.Add<PlaceInteractController, Component>("HotfixGamePlay.World.PlaceInteractController");
    assembly.Add<CollisionDetector, Component>("HotfixGamePlay.World.CollisionDetector");
    assembly.Add<WorldCameraController, Component>("HotfixGamePlay.World.WorldCameraController");
    assembly.Add<DraggableWorldMap, Component>("HotfixGamePlay.World.DraggableWorldMap");
    assembly.Add<WorldSceneLoader, Component>("HotfixGamePlay.World.WorldSceneLoader");

    auto& factory = Platform::Framework::ComponentFactory::Instance();
    factory.Register<WorldMapController>("HotfixGamePlay.World.WorldMapController",
                                         [](WorldMapController& m, const json& p) {
                                             m.SetMapID(readInt64(p, "mapID", m.mapID()));
                                             m.SetZoom(P::ReadFloat(p, "zoom", m.zoom()));
                                             // The two paths fall back to fixed names and not to
                                             // the current values, so a template without these
                                             // keys sets "PlaceRoot" and "Wall" again even if
                                             // other paths were set before.
                                             m.SetPlaceRootPath(P::ReadString(p, "placeRoot", "PlaceRoot"));
                                             m.SetWallPath(P::ReadString(p, "wall", "Wall"));
                                         });
    factory.Register<PlaceController>("HotfixGamePlay.World.PlaceController", [](PlaceController& c, const json& p) {
        c.SetPlaceID(readInt64(p, "placeID", c.placeID()));
        c.SetOffset(readVector(p, "offset", c.offset()));
    });
    factory.Register<MapBlocker>("HotfixGamePlay.World.MapBlocker", [](MapBlocker& b, const json& p) {
        // Starts from a copy of the blocker's own box, so a template that gives only the position
        // keeps the size. The copy goes back through SetBound after all checks, so a refused
        // template leaves the blocker's box as it was.
        Platform::Engine::BoundsInt bound = b.bound();
        bound.position = readCells(p, "position", bound.position);
        bound.size = readCells(p, "size", bound.size);
        // Checks the merged size, including a z that came from the fallback. Zero passes: [3, 0]
        // is accepted, [3, -1] throws.
        if (bound.size.x < 0 || bound.size.y < 0 || bound.size.z < 0) {
            throw TemplateError("property 'size' must not be negative");
        }
        b.SetBound(bound);
    });
    factory.Register<MapEdgeFog>("HotfixGamePlay.World.MapEdgeFog", [](MapEdgeFog& f, const json& p) {
        f.SetOffset(P::ReadFloat(p, "offset", f.offset()));
    });
    factory.Register<MapFogParticles>("HotfixGamePlay.World.MapFogParticles");
    factory.Register<PlaceGateController>("HotfixGamePlay.World.PlaceGateController",
                                          [](PlaceGateController& g, const json& p) {
                                              g.fromPlaceID = readInt64(p, "fromPlaceID", g.fromPlaceID);
                                              g.toPlaceID = readInt64(p, "toPlaceID", g.toPlaceID);
                                              g.rule = P::ReadString(p, "rule", g.rule);
                                          });
    factory.Register<PlaceInteractController>("HotfixGamePlay.World.PlaceInteractController");
    factory.Register<CollisionDetector>("HotfixGamePlay.World.CollisionDetector");
    factory.Register<WorldCameraController>("HotfixGamePlay.World.WorldCameraController",
                                            [](WorldCameraController& c, const json& p) {
                                                // Only the following flag comes from the template.
                                                // The target is a scene object and has to be set in
                                                // code, through SetFollowTarget or FollowTo.
                                                c.SetFollowing(P::ReadBool(p, "isFollowing", c.isFollowing()));
                                            });
    factory.Register<DraggableWorldMap>("HotfixGamePlay.World.DraggableWorldMap");
    factory.Register<WorldSceneLoader>("HotfixGamePlay.World.WorldSceneLoader", [](WorldSceneLoader& l, const json& p) {
        l.mapID = readInt64(p, "mapID", l.mapID);
        // Replaces the whole list: without "places" it becomes empty, whereas mapID and
        // startPosition keep their values when their keys are absent.
        l.placeIDs = readIds(p, "places");
        l.startPosition = readVector(p, "startPosition", l.startPosition);
    });
    RegisterWorldActorComponents(assembly);
}

} // namespace HotfixGamePlay::World
