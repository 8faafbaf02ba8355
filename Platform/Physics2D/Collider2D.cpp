// Collider2D and its kinds: fixtures on the owning body (or a static body of their own).
#include "Platform/Physics2D/Collider2D.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Physics2D/PhysicsWorld.h"
#include "Platform/Physics2D/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Physics2D {

using Engine::Matrix2D;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Turns a collider's settings into Box2D fixtures and keeps them in step with its object. Enabling
// registers the collider and attaches it: a body is chosen, the kind's buildShape gives shapes in
// that body's frame, and each shape becomes one fixture. Setters that alter the shape only mark it
// dirty; refresh later checks the mark and the stored placement key, and detaches and attaches
// again when needed. Box2D forbids creating or destroying fixtures during a step, so attach and
// detach check the world's lock before they touch it.
b2Vec2 apply(const Matrix2D& m, Vector2 p)
{
    const Vector3 q = m.Apply(Vector3{p.x, p.y, 0.0f});
    return {q.x, q.y};
}

// The nearest rigidbody in the world on the object or above it.
std::shared_ptr<Rigidbody2D> bodyFor(const Engine::GameObject& object)
{
    const Engine::GameObject* node = &object;
    std::shared_ptr<Engine::GameObject> holder;
    while (node != nullptr) {
        // A body that is not in the world has no use here, so the search passes it and goes on
        // upward.
        if (auto body = node->GetComponent<Rigidbody2D>(); body && body->isInWorld()) {
            return body;
        }
        // The holder keeps the parent alive while node points at it as a raw pointer.
        holder = node->parent();
        node = holder.get();
    }
    return nullptr;
}

void requireFinite(float value, const char* what)
{
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string("Collider2D: ") + what + " must be a finite number");
    }
}

} // namespace

// Copies settings only. Serial, registration, fixtures and body stay at their defaults, so the
// copy gets its own serial and fixtures when it is enabled.
Collider2D::Collider2D(const Collider2D& other)
    : Engine::Component(other), m_IsTrigger(other.m_IsTrigger), m_Offset(other.m_Offset), m_Friction(other.m_Friction),
      m_Bounciness(other.m_Bounciness), m_Density(other.m_Density)
{
}

Collider2D::~Collider2D()
{
    // Normally gone with OnDisable; an object torn down without it must not leave a fixture
    // pointing here.
    if (!m_Fixtures.empty() || m_OwnBody != nullptr) {
        detach();
    }
    // OnDisable clears the flag, so a collider is not taken off the list twice.
    if (m_Registered) {
        PhysicsWorldAccess::unregisterCollider(this);
    }
}

int Collider2D::layer() const
{
    const Engine::GameObject* owner = gameObjectPtr();
    return owner != nullptr ? owner->layer() : 0;
}

void Collider2D::SetIsTrigger(bool trigger)
{
    // Setting the same value again costs no rebuild, which would end and restart the contacts.
    if (trigger != m_IsTrigger) {
        m_IsTrigger = trigger;
        shapeChanged();
    }
}

// Both parts are checked before the store, so a throw leaves the old offset in place.
void Collider2D::SetOffset(Vector2 offset)
{
    requireFinite(offset.x, "the offset");
    requireFinite(offset.y, "the offset");
    m_Offset = offset;
    shapeChanged();
}

void Collider2D::SetFriction(float friction)
{
    requireFinite(friction, "the friction");
    m_Friction = friction;
    // Friction is not part of the geometry, so live fixtures take it directly without a rebuild.
    // Box2D mixes friction when a contact is created; contacts that already exist keep their
    // value.
    for (b2Fixture* fixture : m_Fixtures) {
        fixture->SetFriction(friction);
    }
}

void Collider2D::SetBounciness(float bounciness)
{
    requireFinite(bounciness, "the bounciness");
    m_Bounciness = bounciness;
    for (b2Fixture* fixture : m_Fixtures) {
        fixture->SetRestitution(bounciness);
    }
}

