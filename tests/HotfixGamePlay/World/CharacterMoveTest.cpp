// World characters: timed moves (short, early-stopped, too slow, cancelled by a later move, speed
// along the vector (s, s, s)), the NPC operations on the look-up by id, the player's steering, the
// facing, and the objects disposed with a character.
#include "CharacterTestSupport.h"
#include "HotfixGamePlay/World/Character/NPCHitController.h"
#include "HotfixGamePlay/World/Character/UnAttachedObjectController.h"
#include "HotfixGamePlay/World/Character/WorldSceneActions.h"
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "Platform/Engine/Input/Input.h"

#include <cmath>

namespace WorldTests {

namespace {

using Platform::Tasks::Task;

class CharacterMoveTest : public ActorTest
{
};

// A move task on a body of its own, with a clock the test sets.
struct ManualMove
{
    // Members are initialised in the order they are declared, so Object has to stay first: the
    // three components below are added to it.
    std::shared_ptr<GameObject> Object = GameObject::Create("Mover");
    std::shared_ptr<Platform::Physics2D::Rigidbody2D> Body = Object->AddComponent<Platform::Physics2D::Rigidbody2D>();
    std::shared_ptr<CharacterAnimator> Animator = Object->AddComponent<CharacterAnimator>();
    std::shared_ptr<AnimationController> Animation = Object->AddComponent<AnimationController>();
    NPCMoveTask Move;
    // The clock is in milliseconds and starts above 0, so a move that took the clock's value for
    // the elapsed time would show up.
    int64_t Now = 1000;
    ManualMove()
    {
        Move.rigidbody = Body;
        Move.animator = std::shared_ptr<IMoveAnimator>(Animation);
        // The clock captures this, so a ManualMove must not be copied or moved. The test builds a
        // new one in place for each case.
        Move.now = [this] { return Now; };
    }
};

} // namespace

TEST_F(CharacterMoveTest, AMoveRunsForDistanceOverSpeedOrStopsAtTheExpectedTime)
{
    struct Case
    {
        const char* Name;
        Vector3 Target;
        Vector3 Speed;
        // Also in milliseconds. In these cases -1 stands for no expected time, and otherwise the
        // shorter of this and the trip's own time ends the move.
        int64_t Expect;
        int64_t MoveTime; // milliseconds; -1: finished at once
    };
    // The time is distance over the length of the whole speed vector. For (3, 4, 0) at (1, 1, 1)
    // that is 5 / 1.732, or 2886 whole milliseconds. The last case has a length of about 0.0007,
    // under the 0.001 limit, although neither the distance nor the expected time is at fault.
    const Case cases[] = {
        {"two units at 1 per second", {2, 0, 0}, {1, 0, 0}, -1, 2000},
        {"speed (1, 1, 1) is sqrt 3 per second",
         {3, 4, 0},
         {1, 1, 1},
         -1,
         static_cast<int64_t>(5.0f / std::sqrt(3.0f) * 1000.0f)},
        {"an expected time shorter than the trip", {2, 0, 0}, {1, 0, 0}, 500, 500},
        {"an expected time longer than the trip is ignored", {2, 0, 0}, {1, 0, 0}, 9000, 2000},
        {"closer than 0.001", {0.0005f, 0, 0}, {1, 0, 0}, -1, -1},
        {"a speed of length 0.001 or less", {2, 0, 0}, {0.0005f, 0.0005f, 0}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ManualMove m;
        auto task = m.Move.DoMove(c.Target, c.Speed, c.Expect);
        if (c.MoveTime < 0) {
            // Finished as completed, with nothing touched.
            ASSERT_TRUE(task.IsCompleted());
            EXPECT_TRUE(task.Result());
            EXPECT_TRUE(m.Move.isComplete);
            EXPECT_FALSE(m.Move.IsRunning());
            EXPECT_EQ(m.Animator->GetFloat("Speed"), 0.0f);
            // An update after such a move must do nothing; if the task still counted as running,
            // the body would get a velocity here.
            m.Move.Update();
            EXPECT_EQ(m.Body->velocity(), (Vector2{0, 0}));
            continue;
        }
        EXPECT_EQ(m.Move.moveTime, c.MoveTime);
        EXPECT_TRUE(m.Move.IsRunning());
        // The animator gets the length of the speed vector with z included, so (1, 1, 1) shows as
        // 1.732.
        EXPECT_NEAR(m.Animator->GetFloat("Speed"),
                    std::sqrt(c.Speed.x * c.Speed.x + c.Speed.y * c.Speed.y + c.Speed.z * c.Speed.z), 1e-5f);
        // One millisecond before the end the move is still running, and the one added below ends
        // it. The two steps pin the end to the exact millisecond.
        m.Now += c.MoveTime - 1;
        m.Move.Update();
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_GT(std::hypot(m.Body->velocity().x, m.Body->velocity().y), 0.0f);
        m.Now += 1;
        m.Move.Update();
        ASSERT_TRUE(task.IsCompleted());
        // True here means that the move ran to its end. NPCMove in the next test uses the opposite
        // sense, where true stands for a cancelled move.
        EXPECT_TRUE(task.Result());
        EXPECT_EQ(m.Body->velocity(), (Vector2{0, 0}));
        EXPECT_EQ(m.Animator->GetFloat("Speed"), 0.0f);
    }
}

TEST_F(CharacterMoveTest, NpcMoveAnswersTrueForACancelledMoveFalseForAnEndedOneAndNoneForAnUnknownId)
{
    auto character = MakeCharacter("Hero", 42);
    auto first = WorldSceneActions::NPCMove(42, 3.0f, 0.0f, 1.0f);
    RunFrames(5);
    EXPECT_FALSE(first.IsCompleted());
    // A second move for the same id cancels the first inside this call. No frame runs before the
    // first task is checked, so its waiter is released at once.
    auto second = WorldSceneActions::NPCMove(42, 0.0f, 1.0f, 1.0f);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), std::optional<bool>(true));
    RunUntilDone(second, 120);
    // Nothing cancelled the second move, so it ends with false. An empty optional is kept for the
    // id that no character has.
    EXPECT_EQ(second.Result(), std::optional<bool>(false));

