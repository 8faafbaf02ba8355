// Animals and their behaviour tree: hits and death (the 20th hit, loot, listeners), the spawner's
// counts and callbacks (dispose during a spawn, the last death during a spawn, no kinds), the
// spawn point, the tree's targets (the kept enemy, the attack under 0.8, wandering, the map it
// finds), the finders, hit areas and attack events, arrows and sword slashes.
#include "AnimalTestSupport.h"
#include "HotfixGamePlay/World/AI/AIFinders.h"
#include "HotfixGamePlay/World/AI/AnimalTasks.h"
#include "HotfixGamePlay/World/AI/SimpleAI.h"
#include "HotfixGamePlay/World/Animal/AnimalSpawner.h"
#include "HotfixGamePlay/World/Animal/Arrow.h"
#include "HotfixGamePlay/World/Animal/AttackEvent.h"
#include "HotfixGamePlay/World/Animal/HitArea.h"
#include "HotfixGamePlay/World/Animal/SimpleAnimal.h"
#include "HotfixGamePlay/World/Animal/SimpleAnimalBornPlace.h"
#include "HotfixGamePlay/World/Animal/SwordSlashController.h"
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Loot/WorldLootObject.h"
#include "HotfixGamePlay/World/WorldMath.h"
#include "Platform/Core/Convert.h"

#include <cmath>

namespace WorldTests {

namespace {

using Platform::Physics2D::CircleCollider2D;
using Platform::Physics2D::Collider2D;

// Keeps the source of every hit in order, so a test can check both how many hits landed and who
// was named as the attacker.
class Target final : public Platform::Engine::Component, public IHitResponder
{
public:
    std::vector<std::shared_ptr<GameObject>> HitBy;
    void onHit(const std::shared_ptr<GameObject>& source) override { HitBy.push_back(source); }
};

// A body that can be hit, at (x, y), on `layer`.
std::shared_ptr<Target> MakeTarget(const std::string& name, Vector3 position, int layer = 0)
{
    auto object = GameObject::Create(name);
    object->SetLayer(layer);
    object->transform()->SetPosition(position);
    auto body = object->AddComponent<Platform::Physics2D::Rigidbody2D>();
    // A kinematic body is not moved by gravity or forces, so the target stays where the test put
    // it.
    body->SetBodyType(Platform::Physics2D::RigidbodyType2D::Kinematic);
    // With this radius a target at x = 2 covers 1.7 to 2.3, so things touch it before they reach
    // its centre.
    object->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return object->AddComponent<Target>();
}

class AnimalTest : public PooledTest
{
protected:
    // Takes an animal from the pool of its kind and brings it to life. The position is set before
    // OnLoaded, so whatever OnLoaded reads from the transform is already the starting place. If
    // the load fails, Await has recorded a failure and null comes back, which the callers that
    // dereference the animal check with ASSERT_NE.
    std::shared_ptr<SimpleAnimal> TakeAnimal(const std::string& kind, Vector3 position = {})
    {
        auto animal = Await(AnimalSpawner::Pool().GetAsync(kind));
        if (animal) {
            animal->transform()->SetPosition(position);
            animal->OnLoaded(kind);
        }
        return animal;
    }
    static std::string State(const std::shared_ptr<SimpleAnimal>& animal)
    {
        return animal->GetComponent<CharacterAnimator>()->currentState();
    }
};

} // namespace

TEST_F(AnimalTest, AnAnimalDiesOnTheTwentiethHitDropsItsLootAndThenTellsItsListeners)
{
    MakeOpenMap();
    auto animal = TakeAnimal("Deer", {0, 0, 0});
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->gameObject()->name(), "Deer");
    EXPECT_EQ(animal->hitPoints(), SimpleAnimal::kHitPoints);
    int deaths = 0;
    animal->AddDeathListener([&](const std::shared_ptr<SimpleAnimal>& a) {
        EXPECT_EQ(a, animal);
        ++deaths;
    });
    // The tree is checked only after two frames, since this test relies on it running by then and
    // not directly after OnLoaded.
    RunFrames(2);
    EXPECT_TRUE(animal->ai()->isRunning());
    auto hunter = GameObject::Create("Hunter");
    hunter->transform()->SetPosition({-1, 0, 0});
    // Each hit takes one point: 19 hits on 20 points leave 1, so the animal is hurt but still
    // alive. The 20th hit below is the one that kills.
    for (int i = 0; i < 19; ++i) {
        animal->onHit(hunter);
    }
    EXPECT_FALSE(animal->isDeath());
    EXPECT_EQ(animal->hitPoints(), 1);
    EXPECT_EQ(State(animal), "Hurt");
    animal->onHit(hunter);
    EXPECT_TRUE(animal->isDeath());
    EXPECT_EQ(State(animal), "Death");
    EXPECT_FALSE(animal->ai()->isRunning());
    EXPECT_FALSE(animal->enabled());
    animal->onHit(hunter); // nothing on a dead animal
    EXPECT_EQ(animal->hitPoints(), 0);
    EXPECT_EQ(State(animal), "Death");

