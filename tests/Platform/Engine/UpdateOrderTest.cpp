// The order of Update and LateUpdate calls as the hierarchy changes. The engine keeps its update
// lists change by change; these tests check every frame's calls against a plain walk of the
// hierarchy (scenes in search order, objects depth first, components in order), the order a full
// rebuild gives, over random sequences of enables, activations, moves, additions and destructions.
#include "EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

namespace {

using namespace Platform::Engine;
using ::testing::ElementsAre;

std::vector<int> g_Updates;
std::vector<int> g_LateUpdates;

// A component with a serial of its own (copies get a new one), recording its calls by serial.
class Tracked : public Component
{
public:
    Tracked(bool callsUpdate, bool callsLateUpdate)
        : CallsUpdate(callsUpdate), CallsLateUpdate(callsLateUpdate), Serial(s_Next++)
    {
    }
    Tracked(const Tracked& other)
        : Component(other), CallsUpdate(other.CallsUpdate), CallsLateUpdate(other.CallsLateUpdate), Serial(s_Next++)
    {
    }

    const bool CallsUpdate;
    const bool CallsLateUpdate;
    const int Serial;

private:
    static inline int s_Next = 0;
};

class Both : public Tracked
{
public:
    Both() : Tracked(true, true) {}
    void Update() override { g_Updates.push_back(Serial); }
    void LateUpdate() override { g_LateUpdates.push_back(Serial); }
};

class UpdateOnly : public Tracked
{
public:
    UpdateOnly() : Tracked(true, false) {}
    void Update() override { g_Updates.push_back(Serial); }
};

class LateOnly : public Tracked
{
public:
    LateOnly() : Tracked(false, true) {}
    void LateUpdate() override { g_LateUpdates.push_back(Serial); }
};

class Inert : public Tracked
{
public:
    Inert() : Tracked(false, false) {}
};

// Runs a test's function from its Update; its object is kept first in frame order.
class Driver : public Component
{
public:
    std::function<void()> OnUpdate;
    void Update() override
    {
        if (OnUpdate) {
            OnUpdate();
        }
    }
};

struct Order
{
    std::vector<std::shared_ptr<Tracked>> Updates;
    std::vector<std::shared_ptr<Tracked>> LateUpdates;
};

// The reference: a walk of the loaded scenes as they stand.
Order ReferenceOrder()
{
    Order order;
    std::function<void(const std::shared_ptr<GameObject>&)> visit = [&](const std::shared_ptr<GameObject>& node) {
        if (!node->activeInHierarchy()) {
            return;
        }
        for (const auto& c : node->components()) {
            auto tracked = std::dynamic_pointer_cast<Tracked>(c);
            if (tracked && tracked->isActiveAndEnabled()) {
                if (tracked->CallsUpdate) {
                    order.Updates.push_back(tracked);
                }
                if (tracked->CallsLateUpdate) {
                    order.LateUpdates.push_back(tracked);
                }
            }
        }
        for (const auto& child : node->children()) {
            visit(child);
        }
    };
    for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            visit(root);
        }
    }
    return order;
}

// The serials of the components of `list` still active and enabled: the calls a frame makes to a
// list fixed at its Update stage, after the changes made since.
std::vector<int> StillCalled(const std::vector<std::shared_ptr<Tracked>>& list)
{
    std::vector<int> serials;
    for (const auto& c : list) {
        if (c->isActiveAndEnabled()) {
            serials.push_back(c->Serial);
        }
    }
    return serials;
}

void CollectSubtree(const std::shared_ptr<GameObject>& node, std::vector<std::shared_ptr<GameObject>>& out)
{
    out.push_back(node);
    for (const auto& child : node->children()) {
        CollectSubtree(child, out);
    }
}

// A random world and random operations on it. `Pinned` (the driver's object) is never touched and
// stays the first root of the active scene.
class RandomWorld
{
public:
    explicit RandomWorld(unsigned seed) : m_Random(seed) {}

