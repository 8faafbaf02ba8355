// Collision detectors: contacts handed to detectors by phase, triggers kept while disabled and
// replayed on enable, the typed detectors' targets (NPCDetector calling twice), a detector added
// twice, the selector's end-of-frame callback, the sequence's once-per-pass callback, failures,
// the interaction menus, the detector assets and the instance tracker.
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Detector/DetectorTargets.h"
#include "HotfixGamePlay/World/Detector/Detectors.h"
#include "HotfixGamePlay/World/Detector/InstanceTracker.h"
#include "HotfixGamePlay/World/Detector/InteractMenuConfig.h"
#include "HotfixGamePlay/World/Detector/ScriptableDetector.h"
#include "HotfixGamePlay/World/Detector/SelectorDetector.h"
#include "HotfixGamePlay/World/Detector/SequenceDetector.h"
#include "Platform/BehaviourTree/Wait.h"
#include "Platform/Physics2D/LayerMask.h"
#include "Platform/Physics2D/Physics2D.h"
#include "Platform/Physics2D/Rigidbody2D.h"
#include "WorldTestSupport.h"

#include <stdexcept>

namespace WorldTests {

using Platform::BehaviourTree::Node;
using Platform::BehaviourTree::SharedClock;
using Platform::Physics2D::BoxCollider2D;
using Platform::Physics2D::Collider2D;

namespace {

// What a detector's callbacks saw: "<D|E>:<object name>" per call.
struct Calls
{
    // Kept in call order, so comparing the whole vector checks the number of calls and their order
    // together.
    std::vector<std::string> Seen;
    // Both callbacks capture this and are never taken off again, so the Calls object must outlive
    // the last contact that reaches the detector.
    void Watch(IDetector& detector)
    {
        detector.onDetect(
            [this](IDetector&, const std::shared_ptr<Collider2D>& c) { Seen.push_back("D:" + c->name()); });
        detector.onEndDetect(
            [this](IDetector&, const std::shared_ptr<Collider2D>& c) { Seen.push_back("E:" + c->name()); });
    }
};

// An empty responder is enough: the attack detector looks for an IHitResponder on the collider's
// object, and no test here lands a hit.
class Hittable final : public Platform::Engine::Component, public IHitResponder
{
public:
    void onHit(const std::shared_ptr<GameObject>&) override {}
};

// Open is what Interactive() answers, so a test can shut the gate and leave its tag and component
// as they are.
class Gate final : public Platform::Engine::Component, public IMapGate
{
public:
    bool Open = true;
    void OnEnter() override {}
    bool Interactive() const override { return Open; }
};

// Marks an object as a route responder by its presence alone; RouteResponderDetector takes it
// without a tag.
class Traveller final : public Platform::Engine::Component, public IRouteResponder
{
public:
    void OnEnter(int64_t, int64_t) override {}
    void OnLeave(int64_t, int64_t) override {}
};

// A task that ends at once with a fixed result.
class Outcome final : public Platform::BehaviourTree::Task
{
public:
    explicit Outcome(bool success) : Task("Outcome"), m_Success(success) {}
    bool Result() const { return m_Success; }
    // Takes effect at the next start, because the result is read only in DoStart.
    void Set(bool success) { m_Success = success; }

protected:
    // Stops inside its own start, so a composite made of these tasks runs to its end within the
    // contact call. Tests can therefore assert right after Enter or Exit without moving the clock.
    void DoStart() override { Stopped(m_Success); }

private:
    bool m_Success;
};

// Names itself as the template argument, so the shared list holds Tracked pointers, and adds
// nothing of its own.
class Tracked final : public InstanceTracker<Tracked>
{
};

} // namespace

// One owner object with one CollisionDetector. Enter and Exit call its trigger handlers directly,
// so a test needs no physics step unless the step itself is what it examines.
class DetectorTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The NPC detector finds its layer by name, and that name is static state shared by the
        // whole process, hence the reset in TearDown.
        Platform::Physics2D::LayerMask::SetName(kNpcLayer, NPCDetector::kLayerName);
        // Without gravity a body stays where a test put it, so a physics step changes contacts
        // only through the test's own moves.
        Platform::Physics2D::Physics2D::SetGravity({0.0f, 0.0f});
        m_Owner = GameObject::Create("Owner");
        m_Detector = m_Owner->AddComponent<CollisionDetector>();
    }
    void TearDown() override
    {
        // The tests' callbacks capture their locals: no Exit may reach them at shutdown.
        while (!m_Detector->detectors().empty()) {
            // Takes the front entry until none is left instead of iterating, since each removal
            // shortens the list. One call drops one registration, so a detector added twice takes
            // two rounds: 2, 1, 0.
            m_Detector->RemoveDetector(m_Detector->detectors().front());
        }
        WorldTest::TearDown();
        Platform::Physics2D::LayerMask::SetName(kNpcLayer, "");
    }

    // A collider on an object of its own, far from everything.
    static std::shared_ptr<Collider2D> Other(const std::string& name, const std::string& tag = "Untagged",
                                             int layer = 0)
    {
        auto object = GameObject::Create(name);
        object->SetTag(tag);
        object->SetLayer(layer);
        // Every collider made here lands on this same point, and the owner starts elsewhere. A
        // real overlap comes about only when a test moves the owner to (100, 100).
        object->transform()->SetPosition({100.0f, 100.0f, 0.0f});
        // The collider doubles as the handle to its object: callers go through gameObject() to add
        // a responder, change the layer or destroy it.
        return object->AddComponent<BoxCollider2D>();
    }
    void Enter(const std::shared_ptr<Collider2D>& c) { m_Detector->OnTriggerEnter2D(c); }
    void Exit(const std::shared_ptr<Collider2D>& c) { m_Detector->OnTriggerExit2D(c); }

    static constexpr int kNpcLayer = 9;
    std::shared_ptr<GameObject> m_Owner;
    // The fixture shares ownership of both, so after a test that shuts the engine down TearDown
    // can still reach the detector and empty its list.
    std::shared_ptr<CollisionDetector> m_Detector;
};

