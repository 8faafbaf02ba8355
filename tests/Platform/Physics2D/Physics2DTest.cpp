// 2D physics on a fresh engine: bodies and transforms, contacts routed to components after the
// step, layers, queries and the frame's fixed step.
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Screen.h"
#include "Platform/Engine/Transform.h"
#include "Platform/Engine/World/Camera.h"
#include "Platform/Physics2D/Collider2D.h"
#include "Platform/Physics2D/ContactListener2D.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/Physics2D/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Physics2D;
using Platform::Engine::Camera;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

namespace {

// Checks 2D physics on an engine that is restarted for each test, with gravity off so that bodies
// move by the velocity a test gives them. The helpers mover and box build the objects, and
// ContactProbe components append the contact calls they get to this log. Tests step frames and
// compare the log with the expected lines, order included. Contact calls go out after a physics
// step, so the log is read after a frame. It is global and outlives the engine, so the fixture
// clears it before and after a test.
std::vector<std::string> g_Log;

// Notes every contact call as "<id>.<call>:<other object>".
class ContactProbe : public Platform::Engine::Component, public IContactListener2D
{
public:
    explicit ContactProbe(std::string id = "P") : Id(std::move(id)) {}
    // First part of the log lines, which tells several probes on one object apart.
    std::string Id;
    // May destroy objects or throw, to try out how the dispatch copes.
    std::function<void()> OnEnter; // run after noting an enter

