// Sprite collections, headless: three requests in one frame start one load and are served in
// order; a pooled collection serves inside the call; the sweep and the pool let an unused
// collection go so the next request loads it again; a failed load lets its waiters go and the
// next request tries again; the sprite-name rule; a collection file that is damaged or reaches
// outside its folder.
#include "../../Platform/Framework/FrameworkTestSupport.h"

#include "HotfixFramework.Runtime/Asset/SpriteCollectionComponent.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Render/Texture.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

#include <gmock/gmock.h>

using namespace HotfixFramework::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Framework::FrameworkComponents;
using testing::HasSubstr;

namespace {

// The resource manager drops the part up to "AssetsHotfix/" and looks below its read-only path
// with ".json" added, so this is Dir()/BaseAssets/UI/Icons.asset.json on disk.
const std::string kIcons = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/Icons.asset";

class SpriteCollectionComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        Platform::Framework::FrameworkRoot::RegisterComponentTypes();
        auto root = Platform::Framework::FrameworkRoot::Create();
        Resources = &FrameworkComponents::Get<Platform::Framework::ResourceComponent>()->Manager();
        // Points loads at the test's own folder, so a collection exists only once WriteIcons has
        // run.
        Resources->SetReadOnlyPath(Dir());
        Sprites = GameObject::Create("Customs", root)->AddComponent<SpriteCollectionComponent>();
        Engine::StepFrame();
        for (int i = 0; i < 3; ++i) {
            Images.push_back(GameObject::Create("Icon" + std::to_string(i))->AddComponent<Platform::UI::Image>());
        }
    }
    // Kept out of SetUp so that a test can ask for the collection while its file is still missing.
    // The 8 x 4 picture is split into two 4 x 4 halves, starting at x = 0 for the sword and x = 4
    // for the shield. The bow gives no rect, which the format allows.
    void WriteIcons()
    {
        std::filesystem::create_directories(Dir() / "BaseAssets/UI");
        Platform::Engine::Texture::Create(8, 4)->SavePng(Dir() / "BaseAssets/UI/Icons.png");
        Write("BaseAssets/UI/Icons.asset.json", R"({"sprites": [
            {"path": "UI/Icons/sword.png", "texture": "Icons.png", "rect": [0, 0, 4, 4]},
            {"path": "UI/Icons/shield.png", "texture": "Icons.png", "rect": [4, 0, 4, 4]},
            {"path": "UI/old.set/bow", "texture": "Icons.png"}]})");
    }
    // Builds a request for one of the three images, always against the same collection, so that
    // several requests compete for one load.
    std::shared_ptr<WaitSetImage> Request(size_t image, const std::string& sprite)
    {
        return WaitSetImage::Create(Images[image], kIcons, sprite);
    }

    // Not owned: it points into the root's resource component.
    Platform::Framework::ResourceManager* Resources = nullptr;
    std::shared_ptr<SpriteCollectionComponent> Sprites;
    std::vector<std::shared_ptr<Platform::UI::Image>> Images;
};

TEST_F(SpriteCollectionComponentTest, ThreeRequestsStartOneLoadAndAreServedInOrder)
{
    WriteIcons();
    std::vector<std::string> served;
    Sprites->SetSprite(Request(0, "UI/Icons/sword.png"));
    Sprites->SetSprite(Request(1, "UI/Icons/shield.png"));
    Sprites->SetSpriteAsync(Request(2, "UI/old.set/bow")).Forget();
    // The first request starts the load and the next two join its queue: one load, three waiting.
    // The plain and the async call share that queue.
    EXPECT_EQ(Resources->PendingLoadCount(), 1u);
    EXPECT_TRUE(Sprites->IsBeingLoaded(kIcons));
    EXPECT_EQ(Sprites->WaitingCount(kIcons), 3u);
    Engine::StepFrame();
    ASSERT_TRUE(Images[0]->sprite() && Images[1]->sprite() && Images[2]->sprite());
    EXPECT_EQ(Images[0]->sprite()->name(), "sword");
    EXPECT_EQ(Images[1]->sprite()->name(), "shield");
    EXPECT_EQ(Images[2]->sprite()->name(), "bow");
    EXPECT_EQ(Sprites->WaitingCount(kIcons), 0u);
    EXPECT_FALSE(Sprites->IsBeingLoaded(kIcons));
    // Counts served images, not collections: three images hold sprites from the one pooled
    // collection.
    EXPECT_EQ(Sprites->LiveCount(), 3u);
    EXPECT_EQ(Sprites->CollectionPool()->Count(), 1u);

    // A pooled collection serves inside the call; a path it lacks clears the image.
    auto extra = GameObject::Create("Extra")->AddComponent<Platform::UI::Image>();
    SetSpriteExtensions::SetSprite(extra, kIcons, "UI/Icons/sword.png");
    ASSERT_TRUE(extra->sprite());
    // The same sprite object, not an equal copy, so images that show one path share it.
    EXPECT_EQ(extra->sprite(), Images[0]->sprite());
    SetSpriteExtensions::SetSprite(extra, kIcons, "UI/Icons/missing.png");
    EXPECT_EQ(extra->sprite(), nullptr);
    EXPECT_EQ(Resources->PendingLoadCount(), 0u);
}

