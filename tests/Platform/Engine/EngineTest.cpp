// The frame: stage order (input, Update, task continuations, LateUpdate, late hooks,
// destruction), hooks, Run and Quit, and the clean-up path tests rely on.
#include "EngineFixture.h"

#include "Platform/Engine/Application.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/Tasks/Task.h"

#include <gmock/gmock.h>

using namespace Platform::Engine;
using namespace EngineTests;
using ::testing::ElementsAre;
namespace Tasks = Platform::Tasks;

namespace {

using FrameTest = EngineTest;

// The label is taken by value, so the coroutine keeps its own copy across the suspension; a
// reference to the caller's temporary string would dangle by the time the second note is written.
Tasks::Task<void> yieldOnce(std::string label)
{
    Note(label + " before yield");
    co_await Tasks::Yield();
    Note(label + " resumed in frame " + std::to_string(Time::frameCount()));
}

// Starts a coroutine from its first Update and destroys a victim then.
class Starter : public Component
{
public:
    std::shared_ptr<GameObject> Victim;
    void Update() override
    {
        Note("Update " + std::to_string(Time::frameCount()));
        if (Time::frameCount() == 1) {
            // The body runs at once up to its yield, so "task before yield" lands inside Update 1.
            // The rest waits for a continuation stage, and a yield made during Update skips the
            // one of its own frame: it resumes in frame 2, between Update and LateUpdate.
            yieldOnce("task").Forget();
            // Takes effect once the late hooks are done, which is why "OnDestroy 1" closes frame 1
            // instead of following "Update 1".
            GameObject::Destroy(Victim);
        }
    }
    void LateUpdate() override { Note("LateUpdate " + std::to_string(Time::frameCount())); }
};

class Victim : public Component
{
public:
    void OnDestroy() override { Note("OnDestroy " + std::to_string(Time::frameCount())); }
};

TEST_F(FrameTest, StagesRunInOrder)
{
    Engine::AddInputHook([] { Note("input " + std::to_string(Time::frameCount())); });
    Engine::AddLateHook([] { Note("late hook " + std::to_string(Time::frameCount())); });
    auto starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->Victim = GameObject::Create("Victim");
    starter->Victim->AddComponent<Victim>();

    Engine::Run(2);
    EXPECT_THAT(g_Journal,
                ElementsAre("input 1", "Update 1", "task before yield", "LateUpdate 1", "late hook 1",
                            "OnDestroy 1", //
                            "input 2", "Update 2", "task resumed in frame 2", "LateUpdate 2", "late hook 2"));
}

TEST_F(FrameTest, EachStageIsReportedWhileItRuns)
{
    std::vector<Engine::Stage> seen;
    Engine::AddInputHook([&seen] { seen.push_back(Engine::stage()); });
    Engine::AddLateHook([&seen] { seen.push_back(Engine::stage()); });
    // Posted before the late hooks' turn although it is registered last: the stage decides the
    // order, so the continuation is seen between the two hooks.
    Tasks::PlayerLoop::Instance().Post([&seen] { seen.push_back(Engine::stage()); });
    EXPECT_EQ(Engine::stage(), Engine::Stage::Idle);
    Engine::StepFrame();
    EXPECT_THAT(seen, ElementsAre(Engine::Stage::Input, Engine::Stage::Continuations, Engine::Stage::LateHooks));
    EXPECT_EQ(Engine::stage(), Engine::Stage::Idle);
}

TEST_F(FrameTest, HooksRunByOrderAndCanBeRemoved)
{
    // A higher order runs later, so "draw" at 100 follows "http" at 10 although it was added
    // first.
    auto late = Engine::AddLateHook([] { Note("draw"); }, 100);
    Engine::AddLateHook([] { Note("http"); }, 10);
    CallbackId selfRemoving = 0;
    // The id is known only after AddInputHook returns, so the lambda captures the variable by
    // reference and reads it when the frame runs. Removing a hook from inside its own call has to
    // work, and it must not run in the second frame.
    selfRemoving = Engine::AddInputHook([&selfRemoving] {
        Note("once");
        Engine::RemoveHook(selfRemoving);
    });
    Engine::StepFrame();
    EXPECT_TRUE(Engine::RemoveHook(late));
    // An id that is already removed gives false, not an exception.
    EXPECT_FALSE(Engine::RemoveHook(late));
    Engine::StepFrame();
    EXPECT_THAT(g_Journal, ElementsAre("once", "http", "draw", "http"));
}

TEST_F(FrameTest, RunStopsWhenQuitIsRequested)
{
    Engine::AddLateHook([] {
        if (Time::frameCount() == 3) {
            Application::Quit();
        }
    });
    // Quit comes from a late hook of frame 3. That frame still counts, and Run returns the 3
    // frames it ran instead of the 10 it was allowed.
    EXPECT_EQ(Engine::Run(10), 3);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Time::frameCount(), 3);
}

class Nested : public Component
{
public:
    void Update() override
    {
        EXPECT_THROW(Engine::StepFrame(), std::logic_error);
        EXPECT_THROW(Engine::Shutdown(), std::logic_error);
        // Shows that Update ran at all; without this entry the test would pass even if the two
        // checks above were skipped.
        Note("checked");
    }
};

TEST_F(FrameTest, FramesCannotNestAndNeedAStartedEngine)
{
    GameObject::Create("N")->AddComponent<Nested>();
    Engine::StepFrame();
    EXPECT_THAT(g_Journal, ElementsAre("checked"));
    EXPECT_THROW(Engine::Start(), std::logic_error);
    Engine::Shutdown();
    EXPECT_THROW(Engine::StepFrame(), std::logic_error);
    Engine::Start();
}

// The predicate never turns true, so the coroutine stays suspended with its own strong reference
// to the holder. Shutdown has to drop the wait and destroy the object in spite of that reference.
Tasks::Task<void> waitForever(std::shared_ptr<GameObject> holder)
{
    co_await Tasks::WaitUntil([] { return false; });
    Note("never " + holder->name());
}

TEST_F(FrameTest, ShutdownDestroysEverythingAndResetsClocksAndTasks)
{
    auto keep = GameObject::Create("Keep");
    keep->AddComponent<Recorder>("keep");
    GameObject::DontDestroyOnLoad(keep);
    auto plain = GameObject::Create("Plain");
    plain->AddComponent<Recorder>("plain");
    waitForever(plain).Forget();
    Time::SetTimeScale(0.5f);
    Engine::Run(3);
    // Makes sure that a wait is really pending, or the zero expected after Shutdown would prove
    // nothing.
    EXPECT_GT(Tasks::PlayerLoop::Instance().PendingWaits(), 0u);
    g_Journal.clear();

    Engine::Shutdown();
    // Objects of the scene go before those marked DontDestroyOnLoad, although "keep" was created
    // first.
    EXPECT_THAT(g_Journal, ElementsAre("plain.OnDisable", "plain.OnDestroy", "keep.OnDisable", "keep.OnDestroy"));
    // The local pointers still hold both objects, so this tests their destroyed state and not
    // whether their memory was released.
    EXPECT_FALSE(IsAlive(keep));
    EXPECT_FALSE(IsAlive(plain));
    EXPECT_EQ(Tasks::PlayerLoop::Instance().PendingWaits(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Application::isPlaying());
    EXPECT_EQ(SceneManager::GetLoadedScenes().size(), 0u);
    Engine::Start();
    EXPECT_TRUE(Application::isPlaying());
}

} // namespace
