// Interaction: the reach set (a pair detected twice stays one, destroyed colliders dropped at the
// next detection), the interaction commands with and without "activeDetectors", the menu handler's
// environment, and the key shortcuts bound through the key-code registry (Escape only logged, K
// nothing, J toggling the time scale).
#include "CharacterTestSupport.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/HeadlessKeyInput.h"
#include "HotfixGamePlay/Expression/InputCommandResolver.h"
#include "HotfixGamePlay/World/Detector/CollisionDetector.h"
#include "HotfixGamePlay/World/Detector/Detectors.h"
#include "HotfixGamePlay/World/Interact/InteractCommands.h"
#include "HotfixGamePlay/World/Interact/InteractMenuHandler.h"
#include "HotfixGamePlay/World/Interact/NPCInteractController.h"
#include "HotfixGamePlay/World/Interact/ShortcutResolvers.h"
#include "HotfixGamePlay/World/Loot/WorldCollectObject.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics2D/Collider2D.h"

namespace WorldTests {

namespace {

using Platform::Core::Object;
using Platform::Physics2D::BoxCollider2D;
using Platform::Physics2D::Collider2D;

// Counts its entries and is always interactive, so whether it is entered depends only on the reach
// and the command.
class Gate final : public Platform::Engine::Component, public IMapGate
{
public:
    int Entered = 0;
    void OnEnter() override { ++Entered; }
    bool Interactive() const override { return true; }
};

std::shared_ptr<Collider2D> Thing(const std::string& name, const std::string& tag = "Untagged")
{
    auto object = GameObject::Create(name);
    object->SetTag(tag);
    // All things share one spot, which does no harm because the tests hand contacts to the
    // collision detector themselves.
    object->transform()->SetPosition({50, 50, 0});
    return object->AddComponent<BoxCollider2D>();
}

class InteractionTest : public ActorTest
{
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        // The game's assembly as the loaded one: its commands and shortcuts are found by their marks.
        Platform::Core::TypeRegistry::Instance().Load(HotfixGamePlay::GetAssembly());
        // Starts from an empty command table, so that Initialize fills it from the assembly just
        // loaded and not from an earlier test's state.
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        HotfixGamePlay::Expression::ExpressionCommandResolver::Initialize();
    }
    void TearDown() override
    {
        HotfixGamePlay::Expression::ExpressionCommandResolver::Reset();
        ActorTest::TearDown();
    }
    // A character that can interact, with the given detector assets and a loot detector.
    std::shared_ptr<NPCInteractController> MakeInteractor(std::vector<std::shared_ptr<ScriptableDetectorBase>> assets)
    {
        auto object = GameObject::Create("Interactor");
        // Inactive until the fields are set. On an active object AddComponent would enable the
        // controller at once, before it has any assets to make detectors from.
        object->SetActive(false);
        object->AddComponent<CollisionDetector>();
        auto interact = object->AddComponent<NPCInteractController>();
        interact->detectors = std::move(assets);
        interact->lootDetector = std::make_shared<ScriptableLootItemDetector>();
        object->SetActive(true);
        return interact;
    }
    static Platform::Core::EnvPtr EnvWith(const std::shared_ptr<ActiveDetectors>& reach)
    {
        auto env = std::make_shared<Platform::Core::Env>();
        env->Set(kActiveDetectorsKey, Object(reach));
        return env;
    }
    static Platform::Tasks::Task<Object> Run(const std::string& name, Platform::Core::EnvPtr env)
    {
        HotfixGamePlay::Expression::ExpressionCommandResolver::Initialize();
        auto command = HotfixGamePlay::Expression::ExpressionCommandResolver::Find(name);
        EXPECT_NE(command, nullptr) << name;
        // Text and argument list are empty, so whatever the command works on must come from the
        // environment, which may be null.
        return command->Resolve("", std::make_shared<Platform::Core::ObjectList>(), std::move(env));
    }
};

} // namespace