TEST_F(DetectorTest, ContactsReachTheDetectorsByPhaseAndRunAsTheirOwnTree)
{
    auto wall = std::make_shared<WallDetector>();
    Calls calls;
    calls.Watch(*wall);
    m_Detector->AddDetector(wall);
    EXPECT_EQ(wall->Name(), "WallDetector");
    auto stone = Other("Stone", "Wall");
    Enter(stone);
    Exit(stone);
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"D:Stone", "E:Stone"}));
    ASSERT_NE(wall->detectorRoot(), nullptr);
    // A detector added straight to the collision detector is its own root; one that serves as a
    // composite's child is not, as the composite test shows.
    EXPECT_TRUE(wall->isRoot());
    EXPECT_FALSE(wall->detectorRoot()->IsActive()); // free for the next contact
    // The key still holds the stone after its Exit. It names the last contact handled and doesn't
    // say whether that contact still lasts; GetCollidingObjects tells that.
    EXPECT_EQ(m_Detector->blackboard()->GetAs<Collider2D>(kCollisionKey), stone);
    EXPECT_TRUE(m_Detector->GetCollidingObjects().empty());

    // Solid contacts count the same way.
    Platform::Physics2D::Collision2D hit;
    // Only the collider is filled in, and that is enough for a solid contact to be tracked and
    // announced.
    hit.collider = stone;
    m_Detector->OnCollisionEnter2D(hit);
    EXPECT_EQ(m_Detector->GetCollidingObjects().size(), 1u);
    m_Detector->OnCollisionExit2D(hit);
    // One more Enter and one more Exit on top of the two trigger calls: 2 + 2 = 4.
    EXPECT_EQ(calls.Seen.size(), 4u);
    // Not a wall: no call.
    Enter(Other("Bush"));
    // The bush carries the default "Untagged" tag, so the wall detector starts but finds no
    // target.
    EXPECT_EQ(calls.Seen.size(), 4u);
}