    std::shared_ptr<GameObject> Pinned;
    bool AllowSceneLoads = true;
    std::vector<std::string> Log; // the operations of the current frame

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_Random); }

    std::vector<std::shared_ptr<GameObject>> Objects() const
    {
        std::vector<std::shared_ptr<GameObject>> all;
        for (const auto& scene : SceneManager::GetScenesInSearchOrder()) {
            for (const auto& root : scene->GetRootGameObjects()) {
                if (root != Pinned) {
                    CollectSubtree(root, all);
                }
            }
        }
        return all;
    }

    std::vector<std::shared_ptr<Tracked>> Components() const
    {
        std::vector<std::shared_ptr<Tracked>> all;
        for (const auto& object : Objects()) {
            for (const auto& c : object->components()) {
                if (auto tracked = std::dynamic_pointer_cast<Tracked>(c)) {
                    all.push_back(tracked);
                }
            }
        }
        return all;
    }

    void AddRandomComponent(const std::shared_ptr<GameObject>& object)
    {
        switch (Roll(4)) {
        case 0:
            object->AddComponent<Both>();
            break;
        case 1:
            object->AddComponent<UpdateOnly>();
            break;
        case 2:
            object->AddComponent<LateOnly>();
            break;
        default:
            object->AddComponent<Inert>();
            break;
        }
        if (Roll(6) == 0) {
            std::static_pointer_cast<Tracked>(object->components().back())->SetEnabled(false);
        }
    }

    std::shared_ptr<GameObject> CreateObject(const std::shared_ptr<GameObject>& parent)
    {
        auto object = GameObject::Create("O" + std::to_string(m_Created++), parent);
        const int components = Roll(3);
        for (int i = 0; i < components; ++i) {
            AddRandomComponent(object);
        }
        if (Roll(10) == 0) {
            object->SetActive(false);
        }
        return object;
    }

    void Populate(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto objects = Objects();
            CreateObject(objects.empty() || Roll(4) == 0 ? nullptr : objects[Roll(static_cast<int>(objects.size()))]);
        }
    }

    // One random operation.
    void Step()
    {
        auto objects = Objects();
        if (objects.empty()) {
            Populate(20);
            Log.push_back("repopulate");
            return;
        }
        auto pick = [&] { return objects[Roll(static_cast<int>(objects.size()))]; };
        const bool crowded = objects.size() > 700;
        const int kind = Roll(100);
        if (kind < 30) {
            auto components = Components();
            if (!components.empty()) {
                auto c = components[Roll(static_cast<int>(components.size()))];
                c->SetEnabled(!c->enabled());
                Log.push_back("toggle #" + std::to_string(c->Serial));
            }
        } else if (kind < 40) {
            auto object = pick();
            object->SetActive(!object->activeSelf());
            Log.push_back("SetActive " + object->name());
        } else if (kind < 50) {
            auto object = pick();
            std::shared_ptr<GameObject> parent;
            if (Roll(4) != 0) {
                auto candidate = pick();
                if (!candidate->IsChildOf(*object)) {
                    parent = candidate;
                }
            }
            object->SetParent(parent, Roll(2) == 0);
            Log.push_back("SetParent " + object->name() + " -> " + (parent ? parent->name() : "root"));
        } else if (kind < 58) {
            auto object = pick();
            const bool pinnedSibling = !object->parent() && Pinned && object->scene() == Pinned->scene();
            const int count = object->parent() ? static_cast<int>(object->parent()->childCount())
                                               : static_cast<int>(object->scene()->rootCount());
            const int first = pinnedSibling ? 1 : 0;
            const int index = first + Roll(std::max(1, count - first));
            object->SetSiblingIndex(index);
            Log.push_back("SetSiblingIndex " + object->name() + " " + std::to_string(index));
        } else if (kind < 66 && !crowded) {
            auto object = pick();
            AddRandomComponent(object);
            Log.push_back("AddComponent on " + object->name());
        } else if (kind < 74 && !crowded) {
            auto object = CreateObject(Roll(3) == 0 ? nullptr : pick());
            Log.push_back("Create " + object->name());
        } else if (kind < 78 && !crowded) {
            auto parent = pick();
            const int count = 3 + Roll(10);
            for (int i = 0; i < count; ++i) {
                CreateObject(parent);
            }
            Log.push_back("spawn " + std::to_string(count) + " under " + parent->name());
        } else if (kind < 85) {
            auto object = pick();
            if (Roll(2) == 0) {
                GameObject::Destroy(object);
                Log.push_back("Destroy " + object->name());
            } else {
                GameObject::DestroyImmediate(object);
                Log.push_back("DestroyImmediate " + object->name());
            }
        } else if (kind < 90) {
            auto components = Components();
            if (!components.empty()) {
                auto c = components[Roll(static_cast<int>(components.size()))];
                Log.push_back("destroy component #" + std::to_string(c->Serial));
                if (Roll(2) == 0) {
                    GameObject::Destroy(std::static_pointer_cast<Component>(c));
                } else {
                    GameObject::DestroyImmediate(std::static_pointer_cast<Component>(c));
                }
            }
        } else if (kind < 94 && !crowded) {
            auto original = pick();
            std::vector<std::shared_ptr<GameObject>> subtree;
            CollectSubtree(original, subtree);
            if (subtree.size() < 20) {
                auto copy = GameObject::Instantiate(original, Roll(2) == 0 ? nullptr : pick());
                Log.push_back("Instantiate " + original->name() + " as " + copy->name());
            }
        } else if (kind < 96) {
            auto object = pick();
            if (!object->parent()) {
                GameObject::DontDestroyOnLoad(object);
                Log.push_back("DontDestroyOnLoad " + object->name());
            }
        } else if (kind < 99) {
            // A run of consecutive siblings goes at once.
            auto parent = pick();
            const auto children = parent->children();
            const size_t from = children.empty() ? 0 : static_cast<size_t>(Roll(static_cast<int>(children.size())));
            for (size_t i = from; i < children.size() && i < from + 8; ++i) {
                GameObject::DestroyImmediate(children[i]);
            }
            Log.push_back("destroy children of " + parent->name() + " from " + std::to_string(from));
        } else if (AllowSceneLoads) {
            SceneManager::LoadScene("Next");
            Log.push_back("LoadScene Next");
        }
    }

