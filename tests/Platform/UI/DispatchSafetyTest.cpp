// Listeners that free their own control: a "start game" button that loads the game scene, a close
// button that destroys its panel at once; and listeners that complete tasks. The control outlives
// the walk of its listeners, the load or destroy happens at the end of the frame, and awaiters
// resume after the click.
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Time.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Platform/UI/Controls/Button.h"
#include "UITestSupport.h"

#include <string>
#include <vector>

namespace UITests {

namespace {

class DispatchSafetyTest : public UITest
{
protected:
    // A button (100..300, 100..200) that only the scene holds: the test keeps a weak reference.
    std::weak_ptr<Button> MakeButton(const std::vector<std::function<void()>>& listeners)
    {
        auto canvas = MakeCanvas("Menu");
        auto image = MakeImage(canvas, "Btn_Start", 100, 100, 200, 100, Color::White());
        auto button = image->gameObject()->AddComponent<Button>();
        for (const auto& listener : listeners) {
            button->onClick().AddListener(listener);
        }
        return button;
    }

    static std::string Alive(const std::weak_ptr<Button>& button) { return IsAlive(button) ? "alive" : "gone"; }
};

TEST_F(DispatchSafetyTest, AStartGameButtonLoadsTheSceneAtTheEndOfTheFrameAndItsOtherListenersStillRun)
{
    SceneManager::RegisterScene("Game", [](Scene&) { GameObject::Create("World"); });
    std::vector<std::string> log;
    std::weak_ptr<Button> button;
    button = MakeButton({
        [&] {
            SceneManager::LoadScene("Game");
            log.push_back("load asked in " + SceneManager::GetActiveScene()->name() + ", button " + Alive(button));
        },
        [&] { log.push_back("second listener, button " + Alive(button)); },
    });
    Engine::StepFrame();
    Click(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"load asked in Main, button alive", "second listener, button alive"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Game");
    EXPECT_TRUE(GameObject::Find("World"));
    EXPECT_FALSE(IsAlive(button));
    EXPECT_FALSE(GameObject::Find("Menu"));
    // Between frames a load still runs at once.
    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 1u);
}

TEST_F(DispatchSafetyTest, AButtonThatDestroysItsOwnPanelAtOnceGoesAtTheEndOfTheFrame)
{
    std::vector<std::string> log;
    std::weak_ptr<Button> button;
    button = MakeButton({
        [&] {
            GameObject::DestroyImmediate(GameObject::Find("Menu"));
            log.push_back("destroy asked, button " + Alive(button));
        },
        [&] { log.push_back("second listener, button " + Alive(button)); },
    });
    Engine::StepFrame();
    Click(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy asked, button alive", "second listener, button alive"}));
    EXPECT_FALSE(IsAlive(button));
    EXPECT_FALSE(GameObject::Find("Menu"));
    // Between frames it is at once.
    auto other = GameObject::Create("Other");
    GameObject::DestroyImmediate(other);
    EXPECT_FALSE(IsAlive(other));
}

Platform::Tasks::Task<void> noteWhenClicked(Platform::Tasks::Task<int> clicked, std::vector<std::string>* log)
{
    const int count = co_await clicked;
    log->push_back("resumed after click " + std::to_string(count));
}

TEST_F(DispatchSafetyTest, ATaskCompletedByAListenerResumesAfterTheClickInTheSameFrame)
{
    std::vector<std::string> log;
    Platform::Tasks::TaskCompletionSource<int> source;
    Platform::Tasks::Task<void> waiter = noteWhenClicked(source.GetTask(), &log);
    int64_t clickFrame = -1;
    MakeButton({
        [&] {
            source.TrySetResult(1);
            clickFrame = Time::frameCount();
            log.push_back("listener done");
        },
        [&] { log.push_back("second listener"); },
    });
    Engine::StepFrame();
    Click(150, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"listener done", "second listener", "resumed after click 1"}));
    EXPECT_TRUE(waiter.IsSucceeded());
    EXPECT_EQ(clickFrame, Time::frameCount());
}

} // namespace

} // namespace UITests