    // The loot pool is shared, so the test compares with the count taken here and not with a fixed
    // number.
    const size_t lootBefore = WorldLootObject::Pool().UsedCount();
    // The death plays out in steps, and these waits bracket them: no loot after 0.6 seconds, one
    // loot object by 0.8, the listener told by 1.4.
    RunSeconds(0.6);
    EXPECT_EQ(WorldLootObject::Pool().UsedCount(), lootBefore);
    RunSeconds(0.2);
    EXPECT_EQ(WorldLootObject::Pool().UsedCount(), lootBefore + 1);
    // The loot is out but the listener has heard nothing yet. This fixes the order: loot first,
    // listeners after it.
    EXPECT_EQ(deaths, 0);
    RunSeconds(0.6);
    EXPECT_EQ(deaths, 1);

    // Taken again, it lives anew with full hit points.
    animal->OnLoaded("Deer");
    EXPECT_FALSE(animal->isDeath());
    EXPECT_EQ(animal->hitPoints(), SimpleAnimal::kHitPoints);
    EXPECT_TRUE(animal->enabled());
}

TEST_F(AnimalTest, TheSpawnerCountsItsAnimalsAndRaisesItsCallbacks)
{
    MakeOpenMap();
    auto spawner = std::make_shared<AnimalSpawner>(std::vector<std::string>{"Deer", "Boar"});
    // A fixed seed makes the draws the same in every run. The checks below accept either kind and
    // any point in the circle, so they do not depend on which seed it is.
    spawner->random = std::make_shared<Platform::Core::Random>(3);
    int single = 0;
    int all = 0;
    int terminated = 0;
    spawner->OnDeathSingle([&] { ++single; });
    spawner->OnDeathAll([&] { ++all; });
    spawner->OnTerminate([&] { ++terminated; });
    // Two animals around (5, 5) within a radius of 2, with no wait between them.
    auto spawn = spawner->Spawn(2, {5, 5, 0}, 2.0f, 0.0f);
    RunUntilDone(spawn, 60);
    ASSERT_EQ(spawner->CurrentAlive(), 2);
    EXPECT_FALSE(spawner->isSpawning());
    for (const auto& animal : spawner->activeAnimals()) {
        // Checked before any more frames run, because living animals wander and could leave the
        // circle. The 1e-4 only allows for rounding.
        EXPECT_LE(Distance(animal->transform()->position(), {5, 5, 0}), 2.0f + 1e-4f);
        EXPECT_TRUE(animal->animalType() == "Deer" || animal->animalType() == "Boar");
    }

    auto hunter = GameObject::Create("Hunter");
    // Deals exactly as many hits as an animal has points, which is enough because one hit takes
    // one point. It only starts the death; the spawner's counts change after the delay that the
    // test waits out below.
    auto kill = [&](const std::shared_ptr<SimpleAnimal>& animal) {
        for (int i = 0; i < SimpleAnimal::kHitPoints; ++i) {
            animal->onHit(hunter);
        }
    };
    // Both pointers are copied out before the first kill, because a dead animal leaves the active
    // list and the indexes would then mean other animals.
    auto first = spawner->activeAnimals()[0];
    auto second = spawner->activeAnimals()[1];
    kill(first);
    // 1.3 seconds is 78 frames, enough for the delayed death to reach the spawner and for the
    // animal to go back to the pool.
    RunSeconds(1.3);
    EXPECT_EQ(single, 1);
    EXPECT_EQ(spawner->CurrentAlive(), 1);
    // The pool is kept by kind, so the question needs the animal's own type as well as the animal.
    EXPECT_TRUE(AnimalSpawner::Pool().IsUnused(first, first->animalType()));
    EXPECT_FALSE(first->gameObject()->activeSelf());

    // The last death while a spawn is still running: a single death, not all of them.
    auto more = spawner->Spawn("Deer", 1, {5, 5, 0}, 1.0f, 5.0f);
    // The spawn has a 5 second interval, and only 3 + 78 frames, about 1.35 seconds, pass before
    // the checks below. It is therefore still running when both animals have died.
    RunFrames(3);
    EXPECT_TRUE(spawner->isSpawning());
    EXPECT_EQ(spawner->CurrentAlive(), 2);
    EXPECT_EQ(spawner->activeAnimals().back()->animalType(), "Deer");
    kill(second);
    kill(spawner->activeAnimals().back());
    RunSeconds(1.3);
    // One death from before plus the two here. The count of living animals reaches 0, yet the
    // callback for all deaths stays silent because the spawn has not ended.
    EXPECT_EQ(single, 3);
    EXPECT_EQ(all, 0);
    EXPECT_EQ(spawner->CurrentAlive(), 0);
    EXPECT_EQ(terminated, 0);
}