    void OnTriggerEnter2D(const std::shared_ptr<Collider2D>& other) override { note("TriggerEnter", other); }
    void OnTriggerExit2D(const std::shared_ptr<Collider2D>& other) override { note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { note("CollisionEnter", c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { note("CollisionExit", c.collider); }

private:
    // Logs first and runs OnEnter afterwards, so the line is there even when OnEnter throws. A
    // null collider is written as "?", while a collider whose object is gone has an empty name.
    void note(const char* what, const std::shared_ptr<Collider2D>& other)
    {
        g_Log.push_back(Id + "." + what + ":" + (other ? other->name() : "?"));
        // Matches both TriggerEnter and CollisionEnter; exits do not run the action.
        if (std::string(what).find("Enter") != std::string::npos && OnEnter) {
            OnEnter();
        }
    }
};

class Physics2DTest : public ::testing::Test
{
protected:
    // Shuts down first because a test may call this itself while the engine runs, as the contact
    // test does for its two cases.
    void SetUp() override
    {
        Engine::Shutdown();
        Engine::Start();
        Physics2D::SetGravity({0.0f, 0.0f});
        // Set again for each test, since the layer test turns it off.
        Physics2D::SetQueriesHitTriggers(true);
        g_Log.clear();
    }
    void TearDown() override
    {
        Engine::Shutdown();
        // Ignored layer pairs are put back by hand, so a pair one test ignores does not silence
        // contacts in the next.
        for (int a = 0; a < LayerMask::kLayerCount; ++a) {
            for (int b = 0; b < LayerMask::kLayerCount; ++b) {
                Physics2D::IgnoreLayerCollision(a, b, false);
            }
        }
        g_Log.clear();
    }

    // A dynamic body with a circle at `at`.
    static std::shared_ptr<GameObject> mover(const std::string& name, Vector2 at, float radius = 0.5f)
    {
        auto object = GameObject::Create(name);
        object->transform()->SetPosition({at.x, at.y, 0.0f});
        auto body = object->AddComponent<Rigidbody2D>();
        // Keeps contacts from spinning the body, so that a test has just its position and velocity
        // to follow.
        body->SetFreezeRotation(true);
        object->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return object;
    }
    // A static box at `at`, a trigger when asked.
    static std::shared_ptr<GameObject> box(const std::string& name, Vector2 at, Vector2 size, bool trigger)
    {
        // Without a Rigidbody2D on it or above it, the collider is static.
        auto object = GameObject::Create(name);
        object->transform()->SetPosition({at.x, at.y, 0.0f});
        auto collider = object->AddComponent<BoxCollider2D>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        return object;
    }
};

TEST_F(Physics2DTest, BodiesMoveTheirTransformsAndFollowMovesByCode)
{
    auto ball = mover("ball", {0.0f, 0.0f});
    auto body = ball->GetComponent<Rigidbody2D>();
    body->SetVelocity({3.0f, 0.0f});
    // The counter is compared as a difference, so steps taken before this point do not matter.
    const uint64_t steps = Physics2D::stepCount();
    Engine::Run(60); // one headless second: one step per frame
    EXPECT_EQ(Physics2D::stepCount() - steps, 60u);
    // 60 steps of 1/60 second at 3 units a second make 3 units; the body and its transform must
    // agree on it.
    EXPECT_NEAR(ball->transform()->position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body->position().x, 3.0f, 1e-3f);

    // Moved by code: the body jumps there at the next step and goes on from there.
    ball->transform()->SetPosition({-10.0f, 5.0f, 2.0f});
    Engine::StepFrame();
    // The jump to -10 comes before the step, which then adds 3/60, so the body ends the frame at
    // -9.95.
    EXPECT_NEAR(body->position().x, -10.0f + 3.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 2.0f) << "z is the object's own";

    // A fixed-update callback runs once per step, before it.
    int fixed = 0;
    const auto id = Physics2D::AddFixedUpdate([&] {
        ++fixed;
        body->SetVelocity({0.0f, 0.0f});
    });
    Engine::Run(3);
    EXPECT_EQ(fixed, 3);
    // The callback holds references to locals of this test, so it has to be removed before they
    // go.
    EXPECT_TRUE(Physics2D::RemoveFixedUpdate(id));
}

TEST_F(Physics2DTest, TriggerAndSolidContactsReachBothSidesAfterTheStep)
{
    struct Case
    {
        bool Trigger;
        const char* Enter;
        const char* Exit;
    };
    // Runs the same scene twice, once with a trigger and once with a solid box. SetUp and TearDown
    // are called by hand so that the second case starts with a new engine and an empty log.
    for (const Case c : {Case{true, "TriggerEnter", "TriggerExit"}, Case{false, "CollisionEnter", "CollisionExit"}}) {
        SetUp();
        auto zone = box("zone", {0.0f, 0.0f}, {1.0f, 1.0f}, c.Trigger);
        zone->AddComponent<ContactProbe>("zone");
        auto ball = mover("ball", {-3.0f, 0.0f});
        ball->AddComponent<ContactProbe>("ball");
        // A disabled listener hears contacts too.
        ball->AddComponent<ContactProbe>("off")->SetEnabled(false);
        ball->GetComponent<Rigidbody2D>()->SetVelocity({6.0f, 0.0f});
        // The ball of radius 0.5 starts at -3 and meets the box's side at -0.5 when its centre is
        // at -1. That is 2 units at 6 a second, about 20 frames, so 40 leave room.
        for (int i = 0; i < 40 && g_Log.empty(); ++i) {
            Engine::StepFrame();
        }
        const std::string enter = c.Enter;
        // The order is part of the check: the zone's listener first, then the ball's two in the
        // order they were added.
        EXPECT_EQ(g_Log, (std::vector<std::string>{"zone." + enter + ":ball", "ball." + enter + ":zone",
                                                   "off." + enter + ":zone"}))
            << (c.Trigger ? "trigger" : "solid");
        if (!c.Trigger) {
            // A solid box stops the ball short of its centre.
            Engine::Run(30);
            // Touching means a centre near -1, half the box plus the radius; -0.9 allows for a
            // small overlap.
            EXPECT_LT(ball->transform()->position().x, -0.9f);
        }
        g_Log.clear();
        // Moving the ball away by code ends the contact, and the next step reports the exit to
        // both sides.
        ball->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
        ball->GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
        Engine::StepFrame();
        const std::string exit = c.Exit;
        EXPECT_EQ(g_Log, (std::vector<std::string>{"zone." + exit + ":ball", "ball." + exit + ":zone",
                                                   "off." + exit + ":zone"}));
        TearDown();
    }
}

TEST_F(Physics2DTest, ALeavingColliderEndsItsContactsAtTheNextStep)
{
    auto zone = box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    zone->AddComponent<ContactProbe>("zone");
    // Created inside the zone, so the contact begins with the first step. The ball has no probe,
    // which is why the log gets one line and not two.
    auto ball = mover("ball", {0.0f, 0.0f});
    Engine::StepFrame();
    ASSERT_EQ(g_Log, (std::vector<std::string>{"zone.TriggerEnter:ball"}));
    g_Log.clear();
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_TRUE(g_Log.empty()) << "contact calls go out after a step, never from inside SetEnabled";
    Engine::StepFrame();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"zone.TriggerExit:ball"}));
    g_Log.clear();
    ball->GetComponent<CircleCollider2D>()->SetEnabled(true);
    Engine::StepFrame();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"zone.TriggerEnter:ball"}));

    // Destroyed: the other side hears the exit.
    g_Log.clear();
    // The destruction waits for the end of the frame, after that frame's physics step, so the exit
    // comes with the step of the second frame below.
    GameObject::Destroy(ball);
    Engine::StepFrame(); // the object goes at this frame's end
    Engine::StepFrame();
    // The collider is handed over although its object is gone (its name is empty then).
    EXPECT_EQ(g_Log, (std::vector<std::string>{"zone.TriggerExit:"}));
}

