// The asset instance pool, headless: serial ids shared by every component, an answer for every
// request under its own serial id, pool hits answered inside the call with the recycled instance,
// two loads of one path giving two instances, recycling that happens once, and the bundle road.
#include "../../Platform/Framework/FrameworkTestSupport.h"

#include "HotfixFramework.Runtime/Asset/AssetObjectComponent.h"
#include "HotfixFramework.Runtime/Asset/Texture2DAsset.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Texture.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

using namespace HotfixFramework::Runtime;
using Platform::Core::RefObject;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

const std::string kBox = "Assets/Zarn/AssetsHotfix/BaseAssets/Test/Box.prefab";
const std::string kPicture = "Assets/Zarn/AssetsHotfix/BaseAssets/Test/Picture.png";

// One completed request, as the callback received it.
struct Answer
{
    bool Success;
    // Keeps the object's memory while the answer is stored, so whether the engine destroyed it has
    // to be asked with IsAlive.
    std::shared_ptr<RefObject> Instance;
    int SerialId;
};

class AssetObjectComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    // The order matters: component types are registered before the root is created, the template
    // and the read-only path are in place before any load, and one frame runs so that the
    // component can start.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        Write("BaseAssets/Test/Box.prefab.json", R"({"name": "Box", "children": [{"name": "Lid"}]})");
        auto root = Platform::Framework::FrameworkRoot::Create();
        Platform::Framework::FrameworkComponents::Get<Platform::Framework::ResourceComponent>()
            ->Manager()
            .SetReadOnlyPath(Dir());
        Customs = GameObject::Create("Customs", root);
        Pool = Customs->AddComponent<AssetObjectComponent>();
        // The component makes its pool in Start, which runs with the next frame; before that
        // InstancePool has nothing to give.
        Engine::StepFrame(); // Start: the pool
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use the pool without checking it.
        ASSERT_TRUE(Pool->InstancePool());
    }

    // Makes a callback that appends to Answers, so the vector shows the order in which answers
    // arrived. It captures the fixture and must not be called after the fixture is gone.
    LoadAssetObjectComplete Record()
    {
        return [this](bool ok, const std::shared_ptr<RefObject>& instance, int serial) {
            Answers.push_back({ok, instance, serial});
        };
    }

    // The object that hosts the component; recycled instances are parked under it.
    std::shared_ptr<GameObject> Customs;
    std::shared_ptr<AssetObjectComponent> Pool;
    std::vector<Answer> Answers;
};

TEST_F(AssetObjectComponentTest, SerialIdsCountAcrossComponentsAndPoolSettingsReachThePool)
{
    // The counter is shared and other tests advance it too, so only differences are checked: if
    // this call gives 7, the load takes 8 and the next call gives 9.
    int first = AssetObjectComponent::GenSerialId();
    int second = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "box", Record());
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(AssetObjectComponent::GenSerialId(), first + 2);
    // No frame has run since the request, so it is still pending, both by serial id and by path.
    EXPECT_TRUE(Pool->IsLoadingAssetObjectById(second));
    EXPECT_TRUE(Pool->IsLoadingAssetObject(kBox));

    // The four settings of the hosting object go to the pool, defaults first.
    const auto& pool = *Pool->InstancePool();
    EXPECT_EQ(pool.Name(), AssetObjectComponent::kPoolName);
    EXPECT_FALSE(pool.AllowMultiSpawn());
    EXPECT_FLOAT_EQ(pool.AutoReleaseInterval(), 5.0f);
    EXPECT_EQ(pool.Capacity(), 16u);
    EXPECT_FLOAT_EQ(pool.ExpireTime(), 60.0f);
    // The change goes through the component, yet is seen in the reference taken before: the
    // existing pool is adjusted, not replaced.
    Pool->SetInstanceCapacity(3);
    EXPECT_EQ(pool.Capacity(), 3u);
    // A negative expire time is refused with an exception.
    EXPECT_THROW(Pool->SetInstanceExpireTime(-1), std::invalid_argument);
}

TEST_F(AssetObjectComponentTest, APoolHitAnswersInsideTheCallWithTheRecycledInstance)
{
    int serial = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "box", Record());
    EXPECT_TRUE(Answers.empty()) << "a load answers on a later frame";
    Engine::StepFrame();
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_TRUE(Answers[0].Success);
    EXPECT_EQ(Answers[0].SerialId, serial);
    auto box = std::dynamic_pointer_cast<GameObject>(Answers[0].Instance);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->name(), "Box");
    // Once answered, the request leaves no trace in the loading state or among the pending
    // callbacks.
    EXPECT_FALSE(Pool->IsLoadingAssetObjectById(serial));
    EXPECT_EQ(Pool->PendingCallbackCount(), 0u);

    Pool->RecycleAsset(serial);
    // Recycling doesn't destroy the object: it is switched off and moved under the hosting object,
    // ready for reuse.
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(box->parent(), Customs);
    Pool->RecycleAsset(serial); // a second time: nothing more (the pool would refuse a second unspawn)
    Pool->RecycleAsset(987654); // never delivered

    int again = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "box", Record());
    ASSERT_EQ(Answers.size(), 2u) << "a pool hit answers before the call returns";
    EXPECT_EQ(Answers[1].SerialId, again);
    // The very same object comes back under a new serial id, and the count of 1 shows that no
    // second one was made.
    EXPECT_EQ(Answers[1].Instance, box);
    EXPECT_EQ(Pool->InstancePool()->Count(), 1u);
}