TEST_F(SpriteCollectionComponentTest, AnUnusedCollectionLeavesThePoolAndLoadsAgain)
{
    WriteIcons();
    // All three images start on the same sprite, so what separates them at the sweep is only what
    // they show by then.
    for (size_t i = 0; i < 3; ++i) {
        Sprites->SetSprite(Request(i, "UI/Icons/sword.png"));
    }
    Engine::StepFrame();
    // One image keeps a sprite of its setter's name across sweeps; the others show other ones.
    auto other = Platform::Engine::Sprite::Create(Platform::Engine::Texture::Create(1, 1), "other");
    // One image now shows a foreign sprite and the other none; both count as no longer using the
    // collection.
    Images[1]->SetSprite(other);
    Images[2]->SetSprite(nullptr);
    // Long enough for a sweep. Images[0] still shows its sword, so one live entry remains, and
    // that one is enough to keep the collection from being released.
    Engine::Run(1900);
    EXPECT_EQ(Sprites->LiveCount(), 1u);
    EXPECT_EQ(Sprites->CollectionPool()->CanReleaseCount(), 0u);
    Images[0]->SetSprite(other);
    Engine::Run(1900);
    EXPECT_EQ(Sprites->LiveCount(), 0u);
    // The sweep only hands the collection back. It stays in the pool, free to be released, until
    // it has been unused for long enough.
    EXPECT_EQ(Sprites->CollectionPool()->CanReleaseCount(), 1u);
    // 7500 frames, or 125 seconds at 60 frames a second, for the pool to drop what nobody uses.
    Engine::Run(60 * 125);
    EXPECT_EQ(Sprites->CollectionPool()->Count(), 0u);
    EXPECT_EQ(Resources->LoadedAssetCount(), 0u) << "unloaded with the pool's release";

    Sprites->SetSprite(Request(0, "UI/Icons/shield.png"));
    // A pending load shows that the collection is read again, not served from something left over.
    EXPECT_EQ(Resources->PendingLoadCount(), 1u);
    Engine::StepFrame();
    EXPECT_EQ(Images[0]->sprite()->name(), "shield");
}

TEST_F(SpriteCollectionComponentTest, AFailedLoadLetsItsWaitersGoAndTheNextRequestTriesAgain)
{
    // One image starts with a sprite and the other without, to show that a failed load neither
    // clears nor sets anything.
    auto kept = Platform::Engine::Sprite::Create(Platform::Engine::Texture::Create(1, 1), "kept");
    Images[0]->SetSprite(kept);
    Sprites->SetSprite(Request(0, "UI/Icons/sword.png"));
    Sprites->SetSpriteAsync(Request(1, "UI/Icons/sword.png")).Forget();
    Engine::StepFrame();
    EXPECT_EQ(Images[0]->sprite(), kept) << "unchanged";
    EXPECT_EQ(Images[1]->sprite(), nullptr);
    // Both the loading mark and the queue have to go after a failure; a mark left behind would
    // make the next request wait for a load that never ends.
    EXPECT_FALSE(Sprites->IsBeingLoaded(kIcons));
    EXPECT_EQ(Sprites->WaitingCount(kIcons), 0u);

    WriteIcons();
    Sprites->SetSpriteAsync(Request(1, "UI/Icons/sword.png")).Forget();
    EXPECT_EQ(Resources->PendingLoadCount(), 1u);
    Engine::StepFrame();
    ASSERT_TRUE(Images[1]->sprite());
    EXPECT_EQ(Images[1]->sprite()->name(), "sword");
}

TEST_F(SpriteCollectionComponentTest, ADamagedCollectionFileFailsNamingTheFile)
{
    std::filesystem::create_directories(Dir() / "BaseAssets/UI");
    // Each text is paired with a part of the message it must cause. The first two leave the
    // collection's folder by a climbing and by an absolute path; the third name is allowed but has
    // no file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"sprites": [{"path": "a", "texture": "../../secret.png"}]})", "not a file beside"},
        {R"({"sprites": [{"path": "a", "texture": "/etc/x.png"}]})", "not a file beside"},
        {R"({"sprites": [{"path": "a", "texture": "Missing.png"}]})", "Missing.png"},
        {R"({"sprites": "none"})", "no \"sprites\""},
        {R"({"sprites": )", "not JSON"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            // Parse gets the text directly, so no JSON file has to exist. The path supplies the
            // folder for the textures and the name shown in the error.
            SpriteCollection::Parse(kIcons, text, Dir() / "BaseAssets/UI/Icons.asset.json");
            // Reached only if Parse did not throw. An exception that is not a std::runtime_error
            // is not caught here and fails the test as well.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr("Icons.asset.json")) << text;
            EXPECT_THAT(e.what(), HasSubstr(expected)) << text;
        }
    }
}

TEST(WaitSetImageTest, TheSpriteNameIsTheFileNameWithoutItsExtension)
{
    // Only the last dot after the last slash cuts the name: "UI/old.set/sword" keeps "sword"
    // although a folder has a dot, "x.tar.gz" loses just ".gz", and a path that ends in a slash
    // gives an empty name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"UI/Icons/sword.png", "sword"},
        {"UI/old.set/sword", "sword"},
        {"a/b.c/d", "d"},
        {"sword.png", "sword"},
        {"sword", "sword"},
        {"a/b/", ""},
        {"x.tar.gz", "x.tar"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(WaitSetImage::GetSpriteName(path), name) << path;
    }
}

} // namespace