TEST_F(DetectorTest, ATriggerEnteredWhileDisabledIsAnnouncedOnEnable)
{
    Calls calls;
    auto wall = std::make_shared<WallDetector>();
    calls.Watch(*wall);
    m_Detector->AddDetector(wall);
    // A body with a trigger on the detector's object, moved onto a wall by the physics world.
    m_Owner->AddComponent<Platform::Physics2D::Rigidbody2D>();
    auto sensor = m_Owner->AddComponent<Platform::Physics2D::CircleCollider2D>();
    // The sensor has to be a trigger: a solid contact met while disabled is not recorded, and
    // there would be nothing to replay.
    sensor->SetIsTrigger(true);
    auto stone = Other("Stone", "Wall");
    // Disabling comes before the move, so the overlap begins while the component is off.
    m_Detector->SetEnabled(false);
    m_Owner->transform()->SetPosition({100.0f, 100.0f, 0.0f});
    // A single step is enough to produce the contact. The disabled component records it without
    // starting any detector, which the next two checks separate.
    Platform::Physics2D::Physics2D::Simulate(1.0 / 60.0);
    EXPECT_TRUE(calls.Seen.empty());
    ASSERT_EQ(m_Detector->GetCollidingObjects().size(), 1u);

    m_Detector->SetEnabled(true);
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"D:Stone"}));
    // Disabling sends Exit but keeps the contact, so the next enable sends Enter again.
    m_Detector->SetEnabled(false);
    m_Detector->SetEnabled(true);
    // The first D is the replay of the recorded trigger, E comes from the disable, and the second
    // D from the enable that follows. The overlap itself never ended.
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"D:Stone", "E:Stone", "D:Stone"}));

    // Quitting forgets the contacts: the teardown sends no Exit.
    Engine::Shutdown();
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"D:Stone", "E:Stone", "D:Stone"}));
}

TEST_F(DetectorTest, SolidContactsAreNotTrackedWhileDisabled)
{
    Calls calls;
    auto wall = std::make_shared<WallDetector>();
    calls.Watch(*wall);
    m_Detector->AddDetector(wall);
    auto stone = Other("Stone", "Wall");
    // Enters while enabled, so it is on the list when the component goes off; the rock below
    // arrives only afterwards.
    Enter(stone);
    // Solid contacts are not tracked while disabled; destroyed colliders are dropped on enable.
    m_Detector->SetEnabled(false);
    Platform::Physics2D::Collision2D hit;
    hit.collider = Other("Rock", "Wall");
    m_Detector->OnCollisionEnter2D(hit);
    // The test still holds a pointer to the stone, so the collider's memory outlives its
    // destruction. Dropping it on enable therefore can't rest on an expired pointer.
    GameObject::DestroyImmediate(stone->gameObject());
    // Forgets the calls made so far, so that whatever is found below can only come from the
    // enable.
    calls.Seen.clear();
    m_Detector->SetEnabled(true);
    EXPECT_TRUE(calls.Seen.empty());
    EXPECT_TRUE(m_Detector->GetCollidingObjects().empty());
}

