// Component lifecycle: callback order, enable/disable and activation transitions, Start timing,
// failures in callbacks, and the component look-ups.
#include "EngineFixture.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Transform.h"

#include <gmock/gmock.h>

using namespace Platform::Engine;
using namespace EngineTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using ComponentTest = EngineTest;

// Runs real frames over small object trees and compares the callbacks, which recorders write to
// the shared journal, with the exact order expected. Awake and OnEnable fire at once when a
// component becomes active, whereas Start, Update and LateUpdate wait for a frame step. Requested
// destruction takes effect at the end of a frame. Helper components change other components or
// throw in the middle of an update, to show that a running frame copes with it. The later tests
// cover look-ups and which components enter the update list.
TEST_F(ComponentTest, FullLifecycleRunsInOrder)
{
    auto go = GameObject::Create("A");
    go->AddComponent<Recorder>("r");
    EXPECT_THAT(g_Journal, ElementsAre("r.Awake", "r.OnEnable"));

    // Two frames separate the callback that runs once from those that repeat: Start appears in the
    // first frame, Update and LateUpdate in both.
    Engine::StepFrame();
    Engine::StepFrame();
    GameObject::Destroy(go);
    EXPECT_TRUE(IsAlive(go)) << "Destroy waits for the end of the frame";
    // The object still receives Update and LateUpdate in this frame before OnDisable and OnDestroy
    // end it.
    Engine::StepFrame();

    EXPECT_THAT(g_Journal, ElementsAre("r.Awake", "r.OnEnable",               //
                                       "r.Start", "r.Update", "r.LateUpdate", // frame 1
                                       "r.Update", "r.LateUpdate",            // frame 2
                                       "r.Update", "r.LateUpdate",            // frame 3
                                       "r.OnDisable", "r.OnDestroy"));        // its end
    EXPECT_FALSE(IsAlive(go));
}

TEST_F(ComponentTest, AwakeWaitsForTheObjectToBecomeActive)
{
    auto parent = GameObject::Create("P");
    parent->SetActive(false);
    auto child = GameObject::Create("C", parent);
    // The child's own flag is on, but its inactive parent makes it inactive in the hierarchy, so
    // adding the component fires nothing yet.
    auto rec = child->AddComponent<Recorder>("c");
    EXPECT_THAT(g_Journal, IsEmpty());
    Engine::StepFrame();
    EXPECT_EQ(rec->Updates, 0);

    parent->SetActive(true);
    // Activating the parent reaches the child immediately: Awake and OnEnable are in the journal
    // before a frame is stepped.
    EXPECT_THAT(g_Journal, ElementsAre("c.Awake", "c.OnEnable"));
    Engine::StepFrame();
    EXPECT_THAT(JournalOf("c.").back(), "c.LateUpdate");
    EXPECT_EQ(rec->Updates, 1);
}

