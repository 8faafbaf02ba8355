// Rigidbody2D: a Box2D body that follows and moves its object.
#include "Platform/Physics2D/Rigidbody2D.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/PhysicsWorld.h"

#include <cmath>
#include <stdexcept>

namespace Platform::Physics2D {

using Engine::Vector2;

namespace {

b2BodyType bodyTypeOf(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    }
    return b2_dynamicBody;
}

void requireFinite(float value, const char* what)
{
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string("Rigidbody2D: ") + what + " must be a finite number");
    }
}

} // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Engine::Component(other), m_Type(other.m_Type), m_Velocity(other.velocity()),
      m_AngularVelocity(other.angularVelocity()), m_GravityScale(other.m_GravityScale),
      m_FreezeRotation(other.m_FreezeRotation), m_Drag(other.m_Drag)
{
}

Rigidbody2D::~Rigidbody2D()
{
    if (m_Body != nullptr) {
        destroyBody();
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type)
{
    m_Type = type;
    if (m_Body != nullptr) {
        PhysicsWorldAccess::requireUnlocked("a body changes type");
        m_Body->SetType(bodyTypeOf(type));
    }
}

Vector2 Rigidbody2D::velocity() const
{
    return m_Body != nullptr ? fromB2(m_Body->GetLinearVelocity()) : m_Velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity)
{
    requireFinite(velocity.x, "the velocity");
    requireFinite(velocity.y, "the velocity");
    m_Velocity = velocity;
    if (m_Body != nullptr) {
        m_Body->SetLinearVelocity(toB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const
{
    return m_Body != nullptr ? m_Body->GetAngularVelocity() * kDegreesPerRadian : m_AngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    requireFinite(degreesPerSecond, "the angular velocity");
    m_AngularVelocity = degreesPerSecond;
    if (m_Body != nullptr) {
        m_Body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
    }
}

void Rigidbody2D::SetGravityScale(float scale)
{
    requireFinite(scale, "the gravity scale");
    m_GravityScale = scale;
    if (m_Body != nullptr) {
        m_Body->SetGravityScale(scale);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze)
{
    m_FreezeRotation = freeze;
    if (m_Body != nullptr) {
        m_Body->SetFixedRotation(freeze);
    }
}

void Rigidbody2D::SetDrag(float drag)
{
    if (!std::isfinite(drag) || drag < 0.0f) {
        throw std::invalid_argument("Rigidbody2D: the drag must be a finite number >= 0");
    }
    m_Drag = drag;
    if (m_Body != nullptr) {
        m_Body->SetLinearDamping(drag);
    }
}

Vector2 Rigidbody2D::position() const
{
    if (m_Body != nullptr) {
        return fromB2(m_Body->GetPosition());
    }
    const auto t = transform();
    return t ? t->position().xy() : Vector2{};
}

float Rigidbody2D::rotation() const
{
    if (m_Body != nullptr) {
        return m_Body->GetAngle() * kDegreesPerRadian;
    }
    const auto t = transform();
    return t ? t->angle() : 0.0f;
}

std::vector<std::shared_ptr<Collider2D>> Rigidbody2D::attachedColliders() const
{
    std::vector<std::shared_ptr<Collider2D>> out;
    for (Collider2D* collider : PhysicsWorldAccess::state().Colliders) {
        if (!collider->m_Fixtures.empty() && collider->m_OwnBody == nullptr &&
            collider->m_Rigidbody.lock().get() == this) {
            if (auto shared = std::static_pointer_cast<Collider2D>(collider->weak_from_this().lock())) {
                out.push_back(std::move(shared));
            }
        }
    }
    return out;
}

void Rigidbody2D::OnEnable()
{
    createBody();
}

void Rigidbody2D::OnDisable()
{
    destroyBody();
}

void Rigidbody2D::createBody()
{
    if (m_Body != nullptr) {
        return;
    }
    PhysicsWorldAccess::requireUnlocked("a body enters the world");
    b2World& world = PhysicsWorldAccess::world();
    const auto t = transform();
    b2BodyDef def;
    def.type = bodyTypeOf(m_Type);
    def.position = toB2(t->position().xy());
    def.angle = t->angle() / kDegreesPerRadian;
    def.linearVelocity = toB2(m_Velocity);
    def.angularVelocity = m_AngularVelocity / kDegreesPerRadian;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FreezeRotation;
    def.linearDamping = m_Drag;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Body = world.CreateBody(&def);
    m_SyncedPosition = t->position().xy();
    m_SyncedAngle = t->angle();
    PhysicsWorldAccess::registerBody(this);
    // Colliders below that are in the world on their own (or on a body further up) move to this one.
    const auto owner = gameObject();
    for (const auto& collider : owner->GetComponentsInChildren<Collider2D>()) {
        if (collider->m_Registered) {
            collider->detach();
            collider->attach();
        }
    }
}

void Rigidbody2D::destroyBody()
{
    if (m_Body == nullptr) {
        return;
    }
    PhysicsWorldAccess::requireUnlocked("a body leaves the world");
    // Its colliders leave with it and come back on their own (or on a body further up) while
    // they stay enabled.
    std::vector<Collider2D*> moved;
    for (Collider2D* collider : PhysicsWorldAccess::state().Colliders) {
        if (!collider->m_Fixtures.empty() && collider->m_Fixtures.front()->GetBody() == m_Body) {
            collider->detach();
            moved.push_back(collider);
        }
    }
    m_Velocity = fromB2(m_Body->GetLinearVelocity());
    m_AngularVelocity = m_Body->GetAngularVelocity() * kDegreesPerRadian;
    PhysicsWorldAccess::state().World->DestroyBody(m_Body);
    m_Body = nullptr;
    PhysicsWorldAccess::unregisterBody(this);
    for (Collider2D* collider : moved) {
        if (collider->m_Registered && collider->isActiveAndEnabled()) {
            collider->attach();
        }
    }
}

} // namespace Platform::Physics2D