TEST_F(InteractionTest, TheReachFollowsTheDetectorsAndAPairDetectedTwiceStaysOne)
{
    auto interact =
        MakeInteractor({std::make_shared<ScriptableNPCDetector>(), std::make_shared<ScriptableMapGateDetector>()});
    auto collision = interact->GetComponent<CollisionDetector>();
    // The assets' detectors in order, then the loot detector, all on the collision detector.
    ASSERT_EQ(interact->madeDetectors().size(), 3u);
    EXPECT_NE(dynamic_cast<NPCDetector*>(interact->madeDetectors()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<LootItemDetector*>(interact->madeDetectors()[2].get()), nullptr);
    EXPECT_EQ(collision->detectors(), interact->madeDetectors());

    // Unlike DetectorTest, this fixture doesn't name the NPC layer, so the test names it before
    // the first contact and clears it at its end.
    Platform::Physics2D::LayerMask::SetName(9, NPCDetector::kLayerName);
    auto npc = Thing("Guard");
    npc->gameObject()->SetLayer(9);
    // The NPC detector calls its callbacks twice per contact: still one member.
    collision->OnTriggerEnter2D(npc);
    // Membership goes by the pair of detector and collider, so the second callback of the same
    // contact adds nothing.
    ASSERT_EQ(interact->activeDetectors()->Count(), 1u);
    EXPECT_EQ(interact->activeDetectors()->Pairs()[0].first, interact->madeDetectors()[0]);
    auto gate = Thing("Gate", "Gate");
    gate->gameObject()->AddComponent<Gate>();
    collision->OnTriggerEnter2D(gate);
    EXPECT_EQ(interact->activeDetectors()->Count(), 2u);
    // The end callback also runs twice. The first call removes the pair and the second finds
    // nothing to remove, so the gate stays: 2 - 1 = 1.
    collision->OnTriggerExit2D(npc);
    EXPECT_EQ(interact->activeDetectors()->Count(), 1u);

    // A destroyed collider leaves at the next detection.
    collision->OnTriggerEnter2D(npc);
    GameObject::DestroyImmediate(gate->gameObject());
    // The gate is destroyed but still counted, so between detections a reader of the reach can
    // meet a dead collider.
    EXPECT_EQ(interact->activeDetectors()->Count(), 2u);
    // The guard is a member already and adds nothing, while the destroyed gate is dropped: 2 - 1 =
    // 1.
    collision->OnTriggerEnter2D(npc);
    EXPECT_EQ(interact->activeDetectors()->Count(), 1u);

    // Disabled, the detectors leave the collision detector.
    interact->SetEnabled(false);
    EXPECT_TRUE(collision->detectors().empty());
    Platform::Physics2D::LayerMask::SetName(9, "");
}

TEST_F(InteractionTest, LootInReachIsReadOnlyWhenItsStackHoldsSomething)
{
    // Without assets the loot detector is the only one made, so nothing else could bring the
    // object into reach.
    auto interact = MakeInteractor({});
    auto collision = interact->GetComponent<CollisionDetector>();
    auto empty = Thing("Pebble");
    empty->gameObject()->AddComponent<WorldCollectObject>();
    collision->OnTriggerEnter2D(empty);
    // The collect object was never given a stack, so it is neither read as loot nor taken into
    // reach.
    EXPECT_EQ(interact->lootSeen(), 0);
    EXPECT_EQ(interact->activeDetectors()->Count(), 0u);
}

TEST_F(InteractionTest, InteractToGateEntersTheFirstGateInReachOnly)
{
    auto reach = std::make_shared<ActiveDetectors>();
    auto wall = std::make_shared<WallDetector>();
    auto gateDetector = std::make_shared<MapGateDetector>();
    auto first = Thing("First", "Gate");
    auto firstGate = first->gameObject()->AddComponent<Gate>();
    auto second = Thing("Second", "Gate");
    auto secondGate = second->gameObject()->AddComponent<Gate>();
    // The collider does belong to a gate, but it was paired with a wall detector. The command goes
    // by the detector's type and must pass over this pair.
    reach->Add({wall, first});
    // No gate pair: nothing is entered, and the command still finishes with null.
    auto none = Run("InteractToGate", EnvWith(reach));
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_TRUE(none.Result().IsNull());
    EXPECT_EQ(firstGate->Entered, 0);

    reach->Add({gateDetector, first});
    // Added after the first gate, so it stays at 0: the order of adding decides which gate is
    // entered.
    reach->Add({gateDetector, second});
    auto entered = Run("InteractToGate", EnvWith(reach));
    ASSERT_TRUE(entered.IsCompleted());
    EXPECT_TRUE(entered.Result().IsNull());
    EXPECT_EQ(firstGate->Entered, 1);
    EXPECT_EQ(secondGate->Entered, 0);

    // Without the environment entry, or with no environment at all: an empty reach.
    for (auto env : {std::make_shared<Platform::Core::Env>(), Platform::Core::EnvPtr()}) {
        // The two environments lack the entry or are null. Either way the command must finish at
        // once without a fault, and the count checked after the loop stays at 1.
        auto task = Run("InteractToGate", env);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_TRUE(task.Result().IsNull());
    }
    EXPECT_EQ(firstGate->Entered, 1);
}

TEST_F(InteractionTest, InteractToNpcGathersCharactersOnlyWhenMoreThanOneIsInReach)
{
    auto talk = std::make_shared<TalkableNPCDetector>();
    auto shop = std::make_shared<ShopableNPCDetector>();
    // Id 0 keeps both out of the NPC registry; only their circle colliders matter here.
    auto a = MakeCharacter("A", 0);
    auto b = MakeCharacter("B", 0);
    auto colliderA = a->GetComponent<Collider2D>();
    auto colliderB = b->GetComponent<Collider2D>();
    auto reach = std::make_shared<ActiveDetectors>();
    reach->Add({talk, colliderA});
    reach->Add({shop, colliderA}); // the same character twice counts once
    // A has two pairs but is one character, and a single character gives an empty list, not a list
    // of one.
    EXPECT_TRUE(NPCInteractHandler::GatherCharacters(reach.get()).empty());
    reach->Add({std::make_shared<WallDetector>(), colliderB}); // not a talk or shop pair
    EXPECT_TRUE(NPCInteractHandler::GatherCharacters(reach.get()).empty());
    reach->Add({shop, colliderB});
    // Wall pairs don't count, so B enters only with its shop pair. That makes two characters,
    // listed in the order they were first met.
    EXPECT_EQ(NPCInteractHandler::GatherCharacters(reach.get()), (std::vector<std::shared_ptr<NPCController>>{a, b}));

    // Covers a reach with two characters, an environment without the entry, and no environment at
    // all; the outcome is the same completed null result.
    for (auto env : {EnvWith(reach), std::make_shared<Platform::Core::Env>(), Platform::Core::EnvPtr()}) {
        auto task = Run("InteractToNPC", env);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_TRUE(task.Result().IsNull());
    }
    auto stop = Run("StopInteractToNPC", nullptr);
    ASSERT_TRUE(stop.IsCompleted());
    EXPECT_TRUE(stop.Result().IsNull());
}

TEST_F(InteractionTest, TheMenuHandlerRunsItsExpressionWithTheReachAndTheCharacter)
{
    auto character = MakeCharacter("Hero", 0);
    auto object = character->gameObject();
    // MakeCharacter returns an active object, so it is switched off while the controller is added,
    // for the same reason as in MakeInteractor.
    object->SetActive(false);
    auto interact = object->AddComponent<NPCInteractController>();
    object->SetActive(true);
    auto gate = Thing("Gate", "Gate");
    auto gateComponent = gate->gameObject()->AddComponent<Gate>();
    HotfixGamePlay::Expression::ExpressionCommandResolver::Initialize();
    auto detector = std::make_shared<MapGateDetector>();
    // The object has no collision detector, so the reach is filled by hand.
    interact->activeDetectors()->Add({detector, gate});
    InteractMenuHandler handler(interact, "InteractToGate@");
    handler.Resolve(101);
    RunFrames(2);
    // Only a lower bound: the check asks that the gate was reached, not how many times.
    EXPECT_GE(gateComponent->Entered, 1);
    // The environment shares the controller's own reach and holds no copy, so the expression works
    // on the live set.
    EXPECT_EQ(handler.env()->Find(kActiveDetectorsKey)->As<ActiveDetectors>(), interact->activeDetectors());
    EXPECT_EQ(handler.env()->Find("self")->As<NPCController>(), character);
}

TEST_F(InteractionTest, TheShortcutsAreBoundByKeyCodeAndJTogglesTheTimeScale)
{
    using HotfixGamePlay::Expression::InputCommandResolver;
    InputCommandResolver::Reset();
    auto keys = std::make_shared<HotfixGamePlay::Expression::HeadlessKeyInput>();
    // The key source is in place before the component that reads it is added.
    InputCommandResolver::SetKeyInput(keys);
    GameObject::Create("Shortcuts")->AddComponent<InputCommandResolver>();
    // Searches the registry for a code. The lambda's return type is deduced from both returns, so
    // the empty pointer must be written with the full interface type.
    auto bound = [](int code) {
        for (const auto& [key, resolver] : InputCommandResolver::Resolvers()) {
            if (key == code) {
                return resolver;
            }
        }
        return std::shared_ptr<HotfixGamePlay::Expression::IInputCommandResolver>();
    };
    ASSERT_NE(std::dynamic_pointer_cast<MainMenuResolver>(bound(27)), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<OpenKnapsackResolver>(bound(107)), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<QuestMenuResolver>(bound(106)), nullptr);

    // Escape only logs; K does nothing; neither touches the clock.
    std::vector<std::string> logged;
    // While this sink is in place every log message lands in the local vector, which it captures
    // by reference. The previous sink must therefore be back before the test ends.
    auto previous =
        Platform::Core::Log::SetSink([&](const Platform::Core::LogEntry& e) { logged.push_back(e.Message); });
    // Press only sets the key; the resolver component picks it up in the frames that follow.
    keys->Press(27);
    RunFrames(2);
    keys->Press(107);
    RunFrames(2);
    Platform::Core::Log::SetSink(previous);
    // One message for both presses, so K logged nothing, nor did anything else during those four
    // frames.
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(Platform::Engine::Time::timeScale(), 1.0f);

    // The scale goes from 1 to 0 and back to 1. Frames still advance while it is 0; otherwise the
    // second press would never be read.
    keys->Press(106);
    RunFrames(2);
    EXPECT_EQ(Platform::Engine::Time::timeScale(), 0.0f);
    keys->Press(106);
    RunFrames(2);
    EXPECT_EQ(Platform::Engine::Time::timeScale(), 1.0f);
    // Bindings and key source are static, so they are cleared to keep this test's keys out of
    // later ones.
    InputCommandResolver::Reset();
}

} // namespace WorldTests
