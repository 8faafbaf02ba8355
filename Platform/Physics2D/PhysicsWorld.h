// The physics world's state shared by Physics2D, Rigidbody2D and the colliders (internal to this
// module: nothing outside includes it).
#pragma once

#include "Platform/Engine/CallbackList.h"
#include "Platform/Engine/Geometry.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Platform::Physics2D {

class Collider2D;
class Rigidbody2D;

struct ContactEvent
{
    bool Begin;
    bool Trigger;
    std::shared_ptr<Collider2D> A;
    std::shared_ptr<Collider2D> B;
    std::shared_ptr<Rigidbody2D> BodyA;
    std::shared_ptr<Rigidbody2D> BodyB;
    Engine::Vector2 Point;
    Engine::Vector2 Normal; // from A toward B
};

class ContactQueue final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override { queue(contact, true); }
    void EndContact(b2Contact* contact) override { queue(contact, false); }

private:
    void queue(b2Contact* contact, bool begin);

    // Touching fixture pairs per collider pair: a collider of several fixtures (an edge chain)
    // touching another with two of them is still one contact, begun with the first and ended
    // with the last. Keyed by the two colliders in address order.
    std::map<std::pair<const Collider2D*, const Collider2D*>, int> m_Touching;
};

class LayerFilter final : public b2ContactFilter
{
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

struct PhysicsWorldAccess
{
    struct State
    {
        std::unique_ptr<b2World> World;
        ContactQueue Contacts;
        LayerFilter Filter;
        std::vector<Rigidbody2D*> Bodies;   // in the world, in the order they entered
        std::vector<Collider2D*> Colliders; // enabled, in the order they were enabled
        std::vector<ContactEvent> Events;   // waiting for the next dispatch
        Engine::CallbackList<> FixedUpdates;
        std::array<uint32_t, 32> Ignored{}; // per layer: the layers it does not touch
        Engine::Vector2 Gravity;
        double Accumulator = 0.0;
        double Fixed = 1.0 / 60.0;
        int MaxSteps = 4;
        bool HitTriggers = true;
        bool Stepping = false;
        uint64_t Steps = 0;
        uint64_t NextSerial = 1;
        Engine::CallbackId Hook = 0;
    };

    static State& state();
    // The world, made on first use; hooks the step into the engine when it is not.
    static b2World& world();
    static void registerBody(Rigidbody2D* body);
    static void unregisterBody(Rigidbody2D* body);
    static void registerCollider(Collider2D* collider);
    static void unregisterCollider(Collider2D* collider);
    // Throws std::logic_error while Box2D steps (no body may change then).
    static void requireUnlocked(const char* what);

    static Collider2D* colliderOf(b2Fixture* fixture)
    {
        return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    }
};

constexpr float kDegreesPerRadian = 57.29577951308232f;

inline b2Vec2 toB2(Engine::Vector2 v)
{
    return {v.x, v.y};
}
inline Engine::Vector2 fromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}

} // namespace Platform::Physics2D
