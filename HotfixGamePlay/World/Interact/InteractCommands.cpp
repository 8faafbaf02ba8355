// The interaction commands.
#include "HotfixGamePlay/World/Interact/InteractCommands.h"

#include "HotfixGamePlay/Expression/CommandHelper.h"
#include "HotfixGamePlay/World/Character/NPCController.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "HotfixGamePlay/World/Detector/Detectors.h"
#include "Platform/Core/Env.h"

#include <algorithm>

namespace HotfixGamePlay::World {

using Platform::Core::Object;

// The gate and character commands fetch the live reach from their environment and hand it as a
// plain pointer to a static walk, while Resolve's own shared pointer keeps the set alive. The
// walks choose pairs by the detector's runtime type and take the target from the collider's
// object. A null reach counts as an empty one.
std::shared_ptr<ActiveDetectors> ActiveDetectorsOf(const Platform::Core::EnvPtr& env)
{
    if (!env) {
        return nullptr;
    }
    const Object* entry = env->Find(kActiveDetectorsKey);
    return entry ? entry->As<ActiveDetectors>() : nullptr;
}

bool MapGateHandler::EnterFirstGate(const ActiveDetectors* reach)
{
    if (!reach) {
        return false;
    }
    // A copy: entering a gate may change what is in reach.
    const auto pairs = reach->Pairs();
    for (const auto& [detector, collider] : pairs) {
        if (!dynamic_cast<MapGateDetector*>(detector.get())) {
            continue;
        }
        // The set drops destroyed colliders when something is detected, so one destroyed since
        // then can still be in it.
        auto object = Platform::Engine::IsAlive(collider) ? collider->gameObject() : nullptr;
        IMapGate* gate = object ? FindTargetInterface<IMapGate>(*object) : nullptr;
        if (gate) {
            gate->OnEnter();
        }
        // The walk ends at the first pair of a gate detector, whatever came of it: if that
        // collider is destroyed or its object has no gate, the result is false and later pairs are
        // not tried.
        return gate != nullptr;
    }
    return false;
}

Platform::Tasks::Task<Object> MapGateHandler::Resolve(std::string, Platform::Core::ObjectListPtr,
                                                      Platform::Core::EnvPtr env)
{
    auto reach = ActiveDetectorsOf(env);
    // The command's result is the same whether or not a gate was entered; code that needs to know
    // calls EnterFirstGate itself.
    EnterFirstGate(reach.get());
    return Expression::CommandHelper::Done(this);
}

// Collects distinct objects first and looks up their controllers after. An NPC reached by both
// detectors is one object: talk A and shop A give an empty list, while talk A, shop A and talk B
// give A, then B.
std::vector<std::shared_ptr<NPCController>> NPCInteractHandler::GatherCharacters(const ActiveDetectors* reach)
{
    std::vector<std::shared_ptr<Platform::Engine::GameObject>> objects;
    if (reach) {
        for (const auto& [detector, collider] : reach->Pairs()) {
            const bool talk = dynamic_cast<TalkableNPCDetector*>(detector.get()) != nullptr;
            const bool shop = dynamic_cast<ShopableNPCDetector*>(detector.get()) != nullptr;
            auto object = (talk || shop) && Platform::Engine::IsAlive(collider) ? collider->gameObject() : nullptr;
            if (object && std::find(objects.begin(), objects.end(), object) == objects.end()) {
                objects.push_back(std::move(object));
            }
        }
    }
    std::vector<std::shared_ptr<NPCController>> characters;
    // This counts objects, not characters: of two objects, one without an NPCController, a single
    // character is returned.
    if (objects.size() > 1) {
        for (const auto& object : objects) {
            if (auto character = object->GetComponent<NPCController>()) {
                characters.push_back(std::move(character));
            }
        }
    }
    return characters;
}

Platform::Tasks::Task<Object> NPCInteractHandler::Resolve(std::string, Platform::Core::ObjectListPtr,
                                                          Platform::Core::EnvPtr env)
{
    auto reach = ActiveDetectorsOf(env);
    // Talking and trading are not built: the gathered characters are where this stops.
    (void)GatherCharacters(reach.get());
    return Platform::Tasks::Task<Object>::FromResult(Object());
}

Platform::Tasks::Task<Object> StopNPCInteractHandler::Resolve(std::string, Platform::Core::ObjectListPtr,
                                                              Platform::Core::EnvPtr)
{
    // The environment is not read, so a null one makes no difference here.
    return Expression::CommandHelper::Done(this);
}

} // namespace HotfixGamePlay::World