TEST_F(AnimalTest, DisposingDuringASpawnGivesTheAnimalBeingLoadedBackAndTellsTerminate)
{
    MakeOpenMap();
    auto spawner = std::make_shared<AnimalSpawner>(std::vector<std::string>{"Deer"});
    int terminated = 0;
    spawner->OnTerminate([&] { ++terminated; });
    auto spawn = spawner->Spawn(3, {0, 0, 0}, 1.0f, 0.0f);
    RunUntilDone(spawn, 60);
    ASSERT_EQ(spawner->CurrentAlive(), 3);
    // A new spawn: its first animal is being loaded or taken when the spawner is disposed.
    const size_t usedBefore = AnimalSpawner::Pool().UsedCount();
    // No frame runs between this call and Dispose, so the spawner is disposed with the spawn just
    // begun.
    auto loading = spawner->Spawn(2, {0, 0, 0}, 1.0f, 0.0f);
    spawner->Dispose();
    // Dispose tells the terminate listener and empties the list before it returns; no frame is
    // needed for either.
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(spawner->CurrentAlive(), 0);
    EXPECT_TRUE(spawner->activeAnimals().empty());
    // The interrupted spawn must still end by itself. Anything it had taken from the pool has to
    // be given back by then, which the count below depends on.
    RunUntilDone(loading, 60);
    RunFrames(2);
    EXPECT_EQ(spawner->CurrentAlive(), 0);
    // The three living animals were part of usedBefore, so a drop of exactly 3 means they went
    // back and the interrupted spawn kept nothing. An animal left over from it would make the drop
    // 2.
    EXPECT_EQ(AnimalSpawner::Pool().UsedCount(), usedBefore - 3);
    EXPECT_FALSE(spawner->isSpawning());

    // No kinds: the spawn ends without spawning.
    auto empty = std::make_shared<AnimalSpawner>();
    auto none = empty->Spawn(2, {0, 0, 0}, 1.0f, 0.0f);
    // The task is complete without a single frame having run, so a caller that awaits a spawner
    // without kinds does not hang.
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(empty->CurrentAlive(), 0);
    EXPECT_FALSE(empty->isSpawning());
}