TEST_F(AssetObjectComponentTest, TwoLoadsOfOnePathGiveTwoInstances)
{
    int a = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "a", Record());
    // Requested before the first has been answered, so there is no idle instance to reuse and the
    // load must make its own.
    int b = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "b", Record());
    Engine::StepFrame();
    ASSERT_EQ(Answers.size(), 2u);
    EXPECT_EQ(Answers[0].SerialId, a);
    EXPECT_EQ(Answers[1].SerialId, b);
    EXPECT_NE(Answers[0].Instance, Answers[1].Instance);
    EXPECT_EQ(Pool->InstancePool()->Count(), 2u);
    // Neither has been recycled, so both still count as delivered.
    EXPECT_EQ(Pool->DeliveredCount(), 2u);
}

TEST_F(AssetObjectComponentTest, FailuresAnswerWithTheirOwnSerialIdAndLeaveNoEntry)
{
    // A missing template on the resource road; a missing file, a bad file and a file whose root is
    // not the bundle's own asset on the bundle road.
    Write("bundles/Chest.prefab.json", R"({"name": "Lid"})");
    // Cut off after the colon, so it can't be parsed.
    Write("bundles/Broken.prefab.json", R"({"name": )");
    std::vector<int> serials;
    serials.push_back(AssetObjectComponentExtension::LoadGameObject(
        *Pool, "Assets/Zarn/AssetsHotfix/BaseAssets/Test/Missing.prefab", "missing", Record()));
    for (const char* file : {"bundles/None.prefab.json", "bundles/Broken.prefab.json", "bundles/Chest.prefab.json"}) {
        serials.push_back(
            Pool->LoadAssetAsyncWithOtherBundle((Dir() / file).string(), "b", typeid(RefObject), Record()));
    }
    // The two roads may need a different number of frames. The loop stops once every request has
    // answered and gives up after three frames instead of hanging.
    for (int i = 0; i < 3 && Answers.size() < serials.size(); ++i) {
        Engine::StepFrame();
    }
    ASSERT_EQ(Answers.size(), serials.size());
    std::vector<int> answered;
    for (const auto& a : Answers) {
        EXPECT_FALSE(a.Success);
        EXPECT_FALSE(a.Instance);
        answered.push_back(a.SerialId);
    }
    // Compared without order, since the requests needn't fail in the order they were made. Each
    // serial id must still appear exactly once.
    EXPECT_THAT(answered, testing::UnorderedElementsAreArray(serials));
    EXPECT_EQ(Pool->PendingCallbackCount(), 0u);
    for (int s : serials) {
        EXPECT_FALSE(Pool->IsLoadingAssetObjectById(s));
    }
}

TEST_F(AssetObjectComponentTest, TheBundleRoadPoolsItsInstanceUnderThePath)
{
    Write("bundles/Chest.prefab.json", R"({"name": "Chest"})");
    const std::string path = (Dir() / "bundles/Chest.prefab.json").string();
    int serial = Pool->LoadAssetAsyncWithOtherBundle(path, "chest", typeid(RefObject), Record());
    // Until it is answered, a bundle load is tracked by the full file path, the same key its
    // instance is pooled under.
    EXPECT_TRUE(Pool->IsLoadingAssetObject(path));
    for (int i = 0; i < 3 && Answers.empty(); ++i) {
        Engine::StepFrame();
    }
    ASSERT_EQ(Answers.size(), 1u);
    EXPECT_TRUE(Answers[0].Success);
    EXPECT_EQ(Answers[0].SerialId, serial);
    Pool->RecycleAsset(serial);
    Pool->LoadAssetAsyncWithOtherBundle(path, "chest", typeid(RefObject), Record());
    // No frame runs between the second request and this check, so the answer came from the pool
    // inside the call.
    ASSERT_EQ(Answers.size(), 2u);
    EXPECT_EQ(Answers[1].Instance, Answers[0].Instance);
}

TEST_F(AssetObjectComponentTest, ATextureInstanceIsACopyAndIsLetGoWhenRecycled)
{
    // Width and height differ, so a width of 4 shows that the picture itself was read and the
    // sides weren't swapped.
    Platform::Engine::Texture::Create(4, 2, Platform::Engine::Color::White())
        ->SavePng(Dir() / "BaseAssets/Test/Picture.png");
    int serial = AssetObjectComponentExtension::LoadTexture2D(*Pool, kPicture, "pic", Record());
    Engine::StepFrame();
    ASSERT_EQ(Answers.size(), 1u);
    auto texture = std::dynamic_pointer_cast<Texture2DAsset>(Answers[0].Instance);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Texture()->width(), 4);
    EXPECT_EQ(Pool->InstancePool()->Count(), 1u);
    Pool->RecycleAsset(serial);
    // Unlike a game object, which stays in the pool for reuse, a recycled texture leaves it at
    // once.
    EXPECT_EQ(Pool->InstancePool()->Count(), 0u) << "a recycled texture must not stay spawned for ever";
}

TEST_F(AssetObjectComponentTest, AnIdleInstanceIsDestroyedAfterItsExpireTime)
{
    // Both times are short, so that an expiry after one second, plus up to half a second until the
    // next release pass, falls within the two seconds run below.
    Pool->SetInstanceExpireTime(1.0f);
    Pool->SetInstanceAutoReleaseInterval(0.5f);
    int serial = AssetObjectComponentExtension::LoadGameObject(*Pool, kBox, "box", Record());
    Engine::StepFrame();
    ASSERT_EQ(Answers.size(), 1u);
    auto box = std::dynamic_pointer_cast<GameObject>(Answers[0].Instance);
    // The idle time counts from here; an instance still in use isn't meant to expire.
    Pool->RecycleAsset(serial);
    Engine::Run(120); // two seconds
    EXPECT_EQ(Pool->InstancePool()->Count(), 0u);
    // The test still holds a pointer to box, so this checks that the engine destroyed the object,
    // not that its memory was freed.
    EXPECT_FALSE(Platform::Engine::IsAlive(box));
}

} // namespace
