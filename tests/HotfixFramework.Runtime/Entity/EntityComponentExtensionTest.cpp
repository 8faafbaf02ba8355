// The game's entity layer over the framework's entity manager: ids 1, 2, 3, groups added once,
// the show announcement for ids from 10001, none on hiding, the typed look-up and SafeRelease.
#include "../../Platform/Framework/FrameworkTestSupport.h"

#include "HotfixCommon/Constant/EventName.h"
#include "HotfixFramework.Runtime/Entity/EntityComponentExtension.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

using namespace HotfixFramework::Runtime;
using Platform::Core::Object;
using Platform::Engine::Engine;
using Platform::Framework::EntityComponent;
using Platform::Framework::FrameworkComponents;

namespace {

class CartLogic : public EntityLogicBase
{
};

class PlainLogic : public Platform::Framework::EntityLogic
{
};

class Pooled : public Platform::Framework::IReference
{
public:
    void Clear() override {}
};

class EntityComponentExtensionTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Write("BaseAssets/EntityPrefabs/Cart.prefab.json", R"({"name": "Cart"})");
        auto root = Platform::Framework::FrameworkRoot::Create();
        root->AddComponent<Main::Runtime::MessengerComponent>();
        FrameworkComponents::Get<Platform::Framework::ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        Entities = FrameworkComponents::Get<EntityComponent>();
        ASSERT_TRUE(Entities);
        FrameworkComponents::Get<Main::Runtime::MessengerComponent>()->RegisterEvent(
            HotfixCommon::EventName::EVENT_CS_PRELOAD_SUCCESS,
            Main::Runtime::RegistFunction::FromCallable([this](const Object& sender) {
                Announced.push_back(sender.Get<int32_t>());
                return Object();
            }));
    }
    std::shared_ptr<EntityData> Cart(int id) { return std::make_shared<EntityData>(id, 7, "BaseAssets", "Cart"); }

    std::shared_ptr<EntityComponent> Entities;
    std::vector<int> Announced;
};

TEST_F(EntityComponentExtensionTest, IdsCountFromOneAcrossTheProcess)
{
    int first = EntityComponentExtension::GenEntityId(*Entities);
    EXPECT_EQ(EntityComponentExtension::GenEntityId(*Entities), first + 1);
    EXPECT_EQ(EntityComponentExtension::GenEntityId(*Entities), first + 2);
}

TEST_F(EntityComponentExtensionTest, ShowsAddTheGroupOnceAndAnnounceOnlyHighIds)
{
    EntityComponentExtension::ShowEntity<CartLogic>(*Entities, "Carts", 0, nullptr);
    EXPECT_EQ(Entities->EntityGroupCount(), 0u) << "no data: no group, no show";

    EntityComponentExtension::ShowEntity<CartLogic>(*Entities, "Carts", 0, Cart(10000));
    EntityComponentExtension::ShowEntity<CartLogic>(*Entities, "Carts", 0, Cart(10001));
    EXPECT_EQ(Entities->EntityGroupCount(), 1u);
    auto* group = Entities->GetEntityGroup("Carts");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->InstanceAutoReleaseInterval(), 60.0f);
    EXPECT_EQ(group->InstanceCapacity(), 60u);
    EXPECT_FLOAT_EQ(group->InstanceExpireTime(), 60.0f);
    EXPECT_EQ(group->InstancePriority(), 60);
    Engine::StepFrame();
    EXPECT_THAT(Announced, testing::ElementsAre(10001));

    auto low = EntityComponentExtension::GetGameEntity(*Entities, 10000);
    auto high = EntityComponentExtension::GetGameEntity(*Entities, 10001);
    ASSERT_TRUE(low);
    ASSERT_TRUE(high);
    EXPECT_EQ(high->Id(), 10001);
    // The data travels as the show's user data, with the asset in the group's folder.
    EXPECT_EQ(high->GetEntity()->EntityAssetName(), "Assets/Zarn/AssetsHotfix/BaseAssets/EntityPrefabs/Cart.prefab");
    EXPECT_FALSE(EntityComponentExtension::GetGameEntity(*Entities, 4242));

    // Hiding sends nothing; a second show of the same id announces again.
    EntityComponentExtension::HideEntity(*Entities, *high);
    Engine::StepFrame();
    EXPECT_FALSE(Entities->HasEntity(10001));
    high = nullptr;
    EntityComponentExtension::ShowEntity<CartLogic>(*Entities, "Carts", 0, Cart(10001));
    Engine::StepFrame();
    Engine::StepFrame();
    EXPECT_THAT(Announced, testing::ElementsAre(10001, 10001));
    // Close hides through the manager.
    EntityComponentExtension::GetGameEntity(*Entities, 10001)->Close();
    EXPECT_FALSE(Entities->HasEntity(10001));
    EXPECT_THAT(Announced, testing::ElementsAre(10001, 10001));
}

TEST_F(EntityComponentExtensionTest, AnEntityOfAnotherLogicClassIsNoGameEntity)
{
    Entities->AddEntityGroup("Plain", 60, 60, 60, 60);
    Entities->ShowEntity<PlainLogic>(5, "Assets/Zarn/AssetsHotfix/BaseAssets/EntityPrefabs/Cart.prefab", "Plain");
    Engine::StepFrame();
    ASSERT_TRUE(Entities->HasEntity(5));
    EXPECT_FALSE(EntityComponentExtension::GetGameEntity(*Entities, 5));
}

TEST_F(EntityComponentExtensionTest, SafeReleaseSwallowsARefusedRecord)
{
    auto record = Platform::Framework::ReferencePool::Acquire<Pooled>();
    ReferencePoolExtension::SafeRelease(record);
    EXPECT_NO_THROW(ReferencePoolExtension::SafeRelease(record)); // given back twice: refused, dropped
    EXPECT_NO_THROW(ReferencePoolExtension::SafeRelease(nullptr));
}

TEST(EntityDataTest, StartsAtZeroValues)
{
    EntityData data(3, 9, "Group", "Asset");
    EXPECT_EQ(data.Id(), 3);
    EXPECT_EQ(data.TypeId(), 9);
    EXPECT_EQ(data.GroupName(), "Group");
    EXPECT_EQ(data.AssetName(), "Asset");
    EXPECT_EQ(data.Position().x, 0.0f);
    EXPECT_EQ(data.Rotation().w, 0.0f);
    EXPECT_FALSE(data.IsOwner);
}

} // namespace
