// Scenes: survivors across a load, destruction of everything else, builders and listeners.
#include "EngineFixture.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Scene.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform::Engine;
using namespace EngineTests;
using ::testing::ElementsAre;

namespace {

using SceneManagerTest = EngineTest;

TEST_F(SceneManagerTest, LoadingASceneKeepsSurvivorsAndDestroysTheRest)
{
    auto survivor = GameObject::Create("Survivor");
    survivor->AddComponent<Recorder>("survivor");
    auto survivorChild = GameObject::Create("Child", survivor);
    GameObject::DontDestroyOnLoad(survivor);
    auto goner = GameObject::Create("Goner");
    goner->AddComponent<Recorder>("goner");
    auto gonerChild = GameObject::Create("GonerChild", goner);
    EXPECT_EQ(survivor->scene()->name(), SceneManager::kSurvivorSceneName);
    EXPECT_EQ(survivorChild->scene(), survivor->scene());
    auto firstScene = SceneManager::GetActiveScene();
    EXPECT_EQ(firstScene->name(), SceneManager::kStartSceneName);

    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&loaded](Scene& scene) {
        loaded.push_back(scene.name() + " with " + std::to_string(scene.rootCount()) + " roots");
    });
    SceneManager::RegisterScene("World", [](Scene&) { GameObject::Create("Map"); });
    Engine::StepFrame();
    g_Journal.clear();

    SceneManager::LoadScene("World");
    EXPECT_THAT(g_Journal, ElementsAre("goner.OnDisable", "goner.OnDestroy"));
    EXPECT_FALSE(IsAlive(goner));
    EXPECT_FALSE(IsAlive(gonerChild));
    EXPECT_TRUE(IsAlive(survivor));
    EXPECT_TRUE(IsAlive(survivorChild));
    EXPECT_FALSE(firstScene->isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "World");
    EXPECT_THAT(loaded, ElementsAre("World with 1 roots"));
    EXPECT_NE(GameObject::Find("Map"), nullptr);
    EXPECT_EQ(GameObject::Find("Survivor/Child"), survivorChild);
    EXPECT_EQ(GameObject::Find("Goner"), nullptr);

    // The survivor keeps running; a second load still leaves it alone and replaces the scene.
    Engine::StepFrame();
    EXPECT_EQ(survivor->GetComponent<Recorder>()->Updates, 2);
    auto map = GameObject::Find("Map");
    SceneManager::LoadScene("World");
    EXPECT_FALSE(IsAlive(map));
    EXPECT_NE(GameObject::Find("Map"), nullptr);
    EXPECT_TRUE(IsAlive(survivor));
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, UnknownScenesAndNestedLoadsAreRefused)
{
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument);
    SceneManager::RegisterScene("Inner");
    SceneManager::RegisterScene("Outer", [](Scene&) { SceneManager::LoadScene("Inner"); });
    EXPECT_THROW(SceneManager::LoadScene("Outer"), std::logic_error);
    // The failed load left a usable state.
    SceneManager::LoadScene("Inner");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Inner");
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOnAChildOnlyWarns)
{
    Platform::Core::LogCapture capture;
    auto root = GameObject::Create("Root");
    auto child = GameObject::Create("Child", root);
    GameObject::DontDestroyOnLoad(child);
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Warning, "'Child' is not a root object"));
    SceneManager::RegisterScene("Next");
    SceneManager::LoadScene("Next");
    EXPECT_FALSE(IsAlive(child));
}

// Creates objects from OnDestroy, the way a careless component might during a load.
class Respawner : public Component
{
public:
    void OnDestroy() override { GameObject::Create("Respawned"); }
};

TEST_F(SceneManagerTest, ObjectsCreatedWhileTheOldSceneIsDestroyedDoNotLeakIntoTheNewOne)
{
    GameObject::Create("R")->AddComponent<Respawner>();
    SceneManager::RegisterScene("Next");
    SceneManager::LoadScene("Next");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u);
    EXPECT_EQ(GameObject::Find("Respawned"), nullptr);
}

// Loads the next scene from its Update, as a procedure does.
class Loader : public Component
{
public:
    void Update() override
    {
        Note("loader.Update");
        SceneManager::LoadScene("Next");
    }
    void OnDestroy() override { Note("loader.OnDestroy"); }
};

// Asked for during a frame, the load runs at the end of it: the old scene finishes the frame and
// goes after its late updates; the new one wakes then and starts with the next frame.
TEST_F(SceneManagerTest, ALoadFromUpdateRunsAtTheEndOfTheFrameAndStartsTheNewSceneNextFrame)
{
    GameObject::Create("Loader")->AddComponent<Loader>();
    GameObject::Create("Later")->AddComponent<Recorder>("later");
    SceneManager::RegisterScene("Next", [](Scene&) { GameObject::Create("Fresh")->AddComponent<Recorder>("fresh"); });
    g_Journal.clear();
    Engine::StepFrame();
    EXPECT_THAT(g_Journal,
                ElementsAre("later.Start", "loader.Update", "later.Update", "later.LateUpdate", "loader.OnDestroy",
                            "later.OnDisable", "later.OnDestroy", "fresh.Awake", "fresh.OnEnable"));
    g_Journal.clear();
    Engine::StepFrame();
    EXPECT_THAT(g_Journal, ElementsAre("fresh.Start", "fresh.Update", "fresh.LateUpdate"));
}

// A load's outcome goes to its caller: thrown between frames, or handed to `onDone` (at once or at
// the end of the frame), or else logged when the load ran at the end of a frame.
TEST_F(SceneManagerTest, ABrokenBuilderIsReportedToTheCallerWhenTheLoadRuns)
{
    SceneManager::RegisterScene("Broken", [](Scene&) { throw std::runtime_error("builder broke"); });
    SceneManager::RegisterScene("Fine");
    EXPECT_THROW(SceneManager::LoadScene("Broken"), std::runtime_error);

    std::vector<std::string> outcomes;
    auto record = [&outcomes](std::exception_ptr failure) {
        try {
            if (failure) {
                std::rethrow_exception(failure);
            }
            outcomes.push_back("loaded in frame " + std::to_string(Time::frameCount()));
        } catch (const std::exception& e) {
            outcomes.push_back(std::string(e.what()) + " in frame " + std::to_string(Time::frameCount()));
        }
    };
    SceneManager::LoadScene("Broken", record); // between frames: at once
    EXPECT_THAT(outcomes, ElementsAre("builder broke in frame 0"));

    Platform::Core::LogCapture log;
    Engine::AddInputHook([&] {
        if (Time::frameCount() == 1) {
            SceneManager::LoadScene("Broken", record);
            SceneManager::LoadScene("Fine", record);
            SceneManager::LoadScene("Broken");                                       // nobody to tell: logged
            EXPECT_THROW(SceneManager::LoadScene("Nowhere"), std::invalid_argument); // refused at the call
            outcomes.push_back("asked");
        }
    });
    Engine::StepFrame();
    EXPECT_THAT(outcomes,
                ElementsAre("builder broke in frame 0", "asked", "builder broke in frame 1", "loaded in frame 1"));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "builder broke"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Broken");
}

} // namespace
