// The entity manager, headless: a show takes a frame, logic hooks run in order, instances are
// pooled per group and let go, failures are events, and bad calls throw.
#include "../FrameworkTestSupport.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Entity/EntityComponent.h"
#include "Platform/Framework/Entity/EntityEvents.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

using namespace Platform::Framework;
using Platform::Core::Object;
using Platform::Engine::Engine;
using testing::ElementsAre;

namespace {

// Both logic classes append here, each entry being the tag and the hook, such as "A:Show(10001)".
// The list outlives a single test, so SetUp empties it, and tests clear it again where only later
// hooks matter.
std::vector<std::string> g_Hooks;

// The tag makes each instantiation a type of its own, so LogicAs and GetComponent can tell A from
// B although the code is the same.
template <char Tag> class RecordingLogic : public EntityLogic
{
public:
    void OnInit(const Object& u) override
    {
        EntityLogic::OnInit(u);
        g_Hooks.push_back(std::string(1, Tag) + ":Init");
    }
    void OnShow(const Object& u) override
    {
        EntityLogic::OnShow(u);
        g_Hooks.push_back(std::string(1, Tag) + ":Show(" + std::to_string(Id()) + ")");
    }
    void OnHide(bool isShutdown, const Object& u) override
    {
        EntityLogic::OnHide(isShutdown, u);
        // The flag is kept in the entry because the last test must tell a hide caused by shutdown
        // from an ordinary one.
        g_Hooks.push_back(std::string(1, Tag) + (isShutdown ? ":Hide(shutdown)" : ":Hide"));
    }
    void OnRecycle() override { g_Hooks.push_back(std::string(1, Tag) + ":Recycle"); }
    // Updates are counted rather than recorded: an entry per frame would break the exact
    // ElementsAre lists.
    void OnUpdate(float, float) override { ++Updates; }
    int Updates = 0;
};
using LogicA = RecordingLogic<'A'>;
using LogicB = RecordingLogic<'B'>;

const std::string kHorse = "Assets/Zarn/AssetsHotfix/BaseAssets/Entities/Horse.prefab";

class EntityComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_Hooks.clear();
        // Only LogicB needs a name in the factory, since LogicA is always passed as a template
        // argument.
        ComponentFactory::Instance().Register<LogicB>("Tests.Entity.LogicB");
        // The written path is the tail of kHorse from "BaseAssets" on, with ".json" added. The
        // resource manager is pointed at the same directory below, before any entity is shown.
        Write("BaseAssets/Entities/Horse.prefab.json", R"({"name": "Horse", "children": [{"name": "Saddle"}]})");
        FrameworkRoot::Create();
        FrameworkComponents::Get<ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        Entities = FrameworkComponents::Get<EntityComponent>();
        ASSERT_TRUE(Entities);
        // These values are far larger than those of the "Short" group further down, so an idle
        // instance is still there when the next show wants it.
        ASSERT_TRUE(Entities->AddEntityGroup("Animals", 60, 60, 60, 60));
        auto events = FrameworkComponents::Get<EventComponent>();
        events->Subscribe(ShowEntitySuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              // The cast relies on the subscription: this handler is registered
                              // under the success id only.
                              const auto& a = static_cast<const ShowEntitySuccessEventArgs&>(e);
                              Events.push_back("ok:" + std::to_string(a.EntityId));
                          }));
        events->Subscribe(ShowEntityFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              Events.push_back("fail:" +
                                               static_cast<const ShowEntityFailureEventArgs&>(e).ErrorMessage);
                          }));
    }
    std::shared_ptr<EntityComponent> Entities;
    std::vector<std::string> Events;
};

