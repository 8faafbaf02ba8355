// The camera component's UI camera and mouse axes, the quality auto-adjust rule with a fake frame
// rate and with the debugger's, and the debugger's persisted developer fields.
#include "HotfixFramework.Runtime/Camera/CameraComponent.h"
#include "HotfixFramework.Runtime/Camera/GameGraphicComponent.h"
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/ClockSource.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/QualitySettings.h"
#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include "Platform/Framework/Debugger/DebuggerGUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace HotfixFramework::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using Platform::Engine::QualitySettings;

namespace {

// Steps a real engine frame by frame to check the UI camera look-up, the rule that lowers the
// quality level when frames are slow, and the debugger's settings window. The quality tests share
// one sequence: set level and target rate, create the component, run one frame so that its Start
// is over, switch the adjustment on, then count frames. Quality settings and registered components
// outlive a single engine, so the fixture resets both before and after each test.
class CameraAndGraphicsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        QualitySettings::Reset();
        Engine::Start();
    }
    void TearDown() override
    {
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        QualitySettings::Reset();
    }
};

TEST_F(CameraAndGraphicsTest, CameraFindsTheTaggedUICameraAndReadsMouseAxesOnlyWhileHeld)
{
    auto uiCamera = GameObject::Create("UI Camera");
    // The tag is what the camera component searches for, so it is set before that component is
    // created.
    uiCamera->SetTag("UICamera");
    auto camera = GameObject::Create("Camera")->AddComponent<CameraComponent>();
    EXPECT_EQ(camera->UICamera(), uiCamera);
    EXPECT_EQ(camera->GetAxisCustom("Mouse X"), 0.0f); // no button held
    EXPECT_EQ(camera->GetAxisCustom("Horizontal"), 0.0f);
    EXPECT_EQ(Platform::Framework::FrameworkComponents::Get<CameraComponent>(), camera);
}