void Collider2D::SetDensity(float density)
{
    if (!std::isfinite(density) || density < 0.0f) {
        throw std::invalid_argument("Collider2D: the density must be a finite number >= 0");
    }
    m_Density = density;
    // Box2D does not recompute a body's mass when a fixture's density changes; recreating the
    // fixture does.
    shapeChanged();
}

std::shared_ptr<Rigidbody2D> Collider2D::attachedRigidbody() const
{
    // m_Rigidbody can be set while the shape came out empty, so the fixtures decide whether the
    // collider is part of the body.
    return !m_Fixtures.empty() ? m_Rigidbody.lock() : nullptr;
}

// Tests the fixtures as they stand in Box2D: a shape change still waiting for refresh does not
// show yet.
bool Collider2D::OverlapPoint(Vector2 point) const
{
    for (b2Fixture* fixture : m_Fixtures) {
        if (fixture->TestPoint(toB2(point))) {
            return true;
        }
    }
    return false;
}

void Collider2D::shapeChanged()
{
    m_Dirty = true;
}

void Collider2D::OnEnable()
{
    // Zero means no serial yet. Enabling again keeps the first one, so the order between colliders
    // stays stable.
    if (m_Serial == 0) {
        m_Serial = PhysicsWorldAccess::state().NextSerial++;
    }
    // Registration does not depend on attach making a fixture: an edge collider without usable
    // points is listed too and can be built once its points are set.
    if (!m_Registered) {
        m_Registered = true;
        PhysicsWorldAccess::registerCollider(this);
    }
    attach();
}

void Collider2D::OnDisable()
{
    detach();
    if (m_Registered) {
        m_Registered = false;
        PhysicsWorldAccess::unregisterCollider(this);
    }
}

// Box2D bodies have no scale, so the body frame is made with scale 1 and the object's scale ends
// up in toBody. For a body at (10, 0) and a child collider at (12, 0) with scale 2, neither
// rotated, the local point (0.5, 0.5) is (13, 1) in the world and (3, 1) in the body's frame.
Collider2D::Placement Collider2D::placement() const
{
    const auto own = transform();
    Matrix2D bodyFrame;
    if (auto body = m_Rigidbody.lock(); body && m_OwnBody == nullptr) {
        const auto t = body->transform();
        bodyFrame = Matrix2D::TRS(t->position(), t->angle(), {1.0f, 1.0f, 1.0f});
    } else {
        bodyFrame = Matrix2D::TRS(own->position(), own->angle(), {1.0f, 1.0f, 1.0f});
    }
    const Matrix2D toBody = bodyFrame.Inverse() * own->localToWorldMatrix();
    return Placement{toBody, own->lossyScale()};
}

template <typename Sink> void Collider2D::walkPlacement(Sink&& sink) const
{
    // Exact values the placement is made from that a step does not change: the scale, and the
    // local values between this object and its body's object.
    const auto own = transform();
    const Vector3 scale = own->lossyScale();
    sink(scale.x);
    sink(scale.y);
    const auto body = m_Rigidbody.lock();
    // A static collider, or one on the body's own object, has no local steps in between: its key
    // is the two scale values. The position of an own static body is kept apart, in
    // m_SyncedPosition.
    if (!body || m_OwnBody != nullptr || body->gameObject().get() == gameObjectPtr()) {
        return;
    }
    const auto bodyTransform = body->transform();
    // Adds five values per object below the body's, so a collider two levels down has a key of 2 +
    // 2 * 5 = 12 values.
    for (auto t = own; t && t != bodyTransform; t = t->parent()) {
        const Vector3 p = t->localPosition();
        const Vector3 s = t->localScale();
        for (float v : {p.x, p.y, t->localAngle(), s.x, s.y}) {
            sink(v);
        }
    }
}

std::vector<float> Collider2D::placementKey() const
{
    std::vector<float> key;
    walkPlacement([&key](float v) { key.push_back(v); });
    return key;
}

// Runs the same walk as placementKey but compares in place, without building a vector. The index
// check covers a key that grew, the final count one that shrank, as after a change of parent.
bool Collider2D::placementUnchanged() const
{
    size_t i = 0;
    bool same = true;
    walkPlacement([&](float v) {
        same = same && i < m_PlacementKey.size() && m_PlacementKey[i] == v;
        ++i;
    });
    return same && i == m_PlacementKey.size();
}

