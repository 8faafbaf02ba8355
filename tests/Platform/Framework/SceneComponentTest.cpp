// Scene component: loads on the next frame, reports success or failure as framework events.
#include "FrameworkTestSupport.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Scene/SceneComponent.h"
#include "Platform/Framework/Scene/SceneEvents.h"

using namespace Platform::Framework;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

// Loads and unloads scenes through the SceneComponent of a framework created for each test, and
// checks both the live objects and the events sent. The fixture's handlers turn success and
// failure events into ok: and fail: entries in Log, which the tests read after stepping frames.
// Request, load and event fall at different points in the frame sequence, so the number of frames
// stepped before a check matters.
class SceneComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        FrameworkRoot::RegisterComponentTypes();
        FrameworkRoot::Create();
        // Has to be set before the first load, as scene assets are looked up below this directory.
        FrameworkComponents::Get<ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        auto events = FrameworkComponents::Get<EventComponent>();
        events->Subscribe(LoadSceneSuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              // The cast holds because the handler is subscribed under this same
                              // type's EventId.
                              Log.push_back("ok:" + static_cast<const LoadSceneSuccessEventArgs&>(e).SceneAssetName);
                          }));
        events->Subscribe(LoadSceneFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              Log.push_back("fail:" + static_cast<const LoadSceneFailureEventArgs&>(e).ErrorMessage);
                          }));
    }
    std::vector<std::string> Log;
};

TEST_F(SceneComponentTest, LoadsATemplateSceneOnTheNextFrame)
{
    Write("BaseAssets/Scenes/World.unity.json",
          R"({"name":"World","children":[{"name":"Map"},{"name":"Camera","position":[0,0,-10]}]})");
    auto scenes = FrameworkComponents::Get<SceneComponent>();
    const std::string asset = "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/World.unity";
    // Belongs to no scene file; it is there to show that loading a scene clears out the objects
    // present before.
    auto leftOver = GameObject::Create("OldSceneObject");
    scenes->LoadScene(asset);
    EXPECT_TRUE(scenes->SceneIsLoading(asset));
    // A second request for a scene still loading is refused with an exception, not queued or
    // ignored.
    EXPECT_THROW(scenes->LoadScene(asset), std::invalid_argument);
    Engine::StepFrame(); // the scene loads in this frame's update; its event arrives next frame
    EXPECT_TRUE(scenes->SceneIsLoaded(asset));
    EXPECT_NE(GameObject::Find("Camera"), nullptr);
    EXPECT_FALSE(Platform::Engine::IsAlive(leftOver));
    // ZarnGF is not in the scene file either, yet it must survive the load that destroyed
    // leftOver.
    EXPECT_NE(GameObject::Find("ZarnGF"), nullptr);
    Engine::StepFrame();
    EXPECT_EQ(Log, (std::vector<std::string>{"ok:" + asset}));

    scenes->UnloadScene(asset);
    Engine::StepFrame();
    Engine::StepFrame();
    EXPECT_FALSE(scenes->SceneIsLoaded(asset));
    EXPECT_EQ(GameObject::Find("Camera"), nullptr);
}

TEST_F(SceneComponentTest, AMissingSceneReportsFailure)
{
    auto scenes = FrameworkComponents::Get<SceneComponent>();
    scenes->LoadScene("Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/Nowhere.unity");
    // Two frames: one for the load attempt, one for its event to arrive.
    Engine::Run(2);
    // Stops the test here if nothing was logged, since Log[0] below would be out of range.
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_NE(Log[0].find("fail:Load scene failure: scene asset"), std::string::npos) << Log[0];
    EXPECT_NE(Log[0].find("Nowhere.unity"), std::string::npos);
    EXPECT_FALSE(scenes->SceneIsLoaded("Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/Nowhere.unity"));
}

// The load runs at the end of the frame it was taken up in; a scene whose objects cannot be built
// then is reported as a failure, and is not counted as loaded.
TEST_F(SceneComponentTest, ASceneThatFailsToBuildReportsFailure)
{
    // The JSON is well formed and only the component type is unknown, so the failure arises while
    // the objects are built, not while the file is parsed.
    Write("BaseAssets/Scenes/Broken.unity.json",
          R"({"name":"Broken","children":[{"name":"Map","components":[{"type":"Tests.No.Such.Component"}]}]})");
    auto scenes = FrameworkComponents::Get<SceneComponent>();
    const std::string asset = "Assets/Zarn/AssetsHotfix/BaseAssets/Scenes/Broken.unity";
    scenes->LoadScene(asset);
    Engine::Run(2);
    ASSERT_EQ(Log.size(), 1u);
    EXPECT_NE(Log[0].find("fail:Load scene failure: "), std::string::npos) << Log[0];
    // The type's name has to reach the message, so that the faulty entry can be found in the scene
    // file.
    EXPECT_NE(Log[0].find("Tests.No.Such.Component"), std::string::npos) << Log[0];
    EXPECT_FALSE(scenes->SceneIsLoaded(asset));
}

} // namespace