    auto unknown = WorldSceneActions::NPCMove(7, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(unknown.IsCompleted());
    EXPECT_EQ(unknown.Result(), std::nullopt);
    // A move that cannot move ends at once as ended.
    auto still = WorldSceneActions::NPCMove(42, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(still.IsCompleted());
    EXPECT_EQ(still.Result(), std::optional<bool>(false));
}

TEST_F(CharacterMoveTest, TheCharacterTravelsAtSqrtThreeTimesTheSpeedAndStopsAtTheTarget)
{
    auto character = MakeCharacter("Walker", 5, {0, 0, 0});
    // 1.5 units at sqrt(3) * 0.5 units per second: about 1.73 seconds, 104 frames.
    auto move = WorldSceneActions::NPCMove(5, 1.5f, 0.0f, 0.5f);
    RunFrames(60);
    const float travelled = character->transform()->position().x;
    // After 60 frames, one second, the character should have gone 1.732 * 0.5 = 0.866 units. The
    // tolerance of 0.05 is a little more than three frames of travel.
    EXPECT_NEAR(travelled, std::sqrt(3.0f) * 0.5f, 0.05f);
    RunUntilDone(move, 120);
    RunFrames(2);
    EXPECT_NEAR(character->transform()->position().x, 1.5f, 0.05f);
    EXPECT_NEAR(character->transform()->position().y, 0.0f, 1e-3f);
    // Moving right faced the character right (its default).
    EXPECT_GT(character->transform()->localScale().x, 0.0f);
}

TEST_F(CharacterMoveTest, TheNpcOperationsFindCharactersByIdAndAnswerFalseWithoutOne)
{
    auto hero = MakeCharacter("Hero", 1, {2, 3, 0});
    // ShowNPCNearPlayer places the character beside the player, so one character has to carry the
    // player flag before it is called.
    hero->SetAsPlayer(true);
    auto npc = MakeCharacter("Guard", 2, {10, 10, 0});
    EXPECT_EQ(NPCController::GetCharacterController(2), npc);

    EXPECT_TRUE(WorldSceneActions::HideNPC(2));
    EXPECT_FALSE(npc->gameObject()->activeSelf());
    // Hidden characters are still found.
    auto shown = WorldSceneActions::ShowNPCNearPlayer(2);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), npc);
    EXPECT_TRUE(npc->gameObject()->activeSelf());
    // The player stands at (2, 3), so the character reappears one unit to the right of it and not
    // at its old place (10, 10).
    ExpectNear(npc->transform()->position(), {3, 3, 0});