TEST_F(Physics2DTest, AListenerThatDestroysItsObjectOrThrowsLeavesTheDispatchWhole)
{
    // Reaches from -2 to 2, so both balls lie inside and both contacts begin in one step. The
    // balls are 2 apart with radii of 0.5 and do not touch each other.
    auto zone = box("zone", {0.0f, 0.0f}, {4.0f, 1.0f}, true);
    auto first = mover("first", {-1.0f, 0.0f});
    auto second = mover("second", {1.0f, 0.0f});
    auto probe = zone->AddComponent<ContactProbe>("zone");
    // A shared pointer in the listener would keep the zone alive through its own component, and
    // the check that it is gone would fail.
    std::weak_ptr<GameObject> weakZone = zone;
    // Runs once for each ball. The first call marks the zone for destruction, yet the second still
    // finds it, because it goes at the end of the frame.
    probe->OnEnter = [weakZone] {
        GameObject::DestroyImmediate(weakZone.lock()); // inside a frame stage: at the frame's end
        throw std::runtime_error("listener fails");
    };
    // Comes after the failing listener on the same object and must still get both contacts.
    zone->AddComponent<ContactProbe>("zone2");
    // Gives up the test's own reference; otherwise weakZone could not become empty.
    zone.reset();
    // Has to exist before the frame, as it collects what is logged from here on.
    Platform::Core::LogCapture capture;
    Engine::StepFrame();
    // Two contacts, with one throwing listener called for each.
    EXPECT_EQ(capture.OfType(Platform::Core::LogType::Error).size(), 2u) << "each failing call is logged";
    // Both contacts reach both listeners of the zone although the first call destroyed it (the
    // two contacts come in Box2D's order).
    ASSERT_EQ(g_Log.size(), 4u);
    // The lines come in pairs, one pair for each contact. Which ball is first is left open, so the
    // name is taken from the first line of the pair, for example ":second".
    for (size_t i = 0; i < 4; i += 2) {
        const std::string other = g_Log[i].substr(g_Log[i].find(':'));
        EXPECT_EQ(g_Log[i], "zone.TriggerEnter" + other);
        EXPECT_EQ(g_Log[i + 1], "zone2.TriggerEnter" + other);
    }
    // The two pairs must name different balls; the same contact reported twice would pass the loop
    // above.
    EXPECT_NE(g_Log[0], g_Log[2]);
    EXPECT_FALSE(weakZone.lock()) << "destroyed at the end of the frame";
    g_Log.clear();
    // The zone's listeners went with it, so nobody is left to hear the exits.
    Engine::StepFrame();
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(Physics2DTest, LayersFilterContactsAndQueries)
{
    LayerMask::SetName(8, "Player");
    LayerMask::SetName(9, "NPC");
    EXPECT_EQ(LayerMask::NameToLayer("NPC"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    // Bits 8 and 9, so 256 + 512 = 768; the unknown name adds nothing and raises no error.
    EXPECT_EQ(LayerMask::GetMask({"Player", "NPC", "nothing"}), (1u << 8) | (1u << 9));
    // A name that layer 9 already has cannot be given to layer 10.
    EXPECT_THROW(LayerMask::SetName(10, "NPC"), std::invalid_argument);

    auto zone = box("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    zone->SetLayer(9);
    zone->AddComponent<ContactProbe>("zone");
    Physics2D::IgnoreLayerCollision(8, 9);
    // Asked the other way round on purpose: a pair is the same in both orders.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    // Built by hand and not with mover, so that the layer is set before the body and the collider
    // join the world.
    auto ball = GameObject::Create("ball");
    ball->SetLayer(8);
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    Engine::StepFrame();
    EXPECT_TRUE(g_Log.empty()) << "ignored layers do not touch";

    // Ignoring a layer pair stops contacts, not queries. The zone alone matches the first mask and
    // both objects match the second; once queries leave out triggers, just the ball remains.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f, LayerMask::GetMask({"NPC"})).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f, LayerMask::GetMask({"Player", "NPC"})).size(), 2u);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f, LayerMask::GetMask({"Player", "NPC"})).size(), 1u);
    LayerMask::SetName(8, "");
    LayerMask::SetName(9, "");
}

TEST_F(Physics2DTest, RayCastFindsTheNearestAcceptedCollider)
{
    box("near", {3.0f, 0.0f}, {1.0f, 1.0f}, false);
    auto far = box("far", {6.0f, 0.0f}, {1.0f, 1.0f}, false);
    // Covers 0.5 to 1.5, in front of "near". Queries hit triggers in this fixture, so it is its
    // layer that keeps it out of the default ray.
    box("trigger", {1.0f, 0.0f}, {1.0f, 1.0f}, true)->SetLayer(2); // "Ignore Raycast"
    Engine::StepFrame();
    // The direction has length 2, yet the distance below is 2.5 and not 1.25: it is measured in
    // world units, whatever the direction's length.
    auto hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "near");
    // "near" is 1 wide around 3, so the ray meets its left side at 2.5, and the normal there
    // points back at the origin.
    EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    // The limit of 2 ends before the box begins at 2.5.
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 2.0f)) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f})) << "no direction";
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}));
    auto all = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f, LayerMask::kEverything);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->collider->name(), "trigger") << "every layer: the trigger in front is hit";
    far->layer();
}

