// Application: playing state, quit request, and the low-memory, focus and pause notifications.
#include "EngineFixture.h"

#include "Platform/Engine/Application.h"

#include <gmock/gmock.h>

using namespace Platform::Engine;
using namespace EngineTests;
using ::testing::ElementsAre;

namespace {

using ApplicationTest = EngineTest;

// Drives the application-wide notifications directly and checks who hears them. Components write
// their callbacks to the shared journal, while low-memory listeners append to a local list, so
// both order and omissions show up. The last test covers the playing state and a run entered after
// a quit request.
TEST_F(ApplicationTest, FocusAndPauseReachActiveEnabledComponentsOnly)
{
    GameObject::Create("A")->AddComponent<Recorder>("a");
    auto disabled = GameObject::Create("B")->AddComponent<Recorder>("b");
    disabled->SetEnabled(false);
    auto inactive = GameObject::Create("C");
    inactive->AddComponent<Recorder>("c");
    inactive->SetActive(false);
    auto survivor = GameObject::Create("D");
    survivor->AddComponent<Recorder>("d");
    GameObject::DontDestroyOnLoad(survivor);
    // Drops the Awake and OnEnable entries from the setup, leaving the journal to the
    // notifications.
    g_Journal.clear();

    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    // The disabled b and the inactive c are missing, while d is still reached after
    // DontDestroyOnLoad.
    EXPECT_THAT(g_Journal, ElementsAre("a.Focus(false)", "d.Focus(false)", "a.Pause(true)", "d.Pause(true)"));
}

TEST_F(ApplicationTest, LowMemoryListenersRunInOrderAndFailuresAreLogged)
{
    Platform::Core::LogCapture capture;
    std::vector<std::string> calls;
    // The number sets the order, lowest first: this listener has 5 and is added first, yet runs
    // after the one with 1.
    Application::AddLowMemoryListener([&calls] { calls.push_back("pools"); }, 5);
    Application::AddLowMemoryListener([] { throw std::runtime_error("cache gone"); }, 1);
    auto id = Application::AddLowMemoryListener([&calls] { calls.push_back("textures"); }, 1);
    Application::NotifyLowMemory();
    EXPECT_THAT(calls, ElementsAre("textures", "pools"));
    EXPECT_TRUE(capture.Contains(Platform::Core::LogType::Error, "cache gone"));
    EXPECT_TRUE(Application::RemoveLowMemoryListener(id));
    Application::NotifyLowMemory();
    // After the removal the second notification adds just "pools" to the two earlier entries; the
    // throwing listener still does not stop it.
    EXPECT_THAT(calls, ElementsAre("textures", "pools", "pools"));
}

TEST_F(ApplicationTest, PlayingAndQuit)
{
    EXPECT_TRUE(Application::isPlaying());
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Engine::Run(5), 0);
}

} // namespace
