// Collider2D: the shape an object takes part in 2D physics with: solid (bodies push each other
// apart) or a trigger (contacts are reported, nothing is pushed). A collider belongs to the first
// enabled Rigidbody2D on its object or a parent; without one it is static, fixed where its object
// is (moving the object moves it at the next step). Kinds: BoxCollider2D, CircleCollider2D,
// EdgeCollider2D. Shapes are in the object's local units (its scale applies) around `offset`.
//
// The shape is rebuilt at the next step after a property changes, and when the object's scale or
// its place under the body's object changes. Box2D reports contacts only where at least one side
// is a dynamic body.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;

namespace Platform::Physics2D {

class Rigidbody2D;
class Physics2D;

class Collider2D : public Engine::Component
{
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    Engine::Vector2 offset() const { return m_Offset; }
    void SetOffset(Engine::Vector2 offset);
    // Surface friction and bounciness of solid contacts (Box2D's mixing rules).
    float friction() const { return m_Friction; }
    void SetFriction(float friction);
    float bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);
    // kg per square world unit; gives a dynamic body its mass.
    float density() const { return m_Density; }
    void SetDensity(float density);

    // The body this collider is part of; null for a static collider or one not in the world.
    std::shared_ptr<Rigidbody2D> attachedRigidbody() const;
    // True while the collider is in the physics world (enabled on an active object).
    bool isInWorld() const { return !m_Fixtures.empty(); }
    // Whether a world point lies inside the shape (edges have no inside: false).
    bool OverlapPoint(Engine::Vector2 point) const;
    // Creation order, for results that must not depend on Box2D's internal order.
    uint64_t serial() const { return m_Serial; }
    // The object's layer (0 once destroyed).
    int layer() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the body's frame: `toBody` takes the collider's local points (offset
    // included by the caller) into that frame; `scale` is the object's lossy scale.
    struct Placement
    {
        Engine::Matrix2D toBody;
        Engine::Vector3 scale;
    };
    // Empty when the shape has nothing to build (no area, too few points).
    virtual std::vector<std::unique_ptr<b2Shape>> buildShape(const Placement& placement) const = 0;
    // A property of the shape changed: rebuild it at the next step.
    void shapeChanged();

private:
    friend class Rigidbody2D;
    friend class Physics2D;
    friend struct PhysicsWorldAccess;

    void attach();
    void detach();
    // Rebuilds the fixture when marked or when its placement under the body changed.
    void refresh();
    Placement placement() const;
    std::vector<float> placementKey() const;
    bool placementUnchanged() const;
    template <typename Sink> void walkPlacement(Sink&& sink) const;

    bool m_IsTrigger = false;
    Engine::Vector2 m_Offset;
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
    float m_Density = 1.0f;
    uint64_t m_Serial = 0;

    // World state (never copied).
    std::vector<b2Fixture*> m_Fixtures; // one per shape part (an edge chain: one per segment)
    b2Body* m_OwnBody = nullptr;        // a static body of its own, when no rigidbody takes it
    std::weak_ptr<Rigidbody2D> m_Rigidbody;
    std::vector<float> m_PlacementKey;
    bool m_Dirty = false;
    bool m_Registered = false; // enabled: in the world's list, with or without a fixture
    // Where the own body last was, as the transform gave it (moves by code show as a difference).
    Engine::Vector2 m_SyncedPosition;
    float m_SyncedAngle = 0.0f;
};

class BoxCollider2D final : public Collider2D
{
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    // World units before the object's scale; throws std::invalid_argument unless both are above 0.
    Engine::Vector2 size() const { return m_Size; }
    void SetSize(Engine::Vector2 size);

protected:
    std::vector<std::unique_ptr<b2Shape>> buildShape(const Placement& placement) const override;

private:
    Engine::Vector2 m_Size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D
{
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    // World units before the object's scale (the larger of x and y applies); above 0.
    float radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    std::vector<std::unique_ptr<b2Shape>> buildShape(const Placement& placement) const override;

private:
    float m_Radius = 0.5f;
};

// A chain of line segments through its points (an open line, or a loop when the last point
// repeats the first, as a world's wall does). Edges are solid from both sides (one two-sided
// segment per pair of points) and have no inside.
class EdgeCollider2D final : public Collider2D
{
public:
    EdgeCollider2D() = default;
    EdgeCollider2D(const EdgeCollider2D&) = default;
    const std::vector<Engine::Vector2>& points() const { return m_Points; }
    // Needs two points or more; points closer than Box2D's linear slop to the one before are
    // merged. Fewer than two distinct points: the collider takes no part in the world (a wall
    // around an empty world).
    void SetPoints(std::vector<Engine::Vector2> points);
    // True while the points give a usable chain.
    bool hasShape() const;

protected:
    std::vector<std::unique_ptr<b2Shape>> buildShape(const Placement& placement) const override;

private:
    std::vector<Engine::Vector2> m_Points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

} // namespace Platform::Physics2D