TEST_F(DetectorTest, TheTypedDetectorsTakeTheirTargets)
{
    auto hittable = Other("Wolf", "Enemy");
    hittable->gameObject()->AddComponent<Hittable>();
    auto friendly = Other("Dog", "Friend");
    friendly->gameObject()->AddComponent<Hittable>();
    // Has the right tag but no responder, so it shows that the tag alone makes no attack target.
    auto plain = Other("Post", "Enemy");
    auto gate = Other("Gate", "Gate");
    auto gateBehaviour = gate->gameObject()->AddComponent<Gate>();
    // The reverse case for gates: the component is there and the "Gate" tag is missing.
    auto untaggedGate = Other("Arch");
    untaggedGate->gameObject()->AddComponent<Gate>();
    auto traveller = Other("Carter");
    traveller->gameObject()->AddComponent<Traveller>();
    auto wall = Other("Wall", "Wall");

    // Without a tag the attack detector takes any object that has a responder; with one, as in the
    // next line, tag and responder must both match. "Friend" with a responder passes the first and
    // fails the second.
    NormalAttackDetector anyTag;
    NormalAttackDetector enemies("Enemy");
    MapGateDetector gates;
    RouteResponderDetector routes;
    WallDetector walls;
    TalkableNPCDetector talk;
    ShopableNPCDetector shop;
    LootItemDetector loot;
    struct Case
    {
        // Points at the detectors on the stack above without owning them, so the table must not
        // outlive them.
        BaseDetector* detector;
        std::shared_ptr<Collider2D> collider;
        bool target;
    };
    // The near misses differ from an accepted collider in one respect, either the tag or the
    // component. The last row passes no collider at all, which must answer false and not be
    // dereferenced.
    const Case cases[] = {
        {&anyTag, hittable, true},     {&anyTag, friendly, true},   {&anyTag, plain, false},
        {&enemies, hittable, true},    {&enemies, friendly, false}, {&gates, gate, true},
        {&gates, untaggedGate, false}, {&routes, traveller, true},  {&routes, wall, false},
        {&walls, wall, true},          {&walls, plain, false},      {&talk, hittable, false},
        {&shop, traveller, false},     {&loot, hittable, false},    {&anyTag, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.detector->isTarget(c.collider), c.target)
            << c.detector->Name() << " on " << (c.collider ? c.collider->name() : "nothing");
    }
    // Only the gate's own answer changes here, so the refusal shows that isTarget asks the gate
    // anew on each call.
    gateBehaviour->Open = false;
    EXPECT_FALSE(gates.isTarget(gate));
    // An empty tag lifts the filter, and the detector then behaves like the one made without a
    // tag: the dog tagged "Friend" becomes a target.
    enemies.SetTag("");
    EXPECT_TRUE(enemies.isTarget(friendly));
}

TEST_F(DetectorTest, TheNpcDetectorCallsItsCallbacksTwicePerContact)
{
    auto npc = std::make_shared<NPCDetector>();
    Calls calls;
    calls.Watch(*npc);
    m_Detector->AddDetector(npc);
    // Being an NPC is decided by the layer, so the villager is left untagged.
    auto villager = Other("Villager", "Untagged", kNpcLayer);
    Enter(villager);
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"D:Villager", "D:Villager"}));
    Exit(villager);
    // Two calls for the Enter and two for the Exit.
    EXPECT_EQ(calls.Seen.size(), 4u);
    EXPECT_EQ(calls.Seen[3], "E:Villager");
    Enter(Other("Scarecrow"));
    EXPECT_EQ(calls.Seen.size(), 4u);
    // Without a layer named "NPC" nothing is an NPC.
    Platform::Physics2D::LayerMask::SetName(kNpcLayer, "");
    // The villager is still on layer 9 and the detector is the same one; only the name is gone.
    // The layer is thus looked up at the contact and not fixed when the detector is made.
    Enter(villager);
    EXPECT_EQ(calls.Seen.size(), 4u);
}

TEST_F(DetectorTest, ADetectorAddedTwiceStartsTwiceAndDropsContactsWhileItRuns)
{
    // A detector that ends at once runs for both registrations.
    auto wall = std::make_shared<WallDetector>();
    Calls wallCalls;
    wallCalls.Watch(*wall);
    m_Detector->AddDetector(wall);
    m_Detector->AddDetector(wall);
    Enter(Other("Stone", "Wall"));
    EXPECT_EQ(wallCalls.Seen.size(), 2u);
    // Each call takes off one registration. The third finds none and returns false, and the list
    // is empty again for the slow detector.
    EXPECT_TRUE(m_Detector->RemoveDetector(wall));
    EXPECT_EQ(m_Detector->detectors().size(), 1u);
    EXPECT_TRUE(m_Detector->RemoveDetector(wall));
    EXPECT_FALSE(m_Detector->RemoveDetector(wall));

    // One still running (a one-second wait) drops the second start.
    int calls = 0;
    // The Wait child keeps the tree running after the contact call returns, which is what makes
    // the second registration's start collide with the first.
    auto slow = std::make_shared<SelectorDetector>(
        [&calls](IDetector&, const std::shared_ptr<Collider2D>&) { ++calls; },
        std::vector<std::shared_ptr<Node>>{std::make_shared<Platform::BehaviourTree::Wait>(1.0)});
    m_Detector->AddDetector(slow);
    m_Detector->AddDetector(slow);
    Enter(Other("Cart"));
    ASSERT_NE(slow->detectorRoot(), nullptr);
    EXPECT_TRUE(slow->detectorRoot()->IsActive());
    auto& clock = SharedClock::Instance();
    // 1.5 seconds in one step passes the one-second wait, so the selector succeeds within this
    // update, but its callback is only queued.
    clock.Update(1.5);
    EXPECT_EQ(calls, 0); // the callback waits for the end of the frame
    clock.RunEndOfFrame();
    // One call and not two: the start for the second registration was dropped, not kept for later.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(slow->detectorRoot()->IsActive());
}