private:
    std::mt19937 m_Random;
    int m_Created = 0;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const auto& line : lines) {
        out << "\n  " << line;
    }
    return out.str();
}

class UpdateOrderTest : public EngineTests::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_Updates.clear();
        g_LateUpdates.clear();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        g_Updates.clear();
        g_LateUpdates.clear();
    }

    static std::vector<int> Serials(const std::vector<std::shared_ptr<Tracked>>& list)
    {
        std::vector<int> serials;
        for (const auto& c : list) {
            serials.push_back(c->Serial);
        }
        return serials;
    }
};

// Operations between frames: each frame calls exactly what a walk of the hierarchy gives.
TEST_F(UpdateOrderTest, RandomChangesBetweenFramesKeepTheRebuildOrder)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        Engine::Shutdown();
        Engine::Start();
        RandomWorld world(seed);
        SceneManager::RegisterScene("Next", [&world](Scene&) { world.Populate(40); });
        world.Populate(300);
        for (int frame = 0; frame < 250; ++frame) {
            world.Log.clear();
            // Mostly a few changes a frame; now and then a burst.
            const int steps = frame % 50 == 49 ? 60 : 1 + world.Roll(4);
            for (int i = 0; i < steps; ++i) {
                world.Step();
            }
            const Order expected = ReferenceOrder();
            g_Updates.clear();
            g_LateUpdates.clear();
            Engine::StepFrame();
            ASSERT_EQ(g_Updates, Serials(expected.Updates))
                << "seed " << seed << ", frame " << frame << ", after:" << Joined(world.Log);
            ASSERT_EQ(g_LateUpdates, Serials(expected.LateUpdates))
                << "seed " << seed << ", frame " << frame << ", after:" << Joined(world.Log);
        }
    }
}