TEST_F(AnimalTest, TheSpawnPointKeepsItsAnimalsUpAndDisposesThemWhenDestroyed)
{
    MakeOpenMap();
    auto object = GameObject::Create("Meadow");
    // The object stays inactive while the fields are set, so the component first becomes active
    // with its kinds, limit and interval in place.
    object->SetActive(false);
    object->transform()->SetPosition({3, 3, 0});
    auto place = object->AddComponent<SimpleAnimalBornPlace>();
    place->animalTypes = {"Boar"};
    place->MaxAliveInstance = 2;
    place->SpawnInterval = 0.5f;
    object->SetActive(true);
    // Four seconds hold eight intervals of 0.5, far more than two animals need. A count of 2
    // therefore shows that the limit holds, not that time ran out.
    RunSeconds(4.0);
    EXPECT_EQ(place->spawner()->CurrentAlive(), 2);
    // This copy of the pointer keeps the spawner readable after the spawn point that owned it is
    // gone.
    auto spawner = place->spawner();
    GameObject::Destroy(object);
    // Destroy is carried out with the frame and not at the call, unlike DestroyImmediate, so one
    // frame must pass before the animals are gone.
    RunFrames(1);
    EXPECT_EQ(spawner->CurrentAlive(), 0);
}

TEST_F(AnimalTest, TheTreeKeepsItsEnemyAttacksWithinReachAndWandersWithoutOne)
{
    auto map = MakeOpenMap();
    auto animal = TakeAnimal("Boar", {0, 0, 0});
    ASSERT_NE(animal, nullptr);
    RunFrames(2);
    auto ai = animal->ai();
    ASSERT_TRUE(ai->isRunning());
    // The only map loaded is the one it walks on.
    EXPECT_EQ(ai->ownBlackBoard()->GetAs<WorldMapController>(AIKeys::kWorldMap), map);

    // Wandering: the animal leaves its place and stays near its origin.
    RunSeconds(6.0);
    const Vector3 wandered = animal->transform()->position();
    EXPECT_GT(Length(wandered), 0.2f);
    EXPECT_LT(Length(wandered), 11.0f);
    EXPECT_FALSE(ai->ownBlackBoard()->IsSet(AIKeys::kEnemyTarget));

    // An enemy in sight becomes the target and stays it while another comes closer.
    auto far = MakeTarget("Far", animal->transform()->position() + Vector3{6, 0, 0}, kPlayerLayer);
    RunSeconds(0.5);
    auto farCollider = far->GetComponent<Collider2D>();
    EXPECT_EQ(ai->ownBlackBoard()->GetAs<Collider2D>(AIKeys::kEnemyTarget), farCollider);
    // Near is 2 units away while Far was placed 6 away, and it is on a layer the animal also
    // hunts. A tree that picked the closest enemy anew would switch to it here.
    auto near = MakeTarget("Near", animal->transform()->position() + Vector3{0, 2, 0}, kNpcLayer);
    RunSeconds(0.5);
    EXPECT_EQ(ai->ownBlackBoard()->GetAs<Collider2D>(AIKeys::kEnemyTarget), farCollider);

    // It closes in and, within 0.8, attacks.
    GameObject::DestroyImmediate(near->gameObject());
    int attacks = 0;
    // Steps single frames for at most 720, or 12 seconds, and stops at the first one in the attack
    // state. The counter can thus only be 0 or 1, and the distance read next belongs to the frame
    // in which the attack was seen.
    for (int i = 0; i < 60 * 12 && attacks == 0; ++i) {
        Engine::StepFrame();
        attacks += State(animal) == "Attack" ? 1 : 0;
    }
    EXPECT_EQ(attacks, 1);
    EXPECT_LT(Platform::Core::Convert::ToSingle(ai->ownBlackBoard()->Get(AIKeys::kEnemyDistance)), 0.8f);

    // Gone from sight: back to wandering.
    GameObject::DestroyImmediate(far->gameObject());
    RunSeconds(0.5);
    EXPECT_FALSE(ai->ownBlackBoard()->IsSet(AIKeys::kEnemyTarget));
    ai->StopAI();
    EXPECT_FALSE(ai->isRunning());
    // Stopping also clears the distance that the tree kept on the blackboard, so a later start
    // does not find an old value.
    EXPECT_FALSE(ai->ownBlackBoard()->IsSet(AIKeys::kEnemyDistance));
}