void Collider2D::attach()
{
    if (!m_Fixtures.empty()) {
        return;
    }
    PhysicsWorldAccess::requireUnlocked("a collider enters the world");
    b2World& world = PhysicsWorldAccess::world();
    const Engine::GameObject* owner = gameObjectPtr();
    if (owner == nullptr) {
        return;
    }
    auto body = bodyFor(*owner);
    // Must be set, like m_OwnBody below, before the key and the placement are computed, because
    // both read them to choose the frame.
    m_Rigidbody = body;
    b2Body* target = nullptr;
    if (body) {
        target = body->m_Body;
    } else {
        const auto t = transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toB2(t->position().xy());
        // Transforms keep degrees and Box2D takes radians: 90 becomes about 1.571.
        def.angle = t->angle() / kDegreesPerRadian;
        m_OwnBody = world.CreateBody(&def);
        m_SyncedPosition = t->position().xy();
        m_SyncedAngle = t->angle();
        target = m_OwnBody;
    }
    m_PlacementKey = placementKey();
    // Cleared even if no shape results, so refresh does not retry an empty shape until a setter
    // marks it again.
    m_Dirty = false;
    const auto shapes = buildShape(placement());
    if (shapes.empty()) {
        // A static body without fixtures would serve nothing, and refresh would not remove it.
        if (m_OwnBody != nullptr) {
            world.DestroyBody(m_OwnBody);
            m_OwnBody = nullptr;
        }
        return;
    }
    for (const auto& shape : shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.isSensor = m_IsTrigger;
        def.friction = m_Friction;
        def.restitution = m_Bounciness;
        def.density = m_Density;
        // A raw pointer back to the collider, stored as Collider2D*; it must be read back as that
        // type, and the fixture must go before the collider does.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // CreateFixture clones the shape, so the local shapes may be freed when attach returns.
        m_Fixtures.push_back(target->CreateFixture(&def));
    }
}

// Must run while the body still lives: Box2D frees a body's fixtures with it, which would leave
// the pointers in m_Fixtures dangling.
void Collider2D::detach()
{
    auto& s = PhysicsWorldAccess::state();
    // With nothing in Box2D to remove, the lock does not matter and the call passes even during a
    // step.
    if (m_Fixtures.empty() && m_OwnBody == nullptr) {
        m_Rigidbody.reset();
        return;
    }
    PhysicsWorldAccess::requireUnlocked("a collider leaves the world");
    // Box2D reports the end of every contact of the fixture as it goes; the calls go out with
    // the next step's.
    for (b2Fixture* fixture : m_Fixtures) {
        fixture->GetBody()->DestroyFixture(fixture);
    }
    m_Fixtures.clear();
    if (m_OwnBody != nullptr) {
        s.World->DestroyBody(m_OwnBody);
        m_OwnBody = nullptr;
    }
    m_Rigidbody.reset();
}

void Collider2D::refresh()
{
    if (!m_Fixtures.empty() && !m_Dirty) {
        if (placementUnchanged()) {
            return;
        }
    }
    if (m_Fixtures.empty() && !m_Dirty) {
        return; // nothing to build (an edge chain without points): SetPoints marks it
    }
    detach();
    // Searches for the body afresh, so a rebuild also picks up a nearer or newly enabled
    // rigidbody.
    attach();
}

// --- kinds ---

void BoxCollider2D::SetSize(Vector2 size)
{
    // Written as !(x > 0) because each comparison with NaN is false, so NaN is refused as well.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        throw std::invalid_argument("BoxCollider2D: the size must be above 0 in x and y");
    }
    m_Size = size;
    shapeChanged();
}