TEST_F(ComponentTest, DisabledComponentAwakesButDoesNotEnableOrStart)
{
    auto go = GameObject::Create("A");
    // The object is switched off first so that the component can be disabled before its Awake; on
    // an active object OnEnable would already have run.
    go->SetActive(false);
    auto rec = go->AddComponent<Recorder>("r");
    rec->SetEnabled(false);
    go->SetActive(true);
    Engine::StepFrame();
    // Awake depends on the object being active, while OnEnable and Start also need the component
    // to be enabled.
    EXPECT_THAT(g_Journal, ElementsAre("r.Awake"));

    // Awake is not repeated here; enabling picks up the sequence at OnEnable, and Start follows in
    // the next frame.
    rec->SetEnabled(true);
    Engine::StepFrame();
    EXPECT_THAT(g_Journal, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(ComponentTest, OnDestroyOnlyWhenAwakeRan)
{
    auto go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("r");
    GameObject::Destroy(go);
    Engine::StepFrame();
    // OnDestroy is the counterpart of Awake. The object never became active, so it goes without
    // any callback.
    EXPECT_THAT(g_Journal, IsEmpty());
    EXPECT_FALSE(IsAlive(go));
}

TEST_F(ComponentTest, EnableAndActivationTransitions)
{
    // Each step: the action, then the callbacks it must fire (and nothing else).
    auto parent = GameObject::Create("P");
    auto go = GameObject::Create("A", parent);
    auto rec = go->AddComponent<Recorder>("r");
    g_Journal.clear();

    // One row of the table. ActiveAndEnabled is the state expected after the action and is checked
    // even where no callback is due.
    struct Step
    {
        const char* What;
        std::function<void()> Act;
        std::vector<std::string> Expected;
        bool ActiveAndEnabled;
    };
    // The rows build on each other's state, so their order matters. A callback is expected when
    // the combined state of component, object and ancestors changes, not whenever a single flag
    // does: enabling the component while its object is inactive fires nothing, and activating the
    // object afterwards fires OnEnable.
    const std::vector<Step> steps = {
        {"disable", [&] { rec->SetEnabled(false); }, {"r.OnDisable"}, false},
        {"disable again", [&] { rec->SetEnabled(false); }, {}, false},
        {"deactivate while disabled", [&] { go->SetActive(false); }, {}, false},
        {"enable while inactive", [&] { rec->SetEnabled(true); }, {}, false},
        {"activate", [&] { go->SetActive(true); }, {"r.OnEnable"}, true},
        {"deactivate the parent", [&] { parent->SetActive(false); }, {"r.OnDisable"}, false},
        {"deactivate self under an inactive parent", [&] { go->SetActive(false); }, {}, false},
        {"activate the parent (self still off)", [&] { parent->SetActive(true); }, {}, false},
        {"activate self", [&] { go->SetActive(true); }, {"r.OnEnable"}, true},
        {"move under an inactive parent",
         [&] {
             // The new parent is already inactive when the object moves under it, so the move
             // itself has to fire OnDisable.
             auto off = GameObject::Create("Off");
             off->SetActive(false);
             go->SetParent(off);
         },
         {"r.OnDisable"},
         false},
        {"move back to a root", [&] { go->SetParent(nullptr); }, {"r.OnEnable"}, true},
    };
    for (const auto& step : steps) {
        // Clearing before each action leaves just that action's callbacks to compare; an empty
        // expected list then means that nothing fired.
        g_Journal.clear();
        step.Act();
        EXPECT_EQ(g_Journal, step.Expected) << step.What;
        EXPECT_EQ(rec->isActiveAndEnabled(), step.ActiveAndEnabled) << step.What;
    }
    // No frame was stepped, so none of the transitions may have called Update by itself.
    EXPECT_EQ(rec->Updates, 0);
}

TEST_F(ComponentTest, StartRunsOnceBeforeTheFirstUpdateEvenAfterReEnable)
{
    auto go = GameObject::Create("A");
    auto rec = go->AddComponent<Recorder>("r");
    Engine::StepFrame();
    // Switching off and on between two frames fires OnDisable and OnEnable again but must not
    // rearm Start.
    rec->SetEnabled(false);
    rec->SetEnabled(true);
    Engine::StepFrame();
    const auto entries = JournalOf("r.Start");
    EXPECT_EQ(entries.size(), 1u);
    // One update for each of the two frames; the switch in between costs none.
    EXPECT_EQ(rec->Updates, 2);
}

// Adds a recorder to its own object on its first Update, and enables a disabled one.
class Spawner : public Component
{
public:
    // The test must set this before the first frame, because Update uses it without a null check.
    std::shared_ptr<Recorder> Disabled;
    std::shared_ptr<Recorder> Added;
    void Update() override
    {
        Note("spawner.Update");
        // Added doubles as the marker that the work is done; without this test each frame would
        // add another recorder.
        if (!Added) {
            Added = AddComponent<Recorder>("added");
            Disabled->SetEnabled(true);
        }
    }
};

TEST_F(ComponentTest, ComponentsAddedOrEnabledDuringUpdateStartNextFrame)
{
    auto go = GameObject::Create("A");
    auto spawner = go->AddComponent<Spawner>();
    // Placed after the spawner, so a same-frame update would be visible.
    auto other = GameObject::Create("B");
    spawner->Disabled = other->AddComponent<Recorder>("disabled");
    spawner->Disabled->SetEnabled(false);
    g_Journal.clear();

    Engine::StepFrame();
    // Awake and OnEnable run inside the spawner's Update, but neither recorder gets Start, Update
    // or LateUpdate in the frame that is already running.
    EXPECT_THAT(g_Journal, ElementsAre("spawner.Update", "added.Awake", "added.OnEnable", "disabled.OnEnable"));
    EXPECT_EQ(spawner->Added->Updates, 0);
    EXPECT_EQ(spawner->Disabled->Updates, 0);

    g_Journal.clear();
    Engine::StepFrame();
    // Both pending Starts run before the frame's first Update. Updates then follow the objects:
    // the spawner and the recorder added to its object come before the one on the second object.
    EXPECT_THAT(g_Journal, ElementsAre("added.Start", "disabled.Start", "spawner.Update", "added.Update",
                                       "disabled.Update", "added.LateUpdate", "disabled.LateUpdate"));
}

// Disables another component, or destroys another object at once, from its Update.
class Saboteur : public Component
{
public:
    // Both targets are set by the test before the first frame; they belong to objects created
    // after this one, so their updates are still to come when it acts.
    std::shared_ptr<Recorder> ToDisable;
    std::shared_ptr<GameObject> ToDestroy;
    void Update() override
    {
        ToDisable->SetEnabled(false);
        GameObject::DestroyImmediate(ToDestroy);
    }
};

// Disabled during Update: no further calls that frame. Destroyed at once during Update: the
// destruction waits for the end of the frame (a listener never frees what is being dispatched).
TEST_F(ComponentTest, ComponentsDisabledDuringUpdateGetNoFurtherCallsAndImmediateDestroysWaitForTheFrameEnd)
{
    // Creation order matters: the saboteur must update before its two targets, or their Update
    // would already have run.
    auto first = GameObject::Create("First");
    auto saboteur = first->AddComponent<Saboteur>();
    auto second = GameObject::Create("Second");
    saboteur->ToDisable = second->AddComponent<Recorder>("disabled");
    auto third = GameObject::Create("Third");
    third->AddComponent<Recorder>("destroyed");
    saboteur->ToDestroy = third;
    Engine::StepFrame(); // Start of both recorders ran before the saboteur's Update
    // Start has run, but the disable comes before this recorder's turn, so there is neither Update
    // nor LateUpdate.
    EXPECT_THAT(JournalOf("disabled."),
                ElementsAre("disabled.Awake", "disabled.OnEnable", "disabled.Start", "disabled.OnDisable"));
    // Even the immediate form lets the object finish the frame, with Update and LateUpdate ahead
    // of OnDisable and OnDestroy.
    EXPECT_THAT(JournalOf("destroyed."),
                ElementsAre("destroyed.Awake", "destroyed.OnEnable", "destroyed.Start", "destroyed.Update",
                            "destroyed.LateUpdate", "destroyed.OnDisable", "destroyed.OnDestroy"));
    EXPECT_FALSE(IsAlive(third));
    // The saboteur acts again here, on a recorder that is already disabled and an object that is
    // already destroyed.
    Engine::StepFrame();
}

class Thrower : public Component
{
public:
    void Update() override { throw std::runtime_error("update broke"); }
};

TEST_F(ComponentTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn)
{
    Platform::Core::LogCapture capture;
    auto go = GameObject::Create("Broken");
    go->AddComponent<Thrower>();
    // Created after the throwing object, so its update counts only if the frame goes on past the
    // exception.
    auto rec = GameObject::Create("Fine")->AddComponent<Recorder>("fine");
    Engine::StepFrame();
    EXPECT_EQ(rec->Updates, 1);
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "update broke"));
    // The logged error names the callback and the object as well as the exception text.
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "Update of Broken"));
    // The prefix "fine.L" picks out LateUpdate, showing that the later phase of the frame ran too.
    EXPECT_THAT(JournalOf("fine.L"), ElementsAre("fine.LateUpdate"));
}