TEST_F(AnimalTest, WithoutAMapThePathTasksFailAndTheAnimalStands)
{
    // Two maps: neither is "the only one", and the animal is under none.
    MakeOpenMap();
    // The second map makes the choice ambiguous, so no map is put on the blackboard. With a single
    // map the same kind of animal would walk, as the test above shows.
    MakeMap(2);
    auto animal = TakeAnimal("Deer", {1, 1, 0});
    ASSERT_NE(animal, nullptr);
    RunSeconds(3.0);
    EXPECT_FALSE(animal->ai()->ownBlackBoard()->IsSet(AIKeys::kWorldMap));
    // Three seconds have passed and the animal is still within 0.001 of its start, so a failing
    // path task does not move it even slightly.
    ExpectNear(animal->transform()->position(), {1, 1, 0}, 1e-3f);
}

TEST(AnimalFinderTest, WanderDestinationsStayWithinTheGridDistance)
{
    FindDestRD finder(10, {2, 3, 0});
    Platform::Core::ScriptedRandom origin;
    // The finder draws three numbers: a direction for x, a direction for y and a length. With both
    // directions 0 the length 5 has no effect and the answer is the origin itself.
    origin.QueueInt(0).QueueInt(0).QueueInt(5);
    ExpectNear(finder.GetResult(origin), {2, 3, 0});
    Platform::Core::ScriptedRandom diagonal;
    diagonal.QueueInt(1).QueueInt(-1).QueueInt(9);
    // Directions 1 and -1 with length 9 give (2 + 9, 3 - 9) = (11, -6). The length multiplies both
    // axes, so a diagonal goes further than 9 in a straight line.
    ExpectNear(finder.GetResult(diagonal), {11, -6, 0});
    // Whatever the draws, e stays within 1..9.
    Platform::Core::Random random(5);
    for (int i = 0; i < 200; ++i) {
        const Vector3 d = finder.GetResult(random) - finder.origin;
        EXPECT_LE(std::fabs(d.x), 9.0f);
        EXPECT_LE(std::fabs(d.y), 9.0f);
    }
}

TEST_F(AnimalTest, TheEnemyFinderPrefersThePreviousThenTheTagThenChance)
{
    auto a = MakeTarget("A", {1, 0, 0}, kPlayerLayer)->GetComponent<Collider2D>();
    auto b = MakeTarget("B", {2, 0, 0}, kPlayerLayer)->GetComponent<Collider2D>();
    b->gameObject()->SetTag("Prey");
    auto hidden = MakeTarget("Hidden", {1, 1, 0}, 0)->GetComponent<Collider2D>();
    // One physics step takes in the bodies just created, so that the finders' queries can see
    // them.
    Platform::Physics2D::Physics2D::Simulate(1.0 / 60.0);
    const uint32_t mask = Platform::Physics2D::LayerMask::GetMask({"Player", "NPC"});
    Platform::Core::Random random(1);
    FindEnemy tagged(10.0f, mask, "Prey");
    // The tag decides, not the distance: b at 2 units wins over a at 1.
    EXPECT_EQ(tagged.GetResult({0, 0, 0}, nullptr, random), b);
    // The previous enemy a is still in range, so it is kept although only b has the tag.
    EXPECT_EQ(tagged.GetResult({0, 0, 0}, a, random), a);
    // The hidden one is just 1.41 units away, but its layer 0 is not in the mask. A previous enemy
    // that is no longer found is dropped, and the tag decides again.
    EXPECT_EQ(tagged.GetResult({0, 0, 0}, hidden, random), b);
    FindEnemy any(10.0f, mask, "");
    Platform::Core::ScriptedRandom second;
    // With a and b both in range the scripted draw 1 is used as an index from 0, which selects b.
    second.QueueInt(1);
    EXPECT_EQ(any.GetResult({0, 0, 0}, nullptr, second), b);
    FindEnemy small(0.5f, mask, "");
    // The nearest target in the mask is b, about 5.8 units from (5, 5), so nothing is found and
    // the answer is null.
    EXPECT_EQ(small.GetResult({5, 5, 0}, nullptr, random), nullptr);
}

