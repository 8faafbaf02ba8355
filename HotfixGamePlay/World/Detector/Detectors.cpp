// The typed detectors' target tests.
#include "HotfixGamePlay/World/Detector/Detectors.h"

#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "Platform/Physics2D/LayerMask.h"

namespace HotfixGamePlay::World {

using Platform::Physics2D::Collider2D;

namespace {

// The collider's object while it is alive.
std::shared_ptr<Platform::Engine::GameObject> objectOf(const std::shared_ptr<Collider2D>& collider)
{
    return collider ? collider->gameObject() : nullptr;
}

bool tagMatches(const std::string& targetTag, const Platform::Engine::GameObject& object)
{
    return targetTag.empty() || object.CompareTag(targetTag);
}

} // namespace

bool NormalAttackDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    // The null test has to come first, as both later tests dereference the object.
    return object && tagMatches(m_TargetTag, *object) && FindTargetInterface<IHitResponder>(*object) != nullptr;
}

bool LootItemDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    return object && tagMatches(m_TargetTag, *object) && FindTargetInterface<ILootItem>(*object) != nullptr;
}

bool MapGateDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    if (!object || !object->CompareTag("Gate")) {
        return false;
    }
    // The search ends at the first enabled gate component, so when that one is not interactive the
    // contact is refused, even if a second gate on the object is.
    const IMapGate* gate = FindTargetInterface<IMapGate>(*object);
    return gate != nullptr && gate->Interactive();
}

bool NPCDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    const int layer = Platform::Physics2D::LayerMask::NameToLayer(kLayerName);
    // A negative layer means the name gave no usable layer, and nothing matches then.
    if (!object || layer < 0 || object->layer() != layer) {
        return false;
    }
    // Reached only past the layer test, so a contact on another layer calls nothing from here.
    callCallbacks(collider);
    return true;
}

bool RouteResponderDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    // Neither tag nor layer counts here: one enabled component with the interface is enough.
    return object && FindTargetInterface<IRouteResponder>(*object) != nullptr;
}

bool WallDetector::isTarget(const std::shared_ptr<Collider2D>& collider)
{
    auto object = objectOf(collider);
    // A null collider, or one without an object, ends as false before the tag is compared.
    return object && object->CompareTag("Wall");
}

} // namespace HotfixGamePlay::World