TEST_F(DetectorTest, TheSelectorCallsThePhaseOfItsContactAtTheEndOfTheFrame)
{
    Calls calls;
    // The first child fails, so the selector goes on to the second, which succeeds. It is built
    // without a callback, and Watch supplies both.
    auto selector = std::make_shared<SelectorDetector>(
        nullptr, std::vector<std::shared_ptr<Node>>{std::make_shared<Outcome>(false), std::make_shared<Outcome>(true)});
    calls.Watch(*selector);
    m_Detector->AddDetector(selector);
    auto post = Other("Post");
    // An Exit comes first so that the two waiting calls differ in phase as well as in collider. No
    // Enter has to precede it.
    Exit(post);
    EXPECT_TRUE(calls.Seen.empty());
    // The tree is free although its call is still pending; that is why the next contact can start
    // it and is not dropped.
    EXPECT_FALSE(selector->detectorRoot()->IsActive());
    // A later contact overwrites the blackboard; the waiting call keeps the phase it read.
    Enter(Other("Sign"));
    SharedClock::Instance().RunEndOfFrame();
    EXPECT_EQ(calls.Seen, (std::vector<std::string>{"E:Post", "D:Sign"}));
}

TEST_F(DetectorTest, TypedDetectorsServeAsTheChildrenOfAComposite)
{
    // A selector over a wall test and an attack test: the matching child calls its own callbacks at
    // once, the selector its own at the end of the frame.
    auto wall = std::make_shared<WallDetector>();
    auto attack = std::make_shared<NormalAttackDetector>("Enemy");
    Calls wallCalls, selectorCalls;
    wallCalls.Watch(*wall);
    // The two typed detectors are handed to the selector alone and never added to the collision
    // detector, so the selector is what starts them.
    auto selector = std::make_shared<SelectorDetector>(nullptr, std::vector<std::shared_ptr<Node>>{wall, attack});
    selectorCalls.Watch(*selector);
    m_Detector->AddDetector(selector);
    auto wolf = Other("Wolf", "Enemy");
    wolf->gameObject()->AddComponent<Hittable>();
    Enter(Other("Stone", "Wall"));
    Enter(wolf);
    // Neither child matches the bush, so the selector fails and queues nothing. This leaves two
    // entries from three contacts.
    Enter(Other("Bush"));
    EXPECT_EQ(wallCalls.Seen, (std::vector<std::string>{"D:Stone"}));
    EXPECT_FALSE(wall->isRoot());
    EXPECT_TRUE(selectorCalls.Seen.empty());
    SharedClock::Instance().RunEndOfFrame();
    EXPECT_EQ(selectorCalls.Seen, (std::vector<std::string>{"D:Stone", "D:Wolf"}));
}

