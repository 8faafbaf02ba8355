// Rigidbody2D: puts an object under 2D physics. The colliders on its object and its children
// move with it; after each step the physics writes the body's position and angle back to the
// object's transform, and a transform moved by code moves the body at the next step (a
// teleport). Values set before the body is in the world apply when it enters it. Units: world
// units, seconds, degrees.
#pragma once

#include "Platform/Engine/Component.h"
#include "Platform/Engine/Geometry.h"

#include <memory>
#include <vector>

class b2Body;

namespace Platform::Physics2D {

class Collider2D;
class Physics2D;

enum class RigidbodyType2D
{
    Dynamic,   // moved by forces, velocities and contacts
    Kinematic, // moved by its velocity only; pushes dynamic bodies, is not pushed
    Static,    // does not move
};

class Rigidbody2D final : public Engine::Component
{
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_Type; }
    void SetBodyType(RigidbodyType2D type);
    // World units per second.
    Engine::Vector2 velocity() const;
    void SetVelocity(Engine::Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Multiplies the world's gravity for this body (the world has none by default).
    float gravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    // Keeps the body from turning (characters seen from above).
    bool freezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    // Velocity lost per second (Box2D's linear damping).
    float drag() const { return m_Drag; }
    void SetDrag(float drag);

    // The body's position in the world (the transform's before it enters the world).
    Engine::Vector2 position() const;
    float rotation() const;
    bool isInWorld() const { return m_Body != nullptr; }
    // The colliders moving with this body, in the order they joined it.
    std::vector<std::shared_ptr<Collider2D>> attachedColliders() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Collider2D;
    friend class Physics2D;
    friend struct PhysicsWorldAccess;

    void createBody();
    void destroyBody();

    RigidbodyType2D m_Type = RigidbodyType2D::Dynamic;
    Engine::Vector2 m_Velocity;
    float m_AngularVelocity = 0.0f;
    float m_GravityScale = 1.0f;
    bool m_FreezeRotation = false;
    float m_Drag = 0.0f;

    b2Body* m_Body = nullptr;
    // Where the body last was, as the transform gave it (moves by code show as a difference).
    Engine::Vector2 m_SyncedPosition;
    float m_SyncedAngle = 0.0f;
};

} // namespace Platform::Physics2D