TEST_F(AnimalTest, HitAreasAndAttackEventsHitWhatTheyDetectWithTheAttacker)
{
    auto attacker = GameObject::Create("Attacker");
    auto areaObject = GameObject::Create("Blade", attacker);
    // Inactive until its detector list is filled, because the area makes its working detectors
    // from these assets when it comes to life.
    areaObject->SetActive(false);
    areaObject->AddComponent<CollisionDetector>();
    auto area = areaObject->AddComponent<HitArea>();
    auto asset = std::make_shared<ScriptableAttackDetector>();
    area->detectors = {asset};
    areaObject->SetActive(true);
    attacker->SetActive(false);
    auto event = attacker->AddComponent<AttackEvent>();
    event->areas = {area};
    attacker->SetActive(true);
    // The tag is given after the detectors were made, so it has to reach those that already exist;
    // the check on targetTag below relies on that.
    area->SetEnemyTag("Enemy");
    ASSERT_EQ(area->madeDetectors().size(), 1u);
    EXPECT_EQ(static_cast<NormalAttackDetector*>(area->madeDetectors()[0].get())->targetTag(), "Enemy");

    auto victim = MakeTarget("Victim", {0, 0, 0});
    victim->gameObject()->SetTag("Enemy");
    auto friendly = MakeTarget("Friend", {0, 0, 0});
    // Closing the window first shows that it switches off both the area and its collision
    // detector. The begin event then has to bring them back.
    event->onEndHitDetect();
    EXPECT_FALSE(area->enabled());
    EXPECT_FALSE(area->collisionDetector()->enabled());
    event->onBeginHitDetect();
    EXPECT_TRUE(area->collisionDetector()->enabled());
    // The trigger is called directly, so the result does not depend on a physics step finding the
    // overlap.
    area->collisionDetector()->OnTriggerEnter2D(victim->GetComponent<Collider2D>());
    area->collisionDetector()->OnTriggerEnter2D(friendly->GetComponent<Collider2D>());
    ASSERT_EQ(victim->HitBy.size(), 1u);
    // The victim is told of the attacker, the parent object, and not of the blade that carries the
    // hit area.
    EXPECT_EQ(victim->HitBy[0], attacker);
    EXPECT_TRUE(friendly->HitBy.empty());
}

TEST_F(AnimalTest, AnArrowReturnsAtOnceOnAHitAndAfterItsTimeOtherwise)
{
    auto bow = GameObject::Create("Bow");
    bow->transform()->SetPosition({0, 0, 0});
    auto arrow = Await(Arrow::CreateAsync());
    ASSERT_NE(arrow, nullptr);
    // The vector points straight up, hence the 90 degrees below, and 0.5 is the time in seconds
    // after which the arrow goes back. At 0.4 seconds it must still be in use, at 0.6 it must be
    // back.
    arrow->Fire(bow->transform(), nullptr, {0, 5, 0}, 0.5f);
    EXPECT_NEAR(arrow->transform()->angle(), 90.0f, 1e-3f);
    RunSeconds(0.4);
    EXPECT_TRUE(Arrow::Pool().IsUsed(arrow));
    EXPECT_GT(arrow->transform()->position().y, 1.0f);
    RunSeconds(0.2);
    EXPECT_TRUE(Arrow::Pool().IsUnused(arrow));
    // The listeners go when the arrow returns. If they stayed, the next shot with the same arrow
    // would also call the former shooter.
    EXPECT_EQ(arrow->hitArea()->listenerCount(), 0u);

    // Fired at a target 2 units to the right: back in the pool before the shooter hears of it.
    auto target = MakeTarget("Straw", {2, 0, 0});
    auto again = Await(Arrow::CreateAsync());
    // The pool hands out the very arrow that was just returned, so the second shot also tests that
    // nothing is left over from the first.
    ASSERT_EQ(again, arrow);
    std::vector<bool> returnedWhenHit;
    again->Fire(bow->transform(), nullptr, {10, 0, 0}, 5.0f, [&](const std::shared_ptr<Collider2D>& c) {
        EXPECT_EQ(c, target->GetComponent<Collider2D>());
        // Notes at the moment of the call whether the arrow is already back. The single entry true
        // then proves both the order and that there was just one call.
        returnedWhenHit.push_back(Arrow::Pool().IsUnused(again));
    });
    RunSeconds(0.5);
    EXPECT_EQ(returnedWhenHit, (std::vector<bool>{true}));
    EXPECT_TRUE(Arrow::Pool().IsUnused(again));
    // Runs past the 5 seconds given to this shot. The time limit of an arrow that already returned
    // on a hit must not raise a second call.
    RunSeconds(5.0);
    EXPECT_EQ(returnedWhenHit.size(), 1u);
}