// Operations from inside an Update: the rest of that frame calls the components of its Update
// stage still active and enabled, in their order then; the next frame the walk's order.
TEST_F(UpdateOrderTest, RandomChangesDuringUpdateFollowTheFrameRules)
{
    for (unsigned seed : {11u, 12u, 13u}) {
        Engine::Shutdown();
        Engine::Start();
        RandomWorld world(seed);
        world.AllowSceneLoads = false;
        world.Pinned = GameObject::Create("Driver");
        auto driver = world.Pinned->AddComponent<Driver>();
        world.Populate(300);
        // What this frame's calls after the driver's must be, taken once its changes are made (a
        // deferred Destroy lands only after LateUpdate).
        std::vector<int> expectedUpdates;
        std::vector<int> expectedLateUpdates;
        driver->OnUpdate = [&] {
            const Order stage = ReferenceOrder();
            world.Log.clear();
            const int steps = 1 + world.Roll(4);
            for (int i = 0; i < steps; ++i) {
                world.Step();
            }
            expectedUpdates = StillCalled(stage.Updates);
            expectedLateUpdates = StillCalled(stage.LateUpdates);
        };
        Engine::StepFrame();
        for (int frame = 0; frame < 250; ++frame) {
            g_Updates.clear();
            g_LateUpdates.clear();
            Engine::StepFrame();
            ASSERT_EQ(g_Updates, expectedUpdates)
                << "seed " << seed << ", frame " << frame << ", after:" << Joined(world.Log);
            ASSERT_EQ(g_LateUpdates, expectedLateUpdates)
                << "seed " << seed << ", frame " << frame << ", after:" << Joined(world.Log);
        }
    }
}

// Long runs of changes in one place: hundreds of siblings removed and added back a slice per frame.
TEST_F(UpdateOrderTest, ManyChangesInOneRegionKeepTheOrder)
{
    auto before = GameObject::Create("Before");
    auto beforeComponent = before->AddComponent<Both>();
    auto parent = GameObject::Create("Parent");
    auto after = GameObject::Create("After");
    after->AddComponent<Both>();
    std::vector<std::shared_ptr<GameObject>> children;
    for (int i = 0; i < 700; ++i) {
        children.push_back(GameObject::Create("C" + std::to_string(i), parent));
        children.back()->AddComponent<Both>();
    }
    auto check = [&](const std::string& what) {
        const Order expected = ReferenceOrder();
        g_Updates.clear();
        g_LateUpdates.clear();
        Engine::StepFrame();
        ASSERT_EQ(g_Updates, Serials(expected.Updates)) << what;
        ASSERT_EQ(g_LateUpdates, Serials(expected.LateUpdates)) << what;
    };
    check("first frame");
    // Deactivate a middle run, twenty a frame, then bring it back, the last first.
    for (int i = 100; i < 600; i += 20) {
        for (int j = i; j < i + 20; ++j) {
            children[static_cast<size_t>(j)]->SetActive(false);
        }
        check("deactivated up to " + std::to_string(i + 20));
    }
    for (int i = 580; i >= 100; i -= 20) {
        for (int j = i; j < i + 20; ++j) {
            children[static_cast<size_t>(j)]->SetActive(true);
        }
        check("reactivated from " + std::to_string(i));
    }
    // New children go to the front of the run, fifteen a frame.
    for (int round = 0; round < 30; ++round) {
        for (int j = 0; j < 15; ++j) {
            auto child = GameObject::Create("N", parent);
            child->AddComponent<UpdateOnly>();
            child->SetSiblingIndex(round);
        }
        check("inserted round " + std::to_string(round));
    }
    // Everything in the run goes, a slice a frame.
    auto remaining = parent->children();
    for (size_t i = 0; i < remaining.size(); ++i) {
        GameObject::DestroyImmediate(remaining[i]);
        if (i % 25 == 24 || i + 1 == remaining.size()) {
            check("destroyed up to " + std::to_string(i));
        }
    }
    EXPECT_EQ(g_Updates.front(), beforeComponent->Serial);
    EXPECT_EQ(g_Updates.size(), 2u);
}