TEST_F(DetectorTest, TheSequenceCallsOncePerSuccessfulPass)
{
    int passes = 0;
    // Kept in a variable so that the last child's result can be switched between passes.
    auto last = std::make_shared<Outcome>(true);
    auto sequence = std::make_shared<SequenceDetector>(
        [&passes](IDetector&, const std::shared_ptr<Collider2D>&) { ++passes; },
        std::vector<std::shared_ptr<Node>>{std::make_shared<Outcome>(true), std::make_shared<Outcome>(true), last});
    m_Detector->AddDetector(sequence);
    auto cart = Other("Cart");
    for (int i = 1; i <= 3; ++i) {
        Enter(cart);
        EXPECT_EQ(passes, i) << "pass " << i;
        // The index rests on 2, the last of three children, after the pass has ended. It is no
        // sign of a sequence still running; IsActive is.
        EXPECT_EQ(sequence->currentIndex(), 2);
        EXPECT_FALSE(sequence->detectorRoot()->IsActive());
    }
    // A pass whose last child fails calls nothing.
    last->Set(false);
    Enter(cart);
    EXPECT_EQ(passes, 3);
    last->Set(true);
    Enter(cart);
    // 3 + 1: the failed pass neither counted nor kept the next one from succeeding.
    EXPECT_EQ(passes, 4);
    // The callback can be replaced and removed.
    int other = 0;
    // On a sequence onDetect replaces the callback given at construction, so passes stays at 4. A
    // WallDetector instead keeps both callbacks, as CallbacksCanBeRemoved shows.
    const auto id = sequence->onDetect([&other](IDetector&, const std::shared_ptr<Collider2D>&) { ++other; });
    Enter(cart);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(sequence->offDetect(id));
    Enter(cart);
    EXPECT_EQ(other, 1);
}

TEST_F(DetectorTest, AFailingCallbackStopsTheWalkButFreesTheDetector)
{
    auto first = std::make_shared<WallDetector>();
    auto second = std::make_shared<WallDetector>();
    bool fail = true;
    int firstCalls = 0;
    first->onDetect([&](IDetector&, const std::shared_ptr<Collider2D>&) {
        // Counts before throwing, so the failing call is included in the two expected at the end.
        ++firstCalls;
        if (fail) {
            throw std::runtime_error("broken callback");
        }
    });
    Calls secondCalls;
    secondCalls.Watch(*second);
    // The order matters: the first detector throws, and the walk ends before it reaches the
    // second.
    m_Detector->AddDetector(first);
    m_Detector->AddDetector(second);
    auto stone = Other("Stone", "Wall");
    // The exception travels through the tree and the trigger handler up to the caller.
    EXPECT_THROW(Enter(stone), std::runtime_error);
    EXPECT_TRUE(secondCalls.Seen.empty());
    // Were the detector left active, it would drop the next contact as one that arrives while it
    // runs, and firstCalls would stay at 1.
    EXPECT_FALSE(first->detectorRoot()->IsActive());
    fail = false;
    Enter(stone);
    EXPECT_EQ(firstCalls, 2);
    EXPECT_EQ(secondCalls.Seen.size(), 1u);
}

TEST_F(DetectorTest, CallbacksCanBeRemoved)
{
    // Lives on the stack and is started by hand, never registered, so TearDown has nothing to
    // remove for it.
    WallDetector wall;
    int calls = 0;
    const auto id = wall.onDetect([&calls](IDetector&, const std::shared_ptr<Collider2D>&) { ++calls; });
    // The weights 1 and 10 tell which callback ran. Both give 11; after the first is removed 10
    // more make 21, whereas removing the wrong one would give 12.
    wall.onDetect([&calls](IDetector&, const std::shared_ptr<Collider2D>&) { calls += 10; });
    auto blackboard = m_Detector->blackboard();
    auto stone = Other("Stone", "Wall");
    wall.Start(DetectPhase::Enter, blackboard, stone);
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(wall.offDetect(id));
    EXPECT_FALSE(wall.offDetect(id));
    wall.Start(DetectPhase::Enter, blackboard, stone);
    EXPECT_EQ(calls, 21);
}