    EXPECT_TRUE(WorldSceneActions::UnloadNPC(2));
    // The look-up is checked after a frame, once the unloaded character is really gone. From then
    // on the operations answer false or null for the id.
    RunFrames(1);
    EXPECT_EQ(NPCController::GetCharacterController(2), nullptr);
    EXPECT_FALSE(WorldSceneActions::HideNPC(2));
    EXPECT_FALSE(WorldSceneActions::UnloadNPC(2));
    auto none = WorldSceneActions::ShowNPCNearPlayer(2);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result(), nullptr);

    // A new id moves the entry.
    hero->SetCharacterID(9);
    // The old id must stop answering; if its entry stayed, the same character would be found under
    // both 1 and 9.
    EXPECT_EQ(NPCController::GetCharacterController(1), nullptr);
    EXPECT_EQ(NPCController::GetCharacterController(9), hero);
}

TEST_F(CharacterMoveTest, ACharacterAddsItsPartsAndThePlayerFlagSwitchesSteeringAndDetector)
{
    auto character = MakeCharacter("Hero", 3);
    ASSERT_NE(character->Movement(), nullptr);
    ASSERT_NE(character->Detector(), nullptr);
    EXPECT_NE(character->GetComponent<NPCHitController>(), nullptr);
    EXPECT_NE(character->Property(), nullptr);
    EXPECT_FALSE(character->Detector()->enabled());
    character->SetAsPlayer(true);
    EXPECT_TRUE(character->Detector()->enabled());
    EXPECT_TRUE(character->Movement()->isPlayer());

    // The "d" key steers right at 4 units per second, set at each physics step.
    Platform::Engine::InputEvent down;
    down.Type = Platform::Engine::InputEventType::KeyDown;
    down.Key = 'd';
    Platform::Engine::Input::QueueEvent(down);
    // At 4 units per second 30 frames cover 2 units, and one more leaves room for the key to take
    // effect. The tolerance of 0.1 is about one and a half frames of travel.
    RunFrames(31);
    ExpectNear(character->Movement()->speed(), {4, 0, 0});
    EXPECT_NEAR(character->transform()->position().x, 2.0f, 0.1f);
    Platform::Engine::InputEvent up = down;
    up.Type = Platform::Engine::InputEventType::KeyUp;
    Platform::Engine::Input::QueueEvent(up);
    RunFrames(3);
    ExpectNear(character->Movement()->speed(), {0, 0, 0});
    // Letting go of the key must also clear the body's velocity, or the character would slide on
    // with no speed set.
    EXPECT_EQ(character->Movement()->rgBody()->velocity(), (Vector2{0, 0}));

    character->disableMove();
    EXPECT_FALSE(character->Movement()->enabled());
    character->enableMove();
    EXPECT_TRUE(character->Movement()->enabled());
    // Death stops the steering at once, but the object is given 62 frames, just over a second, to
    // disappear.
    character->onDeath();
    EXPECT_FALSE(character->Movement()->enabled());
    RunFrames(62);
    EXPECT_FALSE(IsAlive(character));
}

