// GameObject: hierarchy and sibling order, look-ups by path and tag, deep copies, and destruction
// at the end of the frame.
#include "EngineFixture.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Scene.h"
#include "Platform/Engine/Transform.h"

#include <gmock/gmock.h>

using namespace Platform::Engine;
using namespace EngineTests;
using ::testing::ElementsAre;

namespace {

using GameObjectTest = EngineTest;

// Reduces the children to their names, in sibling order, so that a whole order can be compared at
// once.
std::vector<std::string> childNames(const std::shared_ptr<GameObject>& go)
{
    std::vector<std::string> names;
    for (const auto& c : go->children()) {
        names.push_back(c->name());
    }
    return names;
}

TEST_F(GameObjectTest, HierarchyAndSiblingOrder)
{
    auto root = GameObject::Create("Root");
    auto a = GameObject::Create("A", root);
    auto b = GameObject::Create("B", root);
    auto c = GameObject::Create("C", root);
    EXPECT_THAT(childNames(root), ElementsAre("A", "B", "C"));
    EXPECT_EQ(a->parent(), root);
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    c->SetAsFirstSibling();
    EXPECT_THAT(childNames(root), ElementsAre("C", "A", "B"));
    // Indices out of range are clamped: 99 puts A last, and -3 below puts it first again. The
    // others keep their relative order.
    a->SetSiblingIndex(99);
    EXPECT_THAT(childNames(root), ElementsAre("C", "B", "A"));
    a->SetSiblingIndex(-3);
    EXPECT_THAT(childNames(root), ElementsAre("A", "C", "B"));

    // B leaves the child list of Root and becomes its grandchild; IsChildOf follows the whole
    // chain of parents, so it still holds for Root.
    b->SetParent(a);
    EXPECT_THAT(childNames(root), ElementsAre("A", "C"));
    EXPECT_TRUE(b->IsChildOf(*root));
    // B now sits under A, which sits under Root, so this would close a loop in the hierarchy. An
    // object as its own parent is refused for the same reason.
    EXPECT_THROW(root->SetParent(b), std::invalid_argument);
    EXPECT_THROW(root->SetParent(root), std::invalid_argument);
    EXPECT_THROW(root->GetChild(5), std::out_of_range);

    // Without a parent, B becomes a root of the active scene, placed after Root, hence index 1.
    // For a root, the sibling index counts among the scene's roots.
    b->SetParent(nullptr);
    auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[1], b);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(b->scene(), SceneManager::GetActiveScene().get());
}

// Component look-ups by a class, a base class or an interface find the first component that is
// one, the same however often and in whatever order the classes are asked about (the answers are
// kept per pair of classes).
struct Tagged
{
    // This interface does not derive from Component, so finding it from a component means a cast
    // across to a sibling base, which needs a polymorphic class.
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
struct PlainPart : Component
{
};
// Answers to its own class, to PlainPart and to Tagged, so a single component can satisfy three
// different look-ups.
struct TaggedPart : PlainPart, Tagged
{
    int Tag() const override { return 1; }
};
struct OtherTaggedPart : Component, Tagged
{
    int Tag() const override { return 2; }
};

TEST_F(GameObjectTest, LookUpsByClassBaseAndInterface)
{
    auto first = GameObject::Create("First");
    auto plain = first->AddComponent<PlainPart>();
    auto tagged = first->AddComponent<TaggedPart>();
    auto second = GameObject::Create("Second");
    auto other = second->AddComponent<OtherTaggedPart>();
    // The first round may have to work out an answer for each pair of classes; the second asks
    // again when the answers are kept, misses included, and must get the same results.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Both components on this object are PlainParts; the one added first wins.
        EXPECT_EQ(first->GetComponent<PlainPart>(), plain);
        EXPECT_EQ(first->GetComponent<TaggedPart>(), tagged);
        ASSERT_TRUE(first->GetComponent<Tagged>());
        EXPECT_EQ(first->GetComponent<Tagged>()->Tag(), 1);
        EXPECT_EQ(first->GetComponents<PlainPart>().size(), 2u);
        EXPECT_EQ(first->GetComponents<Tagged>().size(), 1u);
        EXPECT_EQ(first->GetComponent<OtherTaggedPart>(), nullptr);
        EXPECT_EQ(second->GetComponent<PlainPart>(), nullptr);
        ASSERT_TRUE(second->GetComponent<Tagged>());
        EXPECT_EQ(second->GetComponent<Tagged>()->Tag(), 2);
        // The transform comes before the added components, so a look-up by the common base class
        // finds it first.
        EXPECT_EQ(second->GetComponent<Component>(), second->transform());
        EXPECT_EQ(second->GetComponent<Transform>(), second->transform());
    }
    // The kept answers concern classes, not objects: once the first match is gone, the same
    // look-up must move on to the next component that is a PlainPart.
    GameObject::DestroyImmediate(plain);
    EXPECT_EQ(first->GetComponent<PlainPart>(), tagged);
}