TEST_F(DetectorTest, MenusComeFromTheDetectorsExactTypes)
{
    auto talk = std::make_shared<TalkableNPCDetector>();
    auto wall = std::make_shared<WallDetector>();
    auto gate = std::make_shared<MapGateDetector>();
    auto shop = std::make_shared<ShopableNPCDetector>();
    // Bare colliders, with no tag or responder that these detectors look for: the items follow
    // from the detector types and not from isTarget.
    auto a = Other("A"), b = Other("B"), c = Other("C"), d = Other("D");
    const auto items = InteractMenuConfig::buildMenuItems({{talk, a}, {wall, b}, {gate, c}, {shop, d}, {nullptr, a}});
    // Five pairs give three items in input order; the wall has no menu entry and the null detector
    // is skipped. Talk and shop share menu 1.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].detector, talk);
    EXPECT_EQ(items[0].collision, a);
    EXPECT_EQ(items[0].menuID, 1);
    EXPECT_EQ(items[1].detector, gate);
    EXPECT_EQ(items[1].menuID, 3);
    EXPECT_EQ(items[2].detector, shop);
    EXPECT_EQ(items[2].menuID, 1);
}

TEST_F(DetectorTest, DetectorAssetsMakeAFreshDetectorEachTime)
{
    ScriptableAttackDetector attack;
    attack.enemyTag = "Bandit";
    auto one = attack.GetDetector();
    auto two = attack.GetDetector();
    // Both results are still held, so two equal addresses could only mean that one detector was
    // handed out twice.
    EXPECT_NE(one, two);
    // Borrowed from one, and valid only as long as that pointer holds the detector.
    auto* made = dynamic_cast<NormalAttackDetector*>(one.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->targetTag(), "Bandit");
    // Asset and detector are both temporaries; they last until the end of the full expression,
    // which is long enough for the cast and the comparison.
    EXPECT_NE(dynamic_cast<NPCDetector*>(ScriptableNPCDetector().GetDetector().get()), nullptr);
    EXPECT_NE(dynamic_cast<WallDetector*>(ScriptableWallDetector().GetDetector().get()), nullptr);
    EXPECT_EQ(ScriptableAttackDetector::kMenuOrder, 4);
    EXPECT_STREQ(ScriptableNPCTalkDetector::kMenuName, "CollisionDetector/ScriptableNPCTalkDetector");
}

TEST_F(DetectorTest, TheInstanceTrackerSwapsTheLastInstanceIntoAFreedSlot)
{
    // A reference to the live list, so each check below sees the current state without fetching it
    // again.
    auto& list = Tracked::Instances();
    list.clear();
    // Adding the component to an active object enables it at once, so the three register in this
    // order with indices 0, 1 and 2.
    auto a = GameObject::Create("A")->AddComponent<Tracked>();
    auto b = GameObject::Create("B")->AddComponent<Tracked>();
    auto c = GameObject::Create("C")->AddComponent<Tracked>();
    ASSERT_EQ(list, (std::vector<Tracked*>{a.get(), b.get(), c.get()}));
    EXPECT_EQ(c->instanceIndex(), 2);

    // Slot 0 becomes free and the last entry, c, moves from slot 2 into it, while b stays at 1.
    // Removal shifts nothing else but does not keep the order.
    a->SetEnabled(false);
    EXPECT_EQ(list, (std::vector<Tracked*>{c.get(), b.get()}));
    EXPECT_EQ(c->instanceIndex(), 0);
    // The moved one leaves from its new slot.
    c->SetEnabled(false);
    // This works only if c's index was updated by its move: its old index 2 would lie past the end
    // of the two-entry list.
    EXPECT_EQ(list, (std::vector<Tracked*>{b.get()}));
    EXPECT_EQ(b->instanceIndex(), 0);
    a->SetEnabled(true);
    // Coming back means going to the end; a does not regain its old slot.
    EXPECT_EQ(list, (std::vector<Tracked*>{b.get(), a.get()}));
    // Destroying takes an instance off the list just as disabling does: b leaves slot 0 and a
    // moves into it.
    GameObject::DestroyImmediate(b->gameObject());
    EXPECT_EQ(list, (std::vector<Tracked*>{a.get()}));
    EXPECT_EQ(a->instanceIndex(), 0);
    GameObject::DestroyImmediate(a->gameObject());
    EXPECT_TRUE(list.empty());
}

} // namespace WorldTests
