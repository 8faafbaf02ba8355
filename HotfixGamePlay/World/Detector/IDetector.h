// IDetector: what a CollisionDetector hands its contacts to. A detector decides whether the other
// collider is its target and then calls its detect (phase Enter) or end-of-detect (phase Exit)
// callbacks with itself and the collider. A detector runs as a behaviour-tree node under a root of
// its own, made at its first contact over the blackboard it was given; while that root runs, new
// contacts are dropped. The blackboard carries the contact: "collision" (the other collider) and
// "phase" (a DetectPhase as an int32).
#pragma once

#include "Platform/BehaviourTree/Blackboard.h"
#include "Platform/Physics2D/Collider2D.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace HotfixGamePlay::World {

enum class DetectPhase : int32_t
{
    Enter = 0,
    Exit = 1,
};

class IDetector;

// A callback takes the detector and the other collider.
using DetectCallback =
    std::function<void(IDetector& detector, const std::shared_ptr<Platform::Physics2D::Collider2D>&)>;
// Names a registered callback for its removal (0: none).
using DetectCallbackId = uint64_t;

inline constexpr const char* kCollisionKey = "collision";
inline constexpr const char* kPhaseKey = "phase";

class IDetector
{
public:
    virtual ~IDetector() = default;

    // One contact: writes it to the blackboard and runs the detector, unless its run is still under
    // way (then the contact is dropped).
    virtual void Start(DetectPhase phase, const std::shared_ptr<Platform::BehaviourTree::Blackboard>& blackboard,
                       const std::shared_ptr<Platform::Physics2D::Collider2D>& collider) = 0;
    virtual DetectCallbackId onDetect(DetectCallback callback) = 0;
    virtual DetectCallbackId onEndDetect(DetectCallback callback) = 0;
    // False when no callback has the id.
    virtual bool offEndDetect(DetectCallbackId id) = 0;
    virtual bool offDetect(DetectCallbackId id) = 0;
};

} // namespace HotfixGamePlay::World