// Named sequences on a small scene, with the Update order by object name.
class Named : public Component
{
public:
    void Update() override { EngineTests::Note(name()); }
};

TEST_F(UpdateOrderTest, ChangedComponentsTakeTheirPlaceInFrameOrder)
{
    struct Case
    {
        const char* What;
        std::function<void(std::map<std::string, std::shared_ptr<GameObject>>&)> Change;
        std::vector<std::string> Expected;
    };
    using Objects = std::map<std::string, std::shared_ptr<GameObject>>;
    auto component = [](const std::shared_ptr<GameObject>& object) { return object->GetComponent<Named>(); };
    const std::vector<Case> cases = {
        {"nothing changes", [](Objects&) {}, {"A", "A1", "A2", "B", "B1", "C"}},
        {"a component re-enabled the next frame goes back to its place",
         [&](Objects& o) { component(o["A2"])->SetEnabled(false); },
         {"A", "A1", "B", "B1", "C"}},
        {"a parent reactivated brings its children back in place",
         [](Objects& o) { o["A"]->SetActive(false); },
         {"B", "B1", "C"}},
        {"moved to the first sibling",
         [](Objects& o) { o["C"]->SetAsFirstSibling(); },
         {"C", "A", "A1", "A2", "B", "B1"}},
        {"a child moved before its sibling",
         [](Objects& o) { o["A2"]->SetSiblingIndex(0); },
         {"A", "A2", "A1", "B", "B1", "C"}},
        {"reparented under a later object",
         [](Objects& o) { o["A1"]->SetParent(o["C"]); },
         {"A", "A2", "B", "B1", "C", "A1"}},
        {"a root reparented with its children",
         [](Objects& o) { o["A"]->SetParent(o["B1"]); },
         {"B", "B1", "A", "A1", "A2", "C"}},
        {"a component added to an earlier object comes after that object's own",
         [](Objects& o) { o["A"]->AddComponent<Named>(); },
         {"A", "A", "A1", "A2", "B", "B1", "C"}},
        {"survivors come after the active scene",
         [](Objects& o) { GameObject::DontDestroyOnLoad(o["A"]); },
         {"B", "B1", "C", "A", "A1", "A2"}},
        {"a destroyed object's component goes, the rest keep their order",
         [](Objects& o) { GameObject::DestroyImmediate(o["B"]); },
         {"A", "A1", "A2", "C"}},
    };
    for (const auto& c : cases) {
        Engine::Shutdown();
        Engine::Start();
        Objects objects;
        for (const char* root : {"A", "B", "C"}) {
            objects[root] = GameObject::Create(root);
            objects[root]->AddComponent<Named>();
        }
        for (const auto& [child, parent] :
             std::vector<std::pair<const char*, const char*>>{{"A1", "A"}, {"A2", "A"}, {"B1", "B"}}) {
            objects[child] = GameObject::Create(child, objects[parent]);
            objects[child]->AddComponent<Named>();
        }
        Engine::StepFrame();
        c.Change(objects);
        EngineTests::g_Journal.clear();
        Engine::StepFrame();
        EXPECT_EQ(EngineTests::g_Journal, c.Expected) << c.What;
        // Undoing the disable or the deactivation restores the full order the frame after.
        if (auto a2 = component(objects["A2"]); a2 && !a2->enabled()) {
            a2->SetEnabled(true);
            EngineTests::g_Journal.clear();
            Engine::StepFrame();
            EXPECT_THAT(EngineTests::g_Journal, ElementsAre("A", "A1", "A2", "B", "B1", "C")) << c.What;
        }
        if (!objects["A"]->activeSelf()) {
            objects["A"]->SetActive(true);
            EngineTests::g_Journal.clear();
            Engine::StepFrame();
            EXPECT_THAT(EngineTests::g_Journal, ElementsAre("A", "A1", "A2", "B", "B1", "C")) << c.What;
        }
    }
}

