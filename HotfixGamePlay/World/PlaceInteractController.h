// PlaceInteractController: a place's interaction point. It registers a route-responder detector
// (whose callbacks do nothing yet) on the collision detector of its object while it is enabled.
#pragma once

#include "Platform/Engine/Component.h"

#include <memory>

namespace HotfixGamePlay::World {

class CollisionDetector;
class PlaceController;
class RouteResponderDetector;

class PlaceInteractController final : public Platform::Engine::Component
{
public:
    PlaceInteractController() = default;
    // A copy makes its own detector when it wakes up.
    PlaceInteractController(const PlaceInteractController& other) : Component(other) {}

    std::shared_ptr<CollisionDetector> collisionDetector() const { return m_CollisionDetector.lock(); }
    const std::shared_ptr<RouteResponderDetector>& detector() const { return m_Detector; }
    std::shared_ptr<PlaceController> place() const { return m_Place.lock(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::weak_ptr<CollisionDetector> m_CollisionDetector;
    std::shared_ptr<RouteResponderDetector> m_Detector;
    std::weak_ptr<PlaceController> m_Place;
};

} // namespace HotfixGamePlay::World