TEST_F(GameObjectTest, FindByPath)
{
    // Creation order matters here: ZarnGF becomes a root before Twin, so its "Customs" comes first
    // in hierarchy order when the bare name is searched.
    auto zarn = GameObject::Create("ZarnGF");
    auto customs = GameObject::Create("Customs", zarn);
    auto panel = GameObject::Create("Panel", customs);
    // A first "Customs" that is inactive: the search skips it and takes the active one.
    auto twin = GameObject::Create("Twin");
    auto twinA = GameObject::Create("Customs", twin);
    twinA->SetActive(false);
    auto twinB = GameObject::Create("Customs", twin);
    auto hidden = GameObject::Create("Hidden", zarn);
    auto underHidden = GameObject::Create("Leaf", hidden);
    // Leaf itself is not switched off, but an inactive parent hides it from Find too, as the
    // "ZarnGF/Hidden/Leaf" case expects.
    hidden->SetActive(false);

    struct Case
    {
        const char* Path;
        std::shared_ptr<GameObject> Expected;
    };
    const std::vector<Case> cases = {
        {"ZarnGF/Customs", customs},
        {"/ZarnGF/Customs", customs},
        {"ZarnGF/Customs/Panel", panel},
        {"Panel", panel},           // a bare name: anywhere
        {"Customs", customs},       // the first active one in hierarchy order
        {"Twin/Customs", twinB},    // the inactive first match is skipped
        {"Customs/Panel", nullptr}, // a path starts at a root
        {"ZarnGF/Hidden", nullptr}, // inactive
        {"ZarnGF/Hidden/Leaf", nullptr},
        {"ZarnGF/Nope", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameObject::Find(c.Path), c.Expected) << c.Path;
    }
    // Relative look-ups include inactive objects.
    EXPECT_EQ(zarn->FindChild("Hidden/Leaf"), underHidden);
    // The transform takes the same kind of relative path, but gives back the transform of the
    // object found.
    EXPECT_EQ(zarn->transform()->Find("Customs/Panel"), panel->transform());
    EXPECT_EQ(zarn->FindChild("Customs/Missing"), nullptr);
}

TEST_F(GameObjectTest, FindByTag)
{
    auto a = GameObject::Create("A");
    a->SetTag("Player");
    auto b = GameObject::Create("B", a);
    b->SetTag("Player");
    auto c = GameObject::Create("C");
    c->SetTag("Player");
    c->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    // Hierarchy order puts A before its child B; C has the tag too but is left out because it is
    // inactive.
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ElementsAre(a, b));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
    EXPECT_TRUE(GameObject::Create("D")->CompareTag(GameObject::kUntagged));
    // A layer out of range is refused with an exception, unlike a sibling index, which is clamped.
    EXPECT_THROW(a->SetLayer(32), std::invalid_argument);
}

// A component with state of its own, to see that copies carry it.
class Counter : public Component
{
public:
    int Value = 0;
    std::string Label;
    // Notes the number of children at the time of the call, so the journal tells whether Awake ran
    // before or after the children of a copy were attached.
    void Awake() override { Note("Counter.Awake " + Label + " children=" + std::to_string(transform()->childCount())); }
};