TEST_F(EntityComponentTest, AnEntityShowsAfterAFrameHidesAndIsReusedFromItsPool)
{
    Entities->ShowEntity<LogicA>(10001, kHorse, "Animals", 0, Object(3));
    // Until a frame has run, the id counts as loading and not as present, yet it is already taken:
    // a second show with it throws, as it does again once the entity is shown.
    EXPECT_TRUE(Entities->IsLoadingEntity(10001));
    EXPECT_FALSE(Entities->HasEntity(10001));
    EXPECT_THROW(Entities->ShowEntity<LogicA>(10001, kHorse, "Animals"), std::invalid_argument);
    Engine::StepFrame();
    // An assertion that ends the test, because the entity is dereferenced right after it.
    ASSERT_TRUE(Entities->HasEntity(10001));
    auto entity = Entities->GetEntity(10001);
    EXPECT_EQ(entity->GetEntityGroup()->Name(), "Animals");
    EXPECT_EQ(entity->gameObject()->parent(), Entities->GetEntityGroup("Animals")->Helper()->GameObject());
    EXPECT_THAT(g_Hooks, ElementsAre("A:Init", "A:Show(10001)"));
    EXPECT_THROW(Entities->ShowEntity<LogicA>(10001, kHorse, "Animals"), std::invalid_argument);
    Engine::StepFrame();
    EXPECT_THAT(Events, ElementsAre("ok:10001"));
    EXPECT_GT(entity->LogicAs<LogicA>()->Updates, 0);

    // Kept so that the later shows can be compared with this very object, not merely an equal one.
    auto instance = entity->gameObject();
    Entities->HideEntity(10001);
    EXPECT_FALSE(Entities->HasEntity(10001));
    // Hiding takes effect within the call, while OnRecycle is looked for only after another frame.
    EXPECT_FALSE(instance->activeSelf());
    Engine::StepFrame();
    EXPECT_THAT(g_Hooks, ElementsAre("A:Init", "A:Show(10001)", "A:Hide", "A:Recycle"));

    // The same logic class on the pooled instance: no second OnInit.
    g_Hooks.clear();
    // A different id still gets the same object, so reuse does not depend on the entity's id.
    Entities->ShowEntity<LogicA>(7, kHorse, "Animals");
    Engine::StepFrame();
    EXPECT_EQ(Entities->GetEntity(7)->gameObject(), instance);
    EXPECT_THAT(g_Hooks, ElementsAre("A:Show(7)"));
    Entities->HideEntity(7);
    Engine::StepFrame();

    // Another logic class, named as templates name it: the old logic goes, the new one starts.
    g_Hooks.clear();
    // This overload finds the logic by the name registered in SetUp.
    Entities->ShowEntity(8, "Tests.Entity.LogicB", kHorse, "Animals");
    Engine::StepFrame();
    auto shown = Entities->GetEntity(8);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->gameObject(), instance);
    EXPECT_TRUE(shown->LogicAs<LogicB>());
    EXPECT_FALSE(instance->GetComponent<LogicA>());
    EXPECT_THAT(g_Hooks, ElementsAre("B:Init", "B:Show(8)"));
    // Three ids have used this asset by now, but 10001 and 7 are hidden, which leaves 8 alone.
    EXPECT_EQ(Entities->GetEntities(kHorse).size(), 1u);
}

TEST_F(EntityComponentTest, FailuresAreEventsAndBadCallsThrow)
{
    // Nothing was written for this path. The call itself does not throw; the failure arrives later
    // through the "fail" handler.
    Entities->ShowEntity<LogicA>(1, "Assets/Zarn/AssetsHotfix/BaseAssets/Entities/None.prefab", "Animals");
    Entities->ShowEntity<LogicA>(2, kHorse, "Animals");
    Entities->HideEntity(2); // hidden while it loads: never shown
    Engine::Run(3);
    // Exactly one event also shows that entity 2, hidden while loading, reported neither success
    // nor failure.
    ASSERT_EQ(Events.size(), 1u);
    EXPECT_THAT(Events[0], testing::HasSubstr("None.prefab"));
    EXPECT_FALSE(Entities->HasEntity(1));
    EXPECT_FALSE(Entities->HasEntity(2));
    EXPECT_TRUE(g_Hooks.empty());

    // Id 3 can serve for all three calls because none of them gets as far as claiming it.
    EXPECT_THROW(Entities->ShowEntity<LogicA>(3, kHorse, "NoGroup"), std::invalid_argument);
    EXPECT_THROW(Entities->ShowEntity<LogicA>(3, "", "Animals"), std::invalid_argument);
    EXPECT_THROW(Entities->ShowEntity(3, "No.Such.Logic", kHorse, "Animals"), std::invalid_argument);
    EXPECT_THROW(Entities->HideEntity(99), std::invalid_argument);
    // A duplicate group name is reported by the return value, unlike the bad calls above.
    EXPECT_FALSE(Entities->AddEntityGroup("Animals", 1, 1, 1, 1));
}

TEST_F(EntityComponentTest, IdleInstancesAreLetGoAndShutdownHidesShownEntities)
{
    ASSERT_TRUE(Entities->AddEntityGroup("Short", 0.25f, 4, 0.5f, 0));
    // Both are shown at once, so each holds an instance of its own, and hiding the first leaves
    // the second in use.
    Entities->ShowEntity<LogicA>(1, kHorse, "Short");
    Entities->ShowEntity<LogicA>(2, kHorse, "Short");
    Engine::StepFrame();
    auto first = Entities->GetEntity(1)->gameObject();
    Entities->HideEntity(1);
    Engine::Run(60);
    EXPECT_FALSE(Platform::Engine::IsAlive(first));
    // The one left belongs to entity 2: the pool counts instances in use and lets go of idle ones
    // only.
    EXPECT_EQ(Entities->GetEntityGroup("Short")->Pool().Count(), 1u);

    g_Hooks.clear();
    // Destroying the root runs the shutdown inside this call, so no frame is stepped before the
    // check. Entity 2 is still shown and supplies the expected hide.
    Platform::Engine::GameObject::DestroyImmediate(Platform::Engine::GameObject::Find(FrameworkRoot::kRootName));
    EXPECT_THAT(g_Hooks, testing::Contains("A:Hide(shutdown)"));
}

} // namespace