TEST_F(CameraAndGraphicsTest, QualityDropsEvery61SlowFramesThenStops)
{
    QualitySettings::SetQualityLevel(2);
    QualitySettings::SetTargetFrameRate(60);
    auto graphics = GameObject::Create("Graphics")->AddComponent<GameGraphicComponent>();
    float fps = 45.0f;
    // The counter captures fps by reference, so a test can change the reported rate between
    // frames. Here 45 is 15 below the target of 60, which makes every frame slow.
    graphics->SetFpsCounter([&fps] { return fps; });
    Engine::StepFrame(); // Start reads the level and switches the adjustment off
    EXPECT_FALSE(graphics->AutoAdjustLevel());
    // This must follow the first frame: Start switches the adjustment off and would undo an
    // earlier call.
    graphics->SetAutoAdjustLevel(true);
    // Sixty slow frames are one short of the limit, so the level holds at 2; the 61st lowers it to
    // 1. The count then starts over, and another 61 frames are needed to reach 0.
    Engine::Run(60);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    Engine::Run(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    Engine::Run(61);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(graphics->AutoAdjustLevel());
    Engine::Run(61); // no lower level: the adjustment ends
    EXPECT_FALSE(graphics->AutoAdjustLevel());
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(CameraAndGraphicsTest, FramesWithinTenOfTheTargetAreGoodAnd601EndTheAdjustment)
{
    QualitySettings::SetTargetFrameRate(60);
    auto graphics = GameObject::Create("Graphics")->AddComponent<GameGraphicComponent>();
    // The limit itself still counts as good: 60 - 50 = 10 is not more than 10 below.
    float fps = 50.0f; // exactly 10 below
    graphics->SetFpsCounter([&fps] { return fps; });
    Engine::StepFrame();
    graphics->SetAutoAdjustLevel(true);
    // These 300 good frames are wiped out by the single slow one after them. Had they been kept,
    // the 600 that follow would make 900 and the adjustment would have ended long before the check
    // that it is still on.
    Engine::Run(300);
    fps = 40.0f; // one slow frame resets the good count
    Engine::Run(1);
    fps = 50.0f;
    Engine::Run(600);
    EXPECT_TRUE(graphics->AutoAdjustLevel());
    // Frame 601 in a row is the one that ends it.
    Engine::Run(1);
    EXPECT_FALSE(graphics->AutoAdjustLevel());
}

// Without a counter of its own the rule reads the framework debugger's, which counts frames of
// unscaled time: frames of 1/40 s lie more than 10 below the target of 60 and lower the quality to
// the bottom; frames of 1/60 s hold it until 601 good frames end the adjustment.
TEST_F(CameraAndGraphicsTest, WithoutACounterOfItsOwnTheDebuggersFrameRateDrivesTheRule)
{
    // A frame length and the quality level expected at the end: 1/40 s means 40 frames a second,
    // 20 below the target, while 1/60 s meets it exactly.
    struct Case
    {
        double frameSeconds;
        int level;
    };
    for (const Case& c : {Case{1.0 / 40.0, 0}, Case{1.0 / 60.0, 2}}) {
        // SetUp has already started an engine with the default clock. It is torn down, along with
        // its components, so that each case runs on a clock with its own step.
        Engine::Shutdown();
        Platform::Framework::FrameworkComponents::Clear();
        Engine::Start(std::make_unique<Platform::Engine::FixedStepClock>(c.frameSeconds));
        QualitySettings::SetQualityLevel(2);
        QualitySettings::SetTargetFrameRate(60);
        // The debugger has to exist for the rule to have a frame rate to read, since no
        // SetFpsCounter call is made in this test.
        GameObject::Create("ZarnGF")->AddComponent<Platform::Framework::DebuggerComponent>();
        auto graphics = GameObject::Create("Graphics")->AddComponent<GameGraphicComponent>();
        Engine::StepFrame();
        graphics->SetAutoAdjustLevel(true);
        // Enough for both cases: three rounds of 61 slow frames (183) drop the level from 2 to 0
        // and then end the adjustment, and 601 good frames end it with the level untouched. The
        // remainder leaves room for the debugger's counter to produce its first reading.
        Engine::Run(700);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.frameSeconds;
        EXPECT_FALSE(graphics->AutoAdjustLevel()) << c.frameSeconds;
    }
}

#if QUORVALE_DEBUG_TOOLS
TEST_F(CameraAndGraphicsTest, CustomSettingsWindowPersistsItsFields)
{
    auto dir = std::filesystem::temp_directory_path() / ("quorvale-window-" + std::to_string(std::random_device{}()));
    {
        // The inner scope destroys the window, the preferences and the database before the
        // directory holding the database file is removed.
        auto db = std::make_shared<Platform::Framework::SettingsDatabase>(dir / "settings.db");
        Platform::Framework::PlayerPrefs prefs(db);
        // Stored up front so that the deletion at the end has a key to remove.
        prefs.SetString(CustomSettingsWindow::kLoginTokenKey, "token");
        CustomSettingsWindow window(&prefs);
        Platform::Framework::DebuggerLayout gui;
        // The member's initial value lasts only until the first draw, which replaces it with the
        // value from the store.
        EXPECT_EQ(window.m_MonsterPosz, "300");
        window.OnDrawScrollableWindow(gui);
        EXPECT_EQ(window.m_MonsterPosz, "0"); // the store's default from the first draw
        auto keys = CustomSettingsWindow::PersistedKeys();
        // None of these keys was set by the test, so finding all 13 shows that the first draw
        // writes its defaults back.
        EXPECT_EQ(keys.size(), 13u);
        for (const auto& k : keys) {
            EXPECT_TRUE(prefs.HasKey(k)) << k;
        }
        EXPECT_EQ(prefs.GetString("CustomSettingWindow_MonsterLabel"), "99");
        EXPECT_EQ(prefs.GetString("CustomSettingWindow_m_Param1", "<none>"), "");
        // Changed behind the window's back: the next draw must take the stored value over the one
        // the window holds.
        prefs.SetString("CustomSettingWindow_m_Param3", "level-7");
        window.OnDrawScrollableWindow(gui);
        EXPECT_EQ(window.m_Param3, "level-7");
        window.DeleteLoginTokenAndQuit();
        EXPECT_FALSE(prefs.HasKey(CustomSettingsWindow::kLoginTokenKey));
        // Quitting is only requested, so the test process carries on and can check the flag.
        EXPECT_TRUE(Platform::Engine::Application::quitRequested());
    }
    std::filesystem::remove_all(dir);
}
#endif

} // namespace