TEST_F(Physics2DTest, CircleOverlapAndPointerRayCast)
{
    // Five small targets on a line, one of them far away.
    for (int i = 0; i < 5; ++i) {
        // t0 to t3 stand at 0 to 3 and t4 at 20, each reaching 0.25 to either side.
        box("t" + std::to_string(i), {static_cast<float>(i == 4 ? 20 : i), 0.0f}, {0.5f, 0.5f}, false);
    }
    // The size of the vector is the limit: four targets lie in the circle and three are stored.
    std::vector<std::shared_ptr<Collider2D>> results(3);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.5f, 0.0f}, 10.0f, results), 3u) << "as many as fit";
    EXPECT_EQ(results[0]->name(), "t0") << "creation order";
    // The circle reaches from -8.5 to 11.5, so t4 stays outside.
    EXPECT_EQ(Physics2D::OverlapCircleAll({1.5f, 0.0f}, 10.0f).size(), 4u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({10.0f, 0.0f}, 1.0f).size(), 0u);
    // t3 ends at x 3.25 and y 0.25, and the circle comes down to y 0.1, so they overlap though the
    // centre lies above the box.
    EXPECT_EQ(Physics2D::OverlapCircle({3.2f, 0.3f}, 0.2f)->name(), "t3");

    // The pointer: through a camera at (0, 0) showing 10 units high on a 1280 x 720 screen.
    Platform::Engine::Screen::SetSize(1280, 720);
    auto cameraObject = GameObject::Create("camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto camera = cameraObject->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), camera.get());
    auto front = box("front", {2.0f, 0.0f}, {0.5f, 0.5f}, true);
    // The physics is flat, so this box covers t2 exactly; z = -1 brings it nearer to the camera, 9
    // units away against 10.
    front->transform()->SetPosition({2.0f, 0.0f, -1.0f});
    Engine::StepFrame();
    // A point inside both boxes is taken to the screen and handed back as the pointer, so the test
    // needs no pixel numbers of its own.
    const Vector3 screen = camera->WorldToScreenPoint({2.0f, 0.1f, 0.0f});
    auto hits = Physics2D::PointerRaycastAll(*camera, screen.xy());
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "front") << "nearest the camera first";
    EXPECT_EQ(hits[1]->name(), "t2");
}