TEST_F(CharacterMoveTest, TurningFlipsAgainstTheDefaultFacingAndAnAimOverridesTheMove)
{
    // A character drawn facing left by default (negative x scale).
    auto object = GameObject::Create("Lefty");
    object->transform()->SetLocalScale({-2.0f, 1.0f, 1.0f});
    object->AddComponent<CharacterAnimator>();
    auto animation = object->AddComponent<AnimationController>();
    // The default sign is read from the scale the object has when the component starts, so the
    // scale is set first and a frame has to pass.
    RunFrames(1);
    EXPECT_EQ(animation->defaultSign(), -1.0f);
    EXPECT_EQ(animation->animator()->currentState(), "Idle");
    // A move without an x part says nothing about left or right, so the facing stays as it was.
    animation->Turn(0.0f);
    EXPECT_EQ(object->transform()->localScale().x, -2.0f);
    // The sign of the scale is the sign of x times the default sign: -1 times -1 gives +2, and the
    // speed with x = 3 below gives -2 again. The size 2 is kept through the turns.
    animation->Turn(-1.0f);
    EXPECT_EQ(object->transform()->localScale().x, 2.0f);
    animation->SetSpeed({3.0f, 4.0f, 0.0f});
    EXPECT_EQ(object->transform()->localScale().x, -2.0f);
    EXPECT_FLOAT_EQ(animation->animator()->GetFloat("Speed"), 5.0f);
    // While attacking the speed parameter stays.
    animation->SetAttacking(true);
    animation->SetSpeed({});
    EXPECT_FLOAT_EQ(animation->animator()->GetFloat("Speed"), 5.0f);

    auto target = GameObject::Create("Target");
    target->transform()->SetPosition({-5, 0, 0});
    animation->SetAim(target->transform());
    // The move goes right while the aim is on the left. The scale of +2 after the next frame shows
    // that the aim decides.
    animation->SetSpeed({1.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(object->transform()->localScale().x, 2.0f); // facing the aim, on the left
    // Disabling the component drops the aim, so it does not turn towards an old target when
    // enabled again.
    animation->SetEnabled(false);
    EXPECT_EQ(animation->aim(), nullptr);
}

TEST_F(CharacterMoveTest, PlaceListenersHearThePlaceId)
{
    auto character = MakeCharacter("Hero", 0);
    auto movement = character->Movement();
    std::vector<int64_t> heard;
    auto enter = movement->AddEnterPlaceListener([&](int64_t id) { heard.push_back(id); });
    // Leaving is noted as the negative id, so a single list shows which event came and in what
    // order.
    movement->AddLeavePlaceListener([&](int64_t id) { heard.push_back(-id); });
    movement->OnEnter(1, 101);
    movement->OnLeave(1, 101);
    EXPECT_TRUE(movement->OffEnterPlaceListener(enter));
    // The enter listener was removed with its handle just before, so 102 must not appear in the
    // list.
    movement->OnEnter(1, 102);
    EXPECT_EQ(heard, (std::vector<int64_t>{101, -101}));
}

namespace {
struct Counted final : IDisposable
{
    int* Count;
    bool Throw = false;
    explicit Counted(int* count) : Count(count) {}
    void Dispose() override
    {
        // Counted before the throw, so a disposal that fails is still seen to have been tried.
        ++*Count;
        if (Throw) {
            throw std::runtime_error("dispose failed");
        }
    }
};
} // namespace

TEST_F(CharacterMoveTest, UnattachedObjectsGoWithDisableOrDestroy)
{
    auto object = GameObject::Create("Owner");
    auto owner = object->AddComponent<UnAttachedObjectController>();
    int onDisable = 0;
    int onDestroy = 0;
    auto a = std::make_shared<Counted>(&onDisable);
    owner->AttachObject(a, true);
    // Attached twice but disposed once, as the count of 1 below shows: the owner holds an object
    // only once.
    owner->AttachObject(a, true);
    auto b = std::make_shared<Counted>(&onDestroy);
    auto c = std::make_shared<Counted>(&onDestroy);
    owner->AttachObject(b, false);
    owner->AttachObject(c, false);
    // Taking c out means only b is disposed on destruction, so onDestroy ends at 1 and not 2.
    owner->RemoveIf([&](const std::shared_ptr<IDisposable>& o) { return o == c; });
    owner->RemoveIf([&](const std::shared_ptr<IDisposable>& o) { return o == a; }); // the destroy set only
    owner->SetEnabled(false);
    EXPECT_EQ(onDisable, 1);
    EXPECT_EQ(owner->clearOnDisableCount(), 0u);
    // The first disable emptied its set, so enabling again has nothing left to dispose and the
    // count stays at 1.
    owner->SetEnabled(true);
    EXPECT_EQ(onDisable, 1);
    GameObject::DestroyImmediate(object);
    EXPECT_EQ(onDestroy, 1);

    // A failing disposal stops the walk and keeps the set.
    auto other = GameObject::Create("Other")->AddComponent<UnAttachedObjectController>();
    int count = 0;
    auto failing = std::make_shared<Counted>(&count);
    failing->Throw = true;
    other->AttachObject(failing, true);
    other->AttachObject(std::make_shared<Counted>(&count), true);
    other->SetEnabled(false); // the engine logs the failure
    // Two objects were attached but only the failing one was tried. The exception ends the walk
    // before the second is reached, and both stay in the set.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(other->clearOnDisableCount(), 2u);
}

} // namespace WorldTests