std::vector<std::unique_ptr<b2Shape>> BoxCollider2D::buildShape(const Placement& placement) const
{
    const Vector2 h{m_Size.x * 0.5f, m_Size.y * 0.5f};
    const Vector2 o = offset();
    const b2Vec2 corners[4] = {
        apply(placement.toBody, {o.x - h.x, o.y - h.y}), apply(placement.toBody, {o.x + h.x, o.y - h.y}),
        apply(placement.toBody, {o.x + h.x, o.y + h.y}), apply(placement.toBody, {o.x - h.x, o.y + h.y})};
    auto shape = std::make_unique<b2PolygonShape>();
    // A box scaled to nothing has no area: Box2D cannot hull it.
    const b2Vec2 e1 = corners[1] - corners[0];
    const b2Vec2 e2 = corners[3] - corners[0];
    // The cross product is the area of the scaled box; fabs is needed because a mirrored object
    // gives it a negative sign. With an x scale of 0, e1 is (0, 0), the area is 0 and no shape is
    // made.
    if (std::fabs(b2Cross(e1, e2)) < b2_linearSlop * b2_linearSlop) {
        return {};
    }
    // Set computes the hull itself, so corners listed clockwise after mirroring are fine.
    shape->Set(corners, 4);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    shapes.push_back(std::move(shape));
    return shapes;
}

void CircleCollider2D::SetRadius(float radius)
{
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        throw std::invalid_argument("CircleCollider2D: the radius must be above 0");
    }
    m_Radius = radius;
    shapeChanged();
}

std::vector<std::unique_ptr<b2Shape>> CircleCollider2D::buildShape(const Placement& placement) const
{
    // A circle cannot become an ellipse, so the larger magnitude wins: scale (-3, 2) and radius
    // 0.5 give 1.5. The centre still follows the full scale on each axis.
    const float scale = std::max(std::fabs(placement.scale.x), std::fabs(placement.scale.y));
    if (!(scale > 0.0f)) {
        return {};
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = apply(placement.toBody, offset());
    shape->m_radius = m_Radius * scale;
    std::vector<std::unique_ptr<b2Shape>> shapes;
    shapes.push_back(std::move(shape));
    return shapes;
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points)
{
    // All points are checked before any is stored, so a throw keeps the old line.
    for (const auto& p : points) {
        requireFinite(p.x, "an edge point");
        requireFinite(p.y, "an edge point");
    }
    m_Points = std::move(points);
    shapeChanged();
}

// Looks for one point farther than the slop from the first, in local units before scale. A closed
// loop passes through its middle points.
bool EdgeCollider2D::hasShape() const
{
    for (size_t i = 1; i < m_Points.size(); ++i) {
        const float dx = m_Points[i].x - m_Points[0].x;
        const float dy = m_Points[i].y - m_Points[0].y;
        if (dx * dx + dy * dy > b2_linearSlop * b2_linearSlop) {
            return true;
        }
    }
    return false;
}

std::vector<std::unique_ptr<b2Shape>> EdgeCollider2D::buildShape(const Placement& placement) const
{
    // Box2D refuses segments shorter than its slop: such points merge with the one before.
    std::vector<b2Vec2> vertices;
    const Vector2 o = offset();
    for (const auto& p : m_Points) {
        const b2Vec2 v = apply(placement.toBody, {p.x + o.x, p.y + o.y});
        // Measured from the last vertex kept, after scaling. With a slop of 0.005, x values 0,
        // 0.003 and 0.006 keep 0 and 0.006.
        if (vertices.empty() || b2DistanceSquared(vertices.back(), v) > b2_linearSlop * b2_linearSlop) {
            vertices.push_back(v);
        }
    }
    // Two-sided segments, not a Box2D chain: a chain is solid from one side only, and a wall must
    // hold whatever side its points are listed from.
    std::vector<std::unique_ptr<b2Shape>> shapes;
    // Starting at 1 makes zero or one vertex give no segment; a square closed with five points
    // gives four.
    for (size_t i = 1; i < vertices.size(); ++i) {
        auto edge = std::make_unique<b2EdgeShape>();
        edge->SetTwoSided(vertices[i - 1], vertices[i]);
        shapes.push_back(std::move(edge));
    }
    return shapes;
}

} // namespace Platform::Physics2D
