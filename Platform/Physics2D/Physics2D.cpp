// Physics2D: the Box2D world, its step in the frame, contact dispatch and queries.
#include "Platform/Physics2D/Physics2D.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Time.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/ContactListener2D.h"
#include "Platform/Physics2D/PhysicsWorld.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "Platform/Tasks/DispatchScope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform::Physics2D {

using Engine::Vector2;

namespace {

constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
// The longest ray Box2D is asked to cast (world units).
constexpr float kMaxRayLength = 1.0e6f;

std::shared_ptr<Collider2D> shared(Collider2D* collider)
{
    if (collider == nullptr) {
        return nullptr;
    }
    // Empty while the collider is being destroyed (its fixture goes from its destructor).
    return std::static_pointer_cast<Collider2D>(collider->weak_from_this().lock());
}

std::shared_ptr<Rigidbody2D> sharedBody(b2Fixture* fixture)
{
    auto* body = reinterpret_cast<Rigidbody2D*>(fixture->GetBody()->GetUserData().pointer);
    if (body == nullptr) {
        return nullptr;
    }
    return std::static_pointer_cast<Rigidbody2D>(body->weak_from_this().lock());
}

bool accepts(const Collider2D& collider, uint32_t mask)
{
    if (collider.isTrigger() && !PhysicsWorldAccess::state().HitTriggers) {
        return false;
    }
    return LayerMask::Contains(mask, collider.layer());
}

void sortBySerial(std::vector<std::shared_ptr<Collider2D>>& colliders)
{
    std::sort(colliders.begin(), colliders.end(),
              [](const auto& a, const auto& b) { return a->serial() < b->serial(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

void logFailure(const std::string& what)
{
    try {
        throw;
    } catch (const std::exception& e) {
        Core::Log::Error(what + " failed: " + e.what());
    } catch (...) {
        Core::Log::Error(what + " failed with an unknown exception");
    }
}

// Calls the listeners on `self`'s object (and on its body's object when that is another one).
void deliver(const ContactEvent& event, bool sideA)
{
    const auto& self = sideA ? event.A : event.B;
    const auto& other = sideA ? event.B : event.A;
    const auto& selfBody = sideA ? event.BodyA : event.BodyB;
    const auto& otherBody = sideA ? event.BodyB : event.BodyA;
    std::shared_ptr<Engine::GameObject> receivers[2] = {self->gameObject(), nullptr};
    if (selfBody) {
        auto bodyObject = selfBody->gameObject();
        if (bodyObject != receivers[0]) {
            receivers[1] = std::move(bodyObject);
        }
    }
    Collision2D collision;
    if (!event.Trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = otherBody;
        collision.point = event.Point;
        collision.normal = sideA ? event.Normal : Vector2{-event.Normal.x, -event.Normal.y};
    }
    for (const auto& object : receivers) {
        if (!Engine::IsAlive(object) || !object->activeInHierarchy()) {
            continue;
        }
        // A copy: a call may add or remove components of the object.
        const auto components = object->components();
        for (const auto& component : components) {
            auto* listener = dynamic_cast<IContactListener2D*>(component.get());
            if (listener == nullptr || !Engine::IsAlive(component)) {
                continue;
            }
            try {
                if (event.Trigger) {
                    event.Begin ? listener->OnTriggerEnter2D(other) : listener->OnTriggerExit2D(other);
                } else {
                    event.Begin ? listener->OnCollisionEnter2D(collision) : listener->OnCollisionExit2D(collision);
                }
            } catch (...) {
                logFailure(std::string(event.Trigger ? (event.Begin ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                                                     : (event.Begin ? "OnCollisionEnter2D" : "OnCollisionExit2D")) +
                           " of " + component->ToString());
            }
        }
    }
}

void dispatchContacts()
{
    auto& s = PhysicsWorldAccess::state();
    if (s.Events.empty()) {
        return;
    }
    std::vector<ContactEvent> batch;
    batch.swap(s.Events);
    Tasks::DispatchScope dispatch;
    for (const auto& event : batch) {
        deliver(event, true);
        deliver(event, false);
    }
}

void frameStep()
{
    auto& s = PhysicsWorldAccess::state();
    s.Accumulator += Engine::Time::deltaTime();
    int steps = 0;
    // The tolerance covers a float frame time against a double step of the same length.
    constexpr double kTolerance = 1e-6;
    while (s.Accumulator + kTolerance >= s.Fixed && steps < s.MaxSteps) {
        Physics2D::Simulate(s.Fixed);
        s.Accumulator -= s.Fixed;
        ++steps;
    }
    if (s.Accumulator >= s.Fixed || s.Accumulator < 0.0) {
        s.Accumulator = 0.0; // time beyond the frame's steps is dropped
    }
}

} // namespace

// --- world state ---

PhysicsWorldAccess::State& PhysicsWorldAccess::state()
{
    // Never destroyed: components held by statics may still leave the world at exit.
    static State* s = new State;
    return *s;
}

b2World& PhysicsWorldAccess::world()
{
    auto& s = state();
    if (!s.World) {
        s.World = std::make_unique<b2World>(toB2(s.Gravity));
        s.World->SetContactListener(&s.Contacts);
        s.World->SetContactFilter(&s.Filter);
    }
    return *s.World;
}

void PhysicsWorldAccess::requireUnlocked(const char* what)
{
    auto& s = state();
    if (s.World && s.World->IsLocked()) {
        throw std::logic_error(std::string("Physics2D: ") + what + " while the world steps");
    }
}

namespace {
void hookIfNeeded()
{
    auto& s = PhysicsWorldAccess::state();
    if (s.Hook == 0 && Engine::Engine::IsStarted()) {
        Physics2D::AttachToEngine();
    }
}
void unhookIfEmpty()
{
    auto& s = PhysicsWorldAccess::state();
    // An engine shutdown destroys every object before it drops the hooks: the last one out takes
    // the hook with it, so the next engine run hooks afresh.
    if (s.Bodies.empty() && s.Colliders.empty() && s.Hook != 0) {
        Engine::Engine::RemoveHook(s.Hook);
        s.Hook = 0;
        s.Accumulator = 0.0;
    }
}
} // namespace

void PhysicsWorldAccess::registerBody(Rigidbody2D* body)
{
    state().Bodies.push_back(body);
    hookIfNeeded();
}

void PhysicsWorldAccess::unregisterBody(Rigidbody2D* body)
{
    std::erase(state().Bodies, body);
    unhookIfEmpty();
}

void PhysicsWorldAccess::registerCollider(Collider2D* collider)
{
    state().Colliders.push_back(collider);
    hookIfNeeded();
}

void PhysicsWorldAccess::unregisterCollider(Collider2D* collider)
{
    std::erase(state().Colliders, collider);
    unhookIfEmpty();
}

void ContactQueue::queue(b2Contact* contact, bool begin)
{
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = PhysicsWorldAccess::colliderOf(fa);
    Collider2D* cb = PhysicsWorldAccess::colliderOf(fb);
    if (ca == nullptr || cb == nullptr || ca == cb) {
        return;
    }
    const Collider2D* lo = std::less<const Collider2D*>()(ca, cb) ? ca : cb;
    const Collider2D* hi = lo == ca ? cb : ca;
    const auto key = std::make_pair(lo, hi);
    if (begin) {
        if (m_Touching[key]++ > 0) {
            return;
        }
    } else {
        auto it = m_Touching.find(key);
        if (it == m_Touching.end()) {
            return;
        }
        if (--it->second > 0) {
            return;
        }
        m_Touching.erase(it);
    }
    auto a = shared(ca);
    auto b = shared(cb);
    if (!a || !b) {
        return; // one side is being destroyed from its destructor: nobody to tell
    }
    ContactEvent event{
        begin, fa->IsSensor() || fb->IsSensor(), std::move(a), std::move(b), sharedBody(fa), sharedBody(fb), {}, {}};
    if (begin && !event.Trigger) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        event.Normal = fromB2(manifold.normal);
        if (contact->GetManifold()->pointCount > 0) {
            event.Point = fromB2(manifold.points[0]);
        }
    }
    PhysicsWorldAccess::state().Events.push_back(std::move(event));
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    if (!b2ContactFilter::ShouldCollide(a, b)) {
        return false;
    }
    const Collider2D* ca = PhysicsWorldAccess::colliderOf(a);
    const Collider2D* cb = PhysicsWorldAccess::colliderOf(b);
    if (ca == nullptr || cb == nullptr) {
        return true;
    }
    const int la = ca->layer();
    const int lb = cb->layer();
    return (PhysicsWorldAccess::state().Ignored[static_cast<size_t>(la)] & (1u << lb)) == 0;
}

// --- settings ---

Vector2 Physics2D::gravity()
{
    return PhysicsWorldAccess::state().Gravity;
}

void Physics2D::SetGravity(Vector2 gravity)
{
    auto& s = PhysicsWorldAccess::state();
    s.Gravity = gravity;
    if (s.World) {
        s.World->SetGravity(toB2(gravity));
    }
}

double Physics2D::fixedDeltaTime()
{
    return PhysicsWorldAccess::state().Fixed;
}

void Physics2D::SetFixedDeltaTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        throw std::invalid_argument("Physics2D: the fixed step must be a number of seconds above 0");
    }
    PhysicsWorldAccess::state().Fixed = seconds;
}

int Physics2D::maxStepsPerFrame()
{
    return PhysicsWorldAccess::state().MaxSteps;
}

void Physics2D::SetMaxStepsPerFrame(int steps)
{
    if (steps < 1) {
        throw std::invalid_argument("Physics2D: a frame needs at least one step");
    }
    PhysicsWorldAccess::state().MaxSteps = steps;
}

bool Physics2D::queriesHitTriggers()
{
    return PhysicsWorldAccess::state().HitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit)
{
    PhysicsWorldAccess::state().HitTriggers = hit;
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    LayerMask::LayerToName(layerA); // range checks
    LayerMask::LayerToName(layerB);
    auto& ignored = PhysicsWorldAccess::state().Ignored;
    const auto a = static_cast<size_t>(layerA);
    const auto b = static_cast<size_t>(layerB);
    if (ignore) {
        ignored[a] |= 1u << layerB;
        ignored[b] |= 1u << layerA;
    } else {
        ignored[a] &= ~(1u << layerB);
        ignored[b] &= ~(1u << layerA);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB)
{
    LayerMask::LayerToName(layerA);
    LayerMask::LayerToName(layerB);
    return (PhysicsWorldAccess::state().Ignored[static_cast<size_t>(layerA)] & (1u << layerB)) != 0;
}

Engine::CallbackId Physics2D::AddFixedUpdate(std::function<void()> callback, int order)
{
    return PhysicsWorldAccess::state().FixedUpdates.Add(std::move(callback), order);
}

bool Physics2D::RemoveFixedUpdate(Engine::CallbackId id)
{
    return PhysicsWorldAccess::state().FixedUpdates.Remove(id);
}

uint64_t Physics2D::stepCount()
{
    return PhysicsWorldAccess::state().Steps;
}

size_t Physics2D::bodyCount()
{
    auto& s = PhysicsWorldAccess::state();
    return s.World ? static_cast<size_t>(s.World->GetBodyCount()) : 0u;
}

void Physics2D::AttachToEngine()
{
    auto& s = PhysicsWorldAccess::state();
    if (s.Hook != 0) {
        Engine::Engine::RemoveHook(s.Hook);
    }
    s.Accumulator = 0.0;
    s.Hook = Engine::Engine::AddInputHook([] { frameStep(); }, kStepOrder);
}

// --- the step ---

void Physics2D::Simulate(double seconds)
{
    auto& s = PhysicsWorldAccess::state();
    if (s.Stepping) {
        throw std::logic_error("Physics2D::Simulate: called from inside a step");
    }
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument("Physics2D::Simulate: the step must be a number of seconds >= 0");
    }
    b2World& world = PhysicsWorldAccess::world();
    s.Stepping = true;
    struct Done
    {
        ~Done() { PhysicsWorldAccess::state().Stepping = false; }
    } done;

    s.FixedUpdates.Invoke("physics fixed update");

    // Shapes whose properties or placement changed are rebuilt before the step (a rebuild moves
    // fixtures, never a collider in or out of the list).
    for (size_t i = 0; i < s.Colliders.size(); ++i) {
        s.Colliders[i]->refresh();
    }
    // Transforms moved by code move their bodies.
    for (Rigidbody2D* body : s.Bodies) {
        const auto t = body->transform();
        const Vector2 position = t->position().xy();
        const float angle = t->angle();
        if (!(position == body->m_SyncedPosition) || angle != body->m_SyncedAngle) {
            body->m_Body->SetTransform(toB2(position), angle / kDegreesPerRadian);
            body->m_Body->SetAwake(true); // a sleeping body moved by code must find its new contacts
            body->m_SyncedPosition = position;
            body->m_SyncedAngle = angle;
        }
    }
    for (Collider2D* collider : s.Colliders) {
        if (collider->m_OwnBody == nullptr) {
            continue;
        }
        const auto t = collider->transform();
        const Vector2 position = t->position().xy();
        const float angle = t->angle();
        if (!(position == collider->m_SyncedPosition) || angle != collider->m_SyncedAngle) {
            collider->m_OwnBody->SetTransform(toB2(position), angle / kDegreesPerRadian);
            collider->m_SyncedPosition = position;
            collider->m_SyncedAngle = angle;
        }
    }

    world.Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
    ++s.Steps;

    for (Rigidbody2D* body : s.Bodies) {
        if (body->m_Type == RigidbodyType2D::Static || !body->m_Body->IsAwake()) {
            continue;
        }
        const auto t = body->transform();
        const b2Vec2 p = body->m_Body->GetPosition();
        const Engine::Vector3 old = t->position();
        t->SetPosition({p.x, p.y, old.z});
        if (!body->m_FreezeRotation) {
            t->SetAngle(body->m_Body->GetAngle() * kDegreesPerRadian);
        }
        // What the transform reports after the write, so only a later move by code differs.
        body->m_SyncedPosition = t->position().xy();
        body->m_SyncedAngle = t->angle();
    }
    dispatchContacts();
}

// --- queries ---

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (!(length > 0.0f) || !(distance > 0.0f) || !PhysicsWorldAccess::state().World) {
        return std::nullopt;
    }
    const float reach = std::min(distance, kMaxRayLength);
    const Vector2 unit{direction.x / length, direction.y / length};
    const b2Vec2 p1 = toB2(origin);
    const b2Vec2 p2 = toB2(origin + unit * reach);

    struct Callback final : b2RayCastCallback
    {
        uint32_t Mask = 0;
        Collider2D* Best = nullptr;
        b2Vec2 Point{0, 0};
        b2Vec2 Normal{0, 0};
        float Fraction = 1.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
        {
            Collider2D* collider = PhysicsWorldAccess::colliderOf(fixture);
            if (collider == nullptr || !accepts(*collider, Mask)) {
                return -1.0f; // not this one: go on as if it were not there
            }
            Best = collider;
            Point = point;
            Normal = normal;
            Fraction = fraction;
            return fraction; // only nearer ones from now on
        }
    } callback;
    callback.Mask = layerMask;
    PhysicsWorldAccess::world().RayCast(&callback, p1, p2);
    if (callback.Best == nullptr) {
        return std::nullopt;
    }
    RaycastHit2D hit;
    hit.collider = shared(callback.Best);
    hit.point = fromB2(callback.Point);
    hit.normal = fromB2(callback.Normal);
    hit.fraction = callback.Fraction;
    hit.distance = callback.Fraction * reach;
    return hit;
}

namespace {

template <typename Test>
std::vector<std::shared_ptr<Collider2D>> query(const b2AABB& box, uint32_t mask, const Test& test)
{
    std::vector<std::shared_ptr<Collider2D>> found;
    auto& s = PhysicsWorldAccess::state();
    if (!s.World) {
        return found;
    }
    struct Callback final : b2QueryCallback
    {
        std::vector<b2Fixture*> Fixtures;
        bool ReportFixture(b2Fixture* fixture) override
        {
            Fixtures.push_back(fixture);
            return true;
        }
    } callback;
    s.World->QueryAABB(&callback, box);
    for (b2Fixture* fixture : callback.Fixtures) {
        Collider2D* collider = PhysicsWorldAccess::colliderOf(fixture);
        if (collider != nullptr && accepts(*collider, mask) && test(fixture)) {
            if (auto c = shared(collider)) {
                found.push_back(std::move(c));
            }
        }
    }
    sortBySerial(found);
    return found;
}

} // namespace

std::vector<std::shared_ptr<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, uint32_t layerMask)
{
    const b2Vec2 p = toB2(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
    return query(box, layerMask, [&](b2Fixture* fixture) { return fixture->TestPoint(p); });
}

std::vector<std::shared_ptr<Collider2D>> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask)
{
    if (!(radius >= 0.0f)) {
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(toB2(center), 0.0f);
    b2AABB box;
    box.lowerBound = toB2(center) - b2Vec2(radius, radius);
    box.upperBound = toB2(center) + b2Vec2(radius, radius);
    return query(box, layerMask, [&](b2Fixture* fixture) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, at, fixture->GetBody()->GetTransform())) {
                return true;
            }
        }
        return false;
    });
}

std::shared_ptr<Collider2D> Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t layerMask)
{
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

size_t Physics2D::OverlapCircleNonAlloc(Vector2 center, float radius, std::span<std::shared_ptr<Collider2D>> results,
                                        uint32_t layerMask)
{
    auto all = OverlapCircleAll(center, radius, layerMask);
    const size_t count = std::min(all.size(), results.size());
    for (size_t i = 0; i < count; ++i) {
        results[i] = std::move(all[i]);
    }
    return count;
}

std::vector<std::shared_ptr<Collider2D>> Physics2D::PointerRaycastAll(const Engine::Camera& camera, Vector2 screenPoint,
                                                                      uint32_t layerMask)
{
    const Engine::Vector3 world = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    auto hits = OverlapPointAll(world.xy(), layerMask);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    return hits;
}

} // namespace Platform::Physics2D