TEST_F(Physics2DTest, EdgeLoopWallsTheWorldIn)
{
    auto wall = GameObject::Create("wall");
    auto edge = wall->AddComponent<EdgeCollider2D>();
    // Five points, the last back on the first: a closed loop around a 10 x 10 world.
    edge->SetPoints({{-5.0f, -5.0f}, {5.0f, -5.0f}, {5.0f, 5.0f}, {-5.0f, 5.0f}, {-5.0f, -5.0f}});
    auto ball = mover("ball", {0.0f, 0.0f});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({20.0f, 7.0f});
    // Two seconds at this speed would carry a free ball to x = 40, so the limits below hold just
    // because of the walls.
    Engine::Run(120);
    const Vector3 p = ball->transform()->position();
    EXPECT_LT(std::abs(p.x), 5.0f);
    EXPECT_LT(std::abs(p.y), 5.0f);
    EXPECT_TRUE(edge->isInWorld());
    EXPECT_FALSE(edge->OverlapPoint({0.0f, 0.0f})) << "edges have no inside";
    // Points listed the other way round hold just as well; a corner touched by two segments is
    // one contact.
    edge->SetPoints({{-5.0f, -5.0f}, {-5.0f, 5.0f}, {5.0f, 5.0f}, {5.0f, -5.0f}, {-5.0f, -5.0f}});
    wall->AddComponent<ContactProbe>("wall");
    // Sends the ball down and to the left, to where two segments meet.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({-20.0f, -20.0f});
    Engine::Run(60);
    const Vector3 q = ball->transform()->position();
    EXPECT_LT(std::abs(q.x), 5.0f);
    EXPECT_LT(std::abs(q.y), 5.0f);
    ASSERT_FALSE(g_Log.empty());
    // (A rebuilt shape ends its contacts and begins them again, so the log may open with an exit.)
    EXPECT_NE(std::find(g_Log.begin(), g_Log.end(), "wall.CollisionEnter:ball"), g_Log.end());
    // The wall has one probe and there is one other object, so two equal lines in a row would mean
    // an enter without an exit between, or the reverse.
    for (size_t i = 1; i < g_Log.size(); ++i) {
        EXPECT_NE(g_Log[i], g_Log[i - 1]) << "enters and exits alternate at " << i;
    }

    // An empty world's wall (every point at the origin) takes no part, and gets its shape back.
    edge->SetPoints({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    Engine::StepFrame();
    EXPECT_FALSE(edge->isInWorld());
    EXPECT_FALSE(edge->hasShape());
    // Two points are enough for an open edge of one segment, and the next step brings the collider
    // back into the world.
    edge->SetPoints({{-1.0f, -1.0f}, {1.0f, -1.0f}});
    Engine::StepFrame();
    EXPECT_TRUE(edge->isInWorld());
}

TEST_F(Physics2DTest, CollidersJoinTheBodyAboveThemAndScaleWithTheirObject)
{
    auto parent = GameObject::Create("parent");
    auto child = GameObject::Create("child", parent);
    // With the default radius of 0.5 the circle reaches from 1.5 to 2.5.
    child->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    auto circle = child->AddComponent<CircleCollider2D>();
    EXPECT_FALSE(circle->attachedRigidbody()) << "static until a body takes it";
    // The body is added after the collider and one level up, and still takes it over at once,
    // without a step.
    auto body = parent->AddComponent<Rigidbody2D>();
    EXPECT_EQ(circle->attachedRigidbody(), body);
    EXPECT_EQ(body->attachedColliders().size(), 1u);
    EXPECT_TRUE(circle->OverlapPoint({2.4f, 0.0f}));
    // The radius becomes 1, so the circle reaches to 3 and covers 2.9, which lay outside before.
    // The frame below carries the new scale into the shape.
    child->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    Engine::StepFrame();
    EXPECT_TRUE(circle->OverlapPoint({2.9f, 0.0f})) << "radius 0.5 at scale 2";
    // The body's object hears the contacts of its child's collider too.
    parent->AddComponent<ContactProbe>("parent");
    child->AddComponent<ContactProbe>("child");
    box("zone", {2.0f, 0.0f}, {0.5f, 0.5f}, true);
    Engine::StepFrame();
    // The collider's own object hears the contact first, then the object that has the body.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"child.TriggerEnter:zone", "parent.TriggerEnter:zone"}));
    // The collider lets go of the body at once but stays in the world, with no step in between.
    body->SetEnabled(false);
    EXPECT_FALSE(circle->attachedRigidbody());
    EXPECT_TRUE(circle->isInWorld()) << "static again, where it is";
    EXPECT_THROW(circle->SetRadius(0.0f), std::invalid_argument);
}

} // namespace