// Common base of two components, used to show that look-ups match derived types as well as exact
// ones.
class Base : public Component
{
};
class DerivedA : public Base
{
};
class DerivedB : public Base
{
};

TEST_F(ComponentTest, ComponentLookUps)
{
    auto root = GameObject::Create("Root");
    auto a = root->AddComponent<DerivedA>();
    auto b = root->AddComponent<DerivedB>();
    // Both components match the base; the single look-up returns the one added first.
    EXPECT_EQ(root->GetComponent<Base>(), a);
    EXPECT_EQ(root->GetComponent<DerivedB>(), b);
    EXPECT_EQ(root->GetComponents<Base>().size(), 2u);
    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
    EXPECT_EQ(a->GetComponent<DerivedB>(), b) << "forward from a component";

    auto child = GameObject::Create("Child", root);
    auto inactive = GameObject::Create("Off", root);
    inactive->SetActive(false);
    auto hidden = inactive->AddComponent<Recorder>("hidden");
    // The search skips inactive objects by default, so the recorder under "Off" is found only when
    // the argument is true.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), hidden);
    auto visible = child->AddComponent<Recorder>("visible");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), visible);
    // Counts both the hidden and the visible recorder, since inactive objects are included.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The child has no DerivedA of its own yet, so this result comes from its parent.
    EXPECT_EQ(child->GetComponentInParent<DerivedA>(), a);

    auto got = child->GetOrAddComponent<Recorder>();
    EXPECT_EQ(got, visible);
    // Looks at the component's own object only: the DerivedA on the parent does not count, so a
    // new one is added to the child.
    auto added = visible->GetOrAddComponent<DerivedA>();
    EXPECT_NE(added, nullptr);
    EXPECT_EQ(child->GetOrAddComponent<DerivedA>(), added);
    EXPECT_EQ(child->components().size(), 3u); // Transform, Recorder, DerivedA
}

