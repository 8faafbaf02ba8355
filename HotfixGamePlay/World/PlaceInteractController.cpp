// PlaceInteractController: its detector on the collision detector.
#include "HotfixGamePlay/World/PlaceInteractController.h"

#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Detector/Detectors.h"
#include "HotfixGamePlay/World/PlaceController.h"

namespace HotfixGamePlay::World {

void PlaceInteractController::Awake()
{
    m_CollisionDetector = GetComponent<CollisionDetector>();
    m_Place = GetComponentInParent<PlaceController>();
    m_Detector = std::make_shared<RouteResponderDetector>();
    // What a route responder does on arriving at or leaving a place is not decided yet.
    m_Detector->onDetect([](IDetector&, const std::shared_ptr<Platform::Physics2D::Collider2D>&) {});
    m_Detector->onEndDetect([](IDetector&, const std::shared_ptr<Platform::Physics2D::Collider2D>&) {});
}

void PlaceInteractController::OnEnable()
{
    if (auto detector = m_CollisionDetector.lock()) {
        detector->AddDetector(m_Detector);
    }
}

void PlaceInteractController::OnDisable()
{
    if (auto detector = m_CollisionDetector.lock()) {
        detector->RemoveDetector(m_Detector);
    }
}

} // namespace HotfixGamePlay::World