TEST_F(AnimalTest, ASwordSlashFollowsItsParentHitsInItsWindowAndReturnsToItsKindsPool)
{
    auto hero = GameObject::Create("Hero");
    hero->transform()->SetPosition({1, 1, 0});
    auto slash = Await(SwordSlashController::Take("Iron"));
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->swordType(), "Iron");
    // Placed far from the hero so that physics does not bring the two together; the only contacts
    // are those the test calls by hand.
    auto target = MakeTarget("Dummy", {30, 30, 0});
    std::vector<IHitResponder*> hits;
    SwordHitConfig config;
    config.hitDuration = 0.2f;
    config.onHit = [&](IHitResponder* responder, const std::shared_ptr<Collider2D>&) { hits.push_back(responder); };
    auto task = slash->Emit(hero->transform(), {0.5f, 0.25f, 0}, {-1, 1, 0}, config);
    // Facing left, following with the offset's x negated, turned -45 degrees from "left".
    EXPECT_LT(slash->transform()->localScale().x, 0.0f);
    // The hero is at (1, 1) and the offset is (0.5, 0.25). With x negated this is (1 - 0.5, 1 +
    // 0.25) = (0.5, 1.25).
    ExpectNear(slash->transform()->position(), {0.5f, 1.25f, 0});
    EXPECT_NEAR(slash->transform()->angle(), -45.0f, 1e-3f);
    EXPECT_TRUE(slash->collisionDetector()->enabled());
    slash->collisionDetector()->OnTriggerEnter2D(target->GetComponent<Collider2D>());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], target.get());
    hero->transform()->SetPosition({4, 1, 0});
    RunFrames(2);
    // The hero moved to x = 4, so the slash is at 4 - 0.5 = 3.5: the offset stays mirrored while
    // it follows.
    ExpectNear(slash->transform()->position(), {3.5f, 1.25f, 0});
    RunSeconds(0.25);
    EXPECT_FALSE(slash->collisionDetector()->enabled());
    // The detector is switched on by hand and the target leaves and enters again. The missing
    // second hit is then due to the closed window and not to a disabled detector or a contact that
    // is still remembered.
    slash->collisionDetector()->SetEnabled(true);
    slash->collisionDetector()->OnTriggerExit2D(target->GetComponent<Collider2D>());
    slash->collisionDetector()->OnTriggerEnter2D(target->GetComponent<Collider2D>());
    slash->collisionDetector()->SetEnabled(false);
    EXPECT_EQ(hits.size(), 1u); // the window is closed
    RunSeconds(0.4);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(SwordSlashController::Pool().IsUnused(slash, "Iron"));
    // A slash back in the pool lets go of the hero, so it does not go on following him.
    EXPECT_EQ(slash->following(), nullptr);
    EXPECT_EQ(SwordSlashController::SwingAngle({0, 0, 0}), 0.0f);
    // Down to the right is -45 degrees from the right. The emitted direction (-1, 1) also gave
    // -45, there measured from the left, because the mirrored scale turns the picture round.
    EXPECT_NEAR(SwordSlashController::SwingAngle({1, -1, 0}), -45.0f, 1e-3f);
}

} // namespace WorldTests