TEST_F(GameObjectTest, InstantiateMakesADeepCopy)
{
    auto original = GameObject::Create("Prefab");
    original->SetTag("Loot");
    original->SetLayer(5);
    original->transform()->SetLocalPosition({3, 4});
    auto counter = original->AddComponent<Counter>();
    counter->Value = 7;
    // Set after AddComponent, so "root" in the copy's Awake entry shows that the fields were
    // copied before Awake ran.
    counter->Label = "root";
    auto child = GameObject::Create("Child", original);
    auto childRec = child->AddComponent<Recorder>("child");
    childRec->SetEnabled(false);
    auto off = GameObject::Create("Off", original);
    off->SetActive(false);
    off->AddComponent<Recorder>("off");
    auto parent = GameObject::Create("Parent");
    parent->transform()->SetLocalPosition({100, 0});
    // Drops what the originals wrote while they were set up; the entries checked below then come
    // from the copy alone.
    g_Journal.clear();

    auto copy = GameObject::Instantiate(original, parent);
    EXPECT_EQ(copy->name(), "Prefab(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(copy->layer(), 5);
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{3, 4}));
    // The copy keeps its local position, not its world position: (100, 0) of the new parent plus
    // (3, 4) gives (103, 4).
    EXPECT_EQ(copy->transform()->position(), (Vector3{103, 4}));
    auto copiedCounter = copy->GetComponent<Counter>();
    ASSERT_NE(copiedCounter, nullptr);
    EXPECT_NE(copiedCounter, counter);
    EXPECT_EQ(copiedCounter->Value, 7);
    // The copied component must point to its new owner; a plain member-wise copy of the link would
    // still lead to the original object.
    EXPECT_EQ(copiedCounter->gameObject(), copy);

    ASSERT_EQ(copy->childCount(), 2u);
    auto copiedChild = copy->GetChild(0);
    EXPECT_EQ(copiedChild->name(), "Child");
    EXPECT_NE(copiedChild, child);
    auto copiedRec = copiedChild->GetComponent<Recorder>();
    ASSERT_NE(copiedRec, nullptr);
    EXPECT_FALSE(copiedRec->enabled());
    EXPECT_EQ(copiedRec->gameObject(), copiedChild);
    EXPECT_FALSE(copy->GetChild(1)->activeSelf());

    // Awake ran on the copy after the whole copy was built (it saw both children); the disabled
    // recorder awoke without OnEnable; the inactive child did not awake.
    EXPECT_THAT(g_Journal, ElementsAre("Counter.Awake root children=2", "child.Awake"));

    // The copy is independent of the original.
    copiedCounter->Value = 1;
    EXPECT_EQ(counter->Value, 7);
    // The copy must not share components or children with the original, so destroying the original
    // leaves the copied recorder alive.
    GameObject::DestroyImmediate(original);
    EXPECT_TRUE(IsAlive(copiedRec));

    // Instantiating through a component gives the copy's matching component.
    auto again = GameObject::Instantiate(copiedCounter);
    // The value comes from the object being copied, which was changed to 1 above, and not from the
    // first original's 7.
    EXPECT_EQ(again->Value, 1);
    // The suffix is added once for each copy, so a copy of a copy carries it twice.
    EXPECT_EQ(again->gameObject()->name(), "Prefab(Clone)(Clone)");
    // The source sits under Parent, but a copy made without a parent argument becomes a root
    // instead of a sibling.
    EXPECT_EQ(again->gameObject()->parent(), nullptr);
}