// Changes one other component from its Update.
class Changer : public Component
{
public:
    std::function<void()> Change;
    void Update() override
    {
        EngineTests::Note(name());
        if (Change) {
            Change();
            Change = nullptr;
        }
    }
};

TEST_F(UpdateOrderTest, ChangesDuringUpdateTakeEffectFromTheNextFrame)
{
    using Objects = std::vector<std::shared_ptr<GameObject>>;
    struct Case
    {
        const char* What;
        // Run by the first object's Update, with the three later objects.
        std::function<void(Objects&)> Change;
        std::vector<std::string> ThisFrame;
        std::vector<std::string> NextFrame;
        bool StartsWithYInactive = false;
    };
    auto named = [](const std::shared_ptr<GameObject>& object) { return object->GetComponent<Named>(); };
    const std::vector<Case> cases = {
        {"disabled and re-enabled in the same frame keeps its calls",
         [&](Objects& o) {
             named(o[1])->SetEnabled(false);
             named(o[1])->SetEnabled(true);
         },
         {"First", "X", "Y", "Z"},
         {"First", "X", "Y", "Z"}},
        {"moved first keeps its place this frame, takes the new one the next",
         [](Objects& o) { o[3]->SetSiblingIndex(0); },
         {"First", "X", "Y", "Z"},
         {"Z", "First", "X", "Y"}},
        {"reparented keeps its place this frame",
         [](Objects& o) { o[1]->SetParent(o[3]); },
         {"First", "X", "Y", "Z"},
         {"First", "Y", "Z", "X"}},
        {"activated during Update starts the next frame",
         [](Objects& o) { o[2]->SetActive(true); },
         {"First", "X", "Z"},
         {"First", "X", "Y", "Z"},
         true},
        {"deactivated during Update is skipped at once",
         [](Objects& o) { o[3]->SetActive(false); },
         {"First", "X", "Y"},
         {"First", "X", "Y"}},
        {"a component added to an earlier object waits for the next frame",
         [](Objects& o) { o[0]->AddComponent<Named>(); },
         {"First", "X", "Y", "Z"},
         {"First", "First", "X", "Y", "Z"}},
    };
    for (const auto& c : cases) {
        Engine::Shutdown();
        Engine::Start();
        Objects objects{GameObject::Create("First")};
        auto changer = objects[0]->AddComponent<Changer>();
        for (const char* name : {"X", "Y", "Z"}) {
            objects.push_back(GameObject::Create(name));
            objects.back()->AddComponent<Named>();
        }
        if (c.StartsWithYInactive) {
            objects[2]->SetActive(false);
        }
        Engine::StepFrame();
        changer->Change = [&] { c.Change(objects); };
        EngineTests::g_Journal.clear();
        Engine::StepFrame();
        EXPECT_EQ(EngineTests::g_Journal, c.ThisFrame) << c.What;
        EngineTests::g_Journal.clear();
        Engine::StepFrame();
        EXPECT_EQ(EngineTests::g_Journal, c.NextFrame) << c.What;
    }
}

// A component with nothing to do parks itself: it gets no Update until it is woken. Woken in the
// input stage or between frames it is called in that frame at its own place, as if it had never
// been parked; woken by a later Update of the frame, from the next frame. LateUpdate goes on.
class Sleeper : public Component
{
public:
    int Work = 0;
    void Update() override
    {
        EngineTests::Note(name());
        if (Work > 0) {
            --Work;
        } else {
            SetUpdateParked(true);
        }
    }
    void LateUpdate() override { EngineTests::Note(name() + " late"); }
    void Wake(int work)
    {
        Work = work;
        SetUpdateParked(false);
    }
};

