// Physics2D: the 2D physics world (Box2D) behind Rigidbody2D and the colliders, its step in the
// frame, and the queries (ray cast, point and circle overlaps, the pointer's ray).
//
// Where the step runs: in the engine's input stage, as an input hook at kStepOrder, after the
// queued input and the UI's pointer routing and before the components' Update (the shared
// behaviour-tree clock ticks right after it). So Update sees the positions and contacts of this
// frame's step. The world steps by fixed steps of fixedDeltaTime seconds of scaled time (time
// scale 0 freezes it): a frame runs as many steps as its time holds, at most maxStepsPerFrame
// (time beyond that is dropped, so a long frame cannot snowball). A headless frame is exactly
// one step. Each step: the fixed-update callbacks (velocities set by code), the bodies take the
// transforms moved by code, Box2D steps, the transforms take the bodies' positions, and then the
// contact calls of that step go out (with those of colliders removed since the last step).
//
// Contact calls are a dispatch under the platform's rules: each receiving component is kept
// alive for its call, a call that throws is logged and the others still run, and objects
// destroyed in a call (Destroy, DestroyImmediate during the frame) go at the end of the frame,
// so they still hear the rest of this dispatch. The world is hooked into the engine when the
// first body or collider enters it and unhooked when the last one leaves (so an engine restart,
// which destroys them all, starts afresh); the fixed-update callbacks run with the steps.
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Physics2D/LayerMask.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Engine {
class Camera;
}

namespace Platform::Physics2D {

class Collider2D;

struct RaycastHit2D
{
    std::shared_ptr<Collider2D> collider;
    Engine::Vector2 point;  // world units
    Engine::Vector2 normal; // of the surface hit
    float distance = 0.0f;  // from the origin, world units
    float fraction = 0.0f;  // of the ray's length
};

class Physics2D
{
public:
    static constexpr int kStepOrder = 200;

    // World units per second squared; none by default (a world seen from above).
    static Engine::Vector2 gravity();
    static void SetGravity(Engine::Vector2 gravity);
    // Seconds of one step (1/60 by default); throws std::invalid_argument unless above 0.
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
    static int maxStepsPerFrame();
    static void SetMaxStepsPerFrame(int steps);
    // Whether queries find triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Layers that never touch each other (both ways). Contacts under way are kept until they end.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Called at the start of every step (a per-step hook for what moves with the physics).
    static Engine::CallbackId AddFixedUpdate(std::function<void()> callback, int order = 0);
    static bool RemoveFixedUpdate(Engine::CallbackId id);

    // One step of `seconds` with its contact dispatch, outside the frame (tests, tools).
    static void Simulate(double seconds);
    // Hooks the step into the running engine now (done by the first body or collider anyway).
    // Safe to call again: the hook is replaced.
    static void AttachToEngine();
    // Steps run so far (diagnostics and tests).
    static uint64_t stepCount();
    static size_t bodyCount();

    // --- queries (world units; masks of layers, see LayerMask) ---
    // The nearest collider along the ray; none for a zero direction or a distance not above 0.
    static std::optional<RaycastHit2D> Raycast(Engine::Vector2 origin, Engine::Vector2 direction,
                                               float distance = std::numeric_limits<float>::infinity(),
                                               uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // Colliders whose shape holds the point, in creation order.
    static std::vector<std::shared_ptr<Collider2D>>
    OverlapPointAll(Engine::Vector2 point, uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // Colliders that overlap the circle, in creation order.
    static std::vector<std::shared_ptr<Collider2D>>
    OverlapCircleAll(Engine::Vector2 center, float radius, uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    static std::shared_ptr<Collider2D> OverlapCircle(Engine::Vector2 center, float radius,
                                                     uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // Fills `results` with the first of them (as many as fit); returns the count filled.
    static size_t OverlapCircleNonAlloc(Engine::Vector2 center, float radius,
                                        std::span<std::shared_ptr<Collider2D>> results,
                                        uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // The pointer's ray: the colliders under a screen point (logical pixels, y up) seen through
    // `camera`, nearest the camera (lowest z) first; equal z in creation order.
    static std::vector<std::shared_ptr<Collider2D>>
    PointerRaycastAll(const Engine::Camera& camera, Engine::Vector2 screenPoint,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
};

} // namespace Platform::Physics2D