// A component that, like a singleton base, registers itself from its creation hook.
class SelfRegistering : public Component
{
public:
    // A weak pointer does not keep the instance alive. Being static, it outlasts a single test, so
    // the test resets it at the start and at the end.
    static inline std::weak_ptr<SelfRegistering> s_Instance;
    void Awake() override
    {
        // The engine's test is used rather than expired(), because a destroyed component may still
        // be held by someone and would then block a new instance.
        if (!IsAlive(s_Instance)) {
            // shared_from_this needs an owning shared pointer, so the component must already be
            // held by one when Awake runs.
            s_Instance = std::static_pointer_cast<SelfRegistering>(shared_from_this());
        }
    }
};

TEST_F(ComponentTest, CreationHookRunsInsideAddComponentAndDestroyedInstanceCountsAsEmpty)
{
    SelfRegistering::s_Instance.reset();
    auto go = GameObject::Create("SelfRegistering");
    auto first = go->AddComponent<SelfRegistering>();
    EXPECT_EQ(SelfRegistering::s_Instance.lock(), first);
    auto second = GameObject::Create("Other")->AddComponent<SelfRegistering>();
    // The second component ran the same hook but found a living instance and left it in place.
    EXPECT_EQ(SelfRegistering::s_Instance.lock(), first);

    GameObject::Destroy(go);
    Engine::StepFrame();
    // The pointer is still held, but the engine's test says it is gone.
    ASSERT_NE(SelfRegistering::s_Instance.lock(), nullptr);
    // The local variable first still owns the component, so lock succeeds although the engine has
    // destroyed it. A plain null test would take it for usable.
    EXPECT_FALSE(IsAlive(SelfRegistering::s_Instance));
    EXPECT_FALSE(IsAlive(first));
    // Destruction also cuts the link back to the object, so code holding an old component must
    // expect null here.
    EXPECT_EQ(first->gameObject(), nullptr);
    EXPECT_TRUE(IsAlive(second));
    SelfRegistering::s_Instance.reset();
}

TEST_F(ComponentTest, DestroyingAComponentLeavesTheObject)
{
    auto go = GameObject::Create("A");
    auto rec = go->AddComponent<Recorder>("r");
    // The cast passes the recorder as a plain Component, so the request is for the component and
    // not for the object that carries it.
    GameObject::Destroy(std::static_pointer_cast<Component>(rec));
    // Component removal is deferred like object destruction: the look-up still finds it until the
    // frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), rec);
    Engine::StepFrame();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(IsAlive(rec));
    EXPECT_TRUE(IsAlive(go));
    EXPECT_EQ(JournalOf("r.").back(), "r.OnDestroy");
    // An object cannot lose its transform, so asking for that is refused with an exception at the
    // call.
    EXPECT_THROW(GameObject::Destroy(std::static_pointer_cast<Component>(go->transform())), std::invalid_argument);
    // The destroyed recorder no longer has an object to add to, so forwarding the call throws.
    EXPECT_THROW(rec->AddComponent<Recorder>(), std::logic_error);
}

TEST_F(ComponentTest, ComponentsWithoutUpdateStayOutOfTheFrameList)
{
    for (int i = 0; i < 5; ++i) {
        auto go = GameObject::Create("O" + std::to_string(i));
        // Inherits Update without overriding it, so it must not take a place in the frame list.
        go->AddComponent<DerivedA>();
        go->AddComponent<Recorder>();
    }
    Engine::StepFrame();
    // Five objects with a transform, a DerivedA and a recorder make fifteen components, of which
    // five are update targets.
    EXPECT_EQ(Engine::UpdateTargetCount(), 5u) << "only the recorders: transforms and DerivedA have no Update";
}

} // namespace