TEST_F(UpdateOrderTest, ParkedComponentsSkipUpdateUntilWokenAndKeepTheirPlace)
{
    auto first = GameObject::Create("First");
    first->AddComponent<Named>();
    auto sleeper = GameObject::Create("Sleeper")->AddComponent<Sleeper>();
    auto last = GameObject::Create("Last");
    auto changer = last->AddComponent<Changer>();
    auto frame = [] {
        EngineTests::g_Journal.clear();
        Engine::StepFrame();
        return EngineTests::g_Journal;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Sleeper", "Last", "Sleeper late"}));
    EXPECT_TRUE(sleeper->updateParked());
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Last", "Sleeper late"}));

    // Woken between frames, or by an input hook: called this frame, between the others. Parking
    // and waking change no part of the tree (nothing built from it is made again).
    const uint64_t tree = Engine::hierarchyVersion();
    sleeper->Wake(1);
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Sleeper", "Last", "Sleeper late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Sleeper", "Last", "Sleeper late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Last", "Sleeper late"}));
    EXPECT_EQ(Engine::hierarchyVersion(), tree);
    const auto hook = Engine::AddInputHook([&] { sleeper->Wake(0); });
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Sleeper", "Last", "Sleeper late"}));
    Engine::RemoveHook(hook);
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Last", "Sleeper late"}));

    // Woken by an Update after its place: from the next frame.
    changer->Change = [&] { sleeper->Wake(0); };
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Last", "Sleeper late"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Sleeper", "Last", "Sleeper late"}));

    // A parked component disabled and enabled again stays parked; a copy starts awake.
    sleeper->SetEnabled(false);
    sleeper->SetEnabled(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"First", "Last", "Sleeper late"}));
    GameObject::Instantiate(sleeper->gameObject());
    EXPECT_EQ(frame(),
              (std::vector<std::string>{"First", "Last", "Sleeper(Clone)", "Sleeper late", "Sleeper(Clone) late"}));
}

// Destroys its own object from its Update; the engine keeps it alive until the call returns.
class SelfDestroyer : public Component
{
public:
    static inline int s_Calls = 0;
    int Touched = 0;
    void Update() override
    {
        ++s_Calls;
        GameObject::DestroyImmediate(gameObject());
        ++Touched; // writes to the component after its object went
    }
};

TEST_F(UpdateOrderTest, AComponentDestroyingItsOwnObjectInUpdateStaysValidForTheCall)
{
    SelfDestroyer::s_Calls = 0;
    std::weak_ptr<SelfDestroyer> weak;
    {
        auto go = GameObject::Create("Doomed");
        weak = go->AddComponent<SelfDestroyer>();
        GameObject::Create("Later")->AddComponent<Named>();
    }
    EngineTests::g_Journal.clear();
    Engine::StepFrame();
    Engine::StepFrame();
    Engine::StepFrame();
    EXPECT_THAT(EngineTests::g_Journal, ElementsAre("Later", "Later", "Later"));
    EXPECT_EQ(SelfDestroyer::s_Calls, 1);
    EXPECT_TRUE(weak.expired()) << "the lists let go of a destroyed component";
}

// The bookkeeping must not hold what a destroyed component holds (textures, sprites) any longer
// than the lists themselves do: not at all for a component not listed, one frame for a listed one.
TEST_F(UpdateOrderTest, DestroyedComponentsAreReleasedAsSoonAsNoListHoldsThem)
{
    auto go = GameObject::Create("Owner");
    std::weak_ptr<Component> inert = go->AddComponent<Inert>();
    std::weak_ptr<Component> listed = go->AddComponent<Both>();
    std::weak_ptr<Component> unlisted = go->AddComponent<Both>();
    Engine::StepFrame(); // every Start ran; both updating components are listed
    unlisted.lock()->SetEnabled(false);
    Engine::StepFrame();               // out of the lists
    unlisted.lock()->SetEnabled(true); // back in only at the next frame's Update stage

    GameObject::DestroyImmediate(inert.lock());
    GameObject::DestroyImmediate(unlisted.lock());
    GameObject::DestroyImmediate(listed.lock());
    EXPECT_TRUE(inert.expired()) << "a component without Update or LateUpdate";
    EXPECT_TRUE(unlisted.expired()) << "an updating component not in the lists";
    Engine::StepFrame();
    EXPECT_TRUE(listed.expired()) << "a listed component, once the next frame's lists let it go";
}

} // namespace