class NotCopyable : public Component
{
public:
    // Declaring any copy constructor, even a deleted one, suppresses the implicit default
    // constructor, which AddComponent needs here.
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

TEST_F(GameObjectTest, InstantiateRefusesUncopyableComponentsAndCreatesNothing)
{
    auto original = GameObject::Create("Original");
    // The component sits on a child, so the refusal has to cover the whole subtree and not just
    // the object passed in.
    GameObject::Create("Child", original)->AddComponent<NotCopyable>();
    const size_t roots = SceneManager::GetActiveScene()->rootCount();
    EXPECT_THROW(GameObject::Instantiate(original), std::logic_error);
    // The failed call must leave no half-built copy behind among the scene's roots.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), roots);
    EXPECT_THROW(GameObject::Instantiate(std::shared_ptr<GameObject>()), std::invalid_argument);
}

// Checks during its Update that a target destroyed this frame is still there.
class Destroyer : public Component
{
public:
    std::shared_ptr<GameObject> Target;
    void Update() override
    {
        if (!Target) {
            return;
        }
        GameObject::Destroy(Target);
        Note(std::string("after Destroy: findable=") + (GameObject::Find("Doomed/Child") ? "yes" : "no") +
             " alive=" + (IsAlive(Target) ? "yes" : "no"));
        // Limits the destruction to the first frame. Later Updates return early, so the journal
        // holds a single "after Destroy" entry while LateUpdate goes on reporting.
        Target.reset();
    }
    void LateUpdate() override
    {
        Note(std::string("LateUpdate: findable=") + (GameObject::Find("Doomed/Child") ? "yes" : "no"));
    }
};

TEST_F(GameObjectTest, DestroyTakesEffectAtTheEndOfTheFrameWithItsChildren)
{
    auto doomed = GameObject::Create("Doomed");
    auto child = GameObject::Create("Child", doomed);
    doomed->AddComponent<Recorder>("parent");
    child->AddComponent<Recorder>("child");
    auto destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->Target = doomed;
    Engine::StepFrame();

    EXPECT_THAT(JournalOf("after"), ElementsAre("after Destroy: findable=yes alive=yes"));
    EXPECT_THAT(JournalOf("LateUpdate:"), ElementsAre("LateUpdate: findable=yes"));
    // OnDisable on the whole subtree first, then OnDestroy, parents first; all after LateUpdate.
    std::vector<std::string> tail(g_Journal.end() - 4, g_Journal.end());
    // In frame 1 the target can still be found in LateUpdate, so these four entries come from the
    // destruction step that ends the frame.
    EXPECT_THAT(tail, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(IsAlive(doomed));
    EXPECT_FALSE(IsAlive(child));
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
    // Only the Destroyer object is left as a root; the child went with its parent and was not
    // moved up to the scene.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1u);

    Engine::StepFrame();
    EXPECT_THAT(JournalOf("LateUpdate:"), ElementsAre("LateUpdate: findable=yes", "LateUpdate: findable=no"));
}

TEST_F(GameObjectTest, DestroyWithADelayWaitsForScaledTime)
{
    auto go = GameObject::Create("Later");
    GameObject::Destroy(go, 0.5f); // 30 frames of 1/60 s
    // 29 frames make about 0.483 s, still short of the 0.5 s delay; the next frame reaches it.
    Engine::Run(29);
    EXPECT_TRUE(IsAlive(go));
    Engine::StepFrame();
    EXPECT_FALSE(IsAlive(go));
}

TEST_F(GameObjectTest, TheDestroyedTestOnNullAndDestroyedObjects)
{
    std::shared_ptr<GameObject> none;
    EXPECT_FALSE(IsAlive(none));
    // An empty pointer counts as destroyed, so callers need no separate null check before this
    // test.
    EXPECT_TRUE(IsDestroyed(none));
    auto go = GameObject::Create("A");
    auto rec = go->AddComponent<Recorder>();
    std::weak_ptr<GameObject> weak = go;
    EXPECT_TRUE(IsAlive(weak));
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(IsAlive(go));
    EXPECT_FALSE(IsAlive(rec));
    // The local pointer still owns the object, so the weak pointer has not expired; the answer
    // must come from the object's destroyed state.
    EXPECT_FALSE(IsAlive(weak));
    // The C++ object still exists through this pointer, so the call itself is valid, and it is
    // refused because the object is destroyed.
    EXPECT_THROW(go->AddComponent<Recorder>(), std::logic_error);
    // Destroying again, or through any path, does nothing.
    GameObject::Destroy(go);
    GameObject::DestroyImmediate(go);
    Engine::StepFrame();
    // Two more destroy calls and a frame later, OnDestroy has still run just once.
    EXPECT_EQ(JournalOf("R.OnDestroy").size(), 1u);
}

// Destroys its own object from OnDestroy's neighbour callbacks and creates objects while dying.
class Messy : public Component
{
public:
    // Runs while the object is already being destroyed and asks for the same again. The inner call
    // must do nothing, or the two would call each other without end.
    void OnDisable() override { GameObject::DestroyImmediate(gameObject()); }
    void OnDestroy() override { GameObject::Create("Orphan"); }
};

TEST_F(GameObjectTest, CallbacksDuringDestructionCannotReenterIt)
{
    auto go = GameObject::Create("Messy");
    go->AddComponent<Messy>();
    GameObject::DestroyImmediate(go);
    EXPECT_FALSE(IsAlive(go));
    // An object created in the middle of a destruction is not swept away with it.
    EXPECT_NE(GameObject::Find("Orphan"), nullptr);
}

} // namespace
