// Framework components: registration on creation, look-ups after destruction, opting out, the
// framework root and the procedure component's frame step.
#include "FrameworkTestSupport.h"

#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/SceneManager.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/BaseComponent.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"
#include "Platform/Framework/FrameworkRoot.h"

using namespace Platform::Framework;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

// Checks how framework components enter and leave the FrameworkComponents registry, and what
// FrameworkRoot sets up and keeps running across scene loads and frames. Unlisted passes false to
// its base constructor and so stays out of the registry, as a contrast to BaseComponent. Registry
// and engine are global state, so the look-ups that expect null depend on the fixture resetting
// both before each test.
class Unlisted : public FrameworkComponent
{
public:
    Unlisted() : FrameworkComponent(false) {}
};

using FrameworkComponentTest = FrameworkTests::FrameworkTest;

TEST_F(FrameworkComponentTest, RegistersWhenCreatedAndLeavesWhenDestroyed)
{
    EXPECT_EQ(FrameworkComponents::Get<BaseComponent>(), nullptr);
    auto go = GameObject::Create("ZarnGF");
    auto base = go->AddComponent<BaseComponent>();
    go->AddComponent<Unlisted>();
    EXPECT_EQ(FrameworkComponents::Get<BaseComponent>(), base);
    EXPECT_EQ(FrameworkComponents::Get<Unlisted>(), nullptr);
    // Both components on the object derive from FrameworkComponent, yet only the registered one
    // can be found through the base type.
    EXPECT_EQ(FrameworkComponents::Get<FrameworkComponent>(), base);
    GameObject::Destroy(go);
    EXPECT_EQ(FrameworkComponents::Get<BaseComponent>(), base); // until the end of the frame
    // Destroy only marks the object; finishing the frame removes it, and its registration goes
    // with it.
    Engine::StepFrame();
    EXPECT_EQ(FrameworkComponents::Get<BaseComponent>(), nullptr);
}

TEST_F(FrameworkComponentTest, ARegistrationWaitsForTheObjectToBecomeActive)
{
    auto go = GameObject::Create("Inactive");
    // Must come before AddComponent: on an active object the component would register at once.
    go->SetActive(false);
    go->AddComponent<EventComponent>();
    EXPECT_EQ(FrameworkComponents::Get<EventComponent>(), nullptr);
    go->SetActive(true);
    EXPECT_NE(FrameworkComponents::Get<EventComponent>(), nullptr);
}

TEST_F(FrameworkComponentTest, RootSurvivesSceneLoadsAndStepsItsServices)
{
    auto root = FrameworkRoot::Create();
    EXPECT_EQ(FrameworkRoot::Create(), root);
    EXPECT_EQ(GameObject::Find("ZarnGF"), root);
    Platform::Engine::SceneManager::RegisterScene("Next");
    Platform::Engine::SceneManager::LoadScene("Next");
    EXPECT_TRUE(Platform::Engine::IsAlive(root));

    auto base = FrameworkComponents::Get<BaseComponent>();
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->EditorResourceMode());
    base->SetGameSpeed(2.0f);
    EXPECT_EQ(Platform::Engine::Time::timeScale(), 2.0f);
    base->PauseGame();
    EXPECT_TRUE(base->IsGamePaused());
    base->ResumeGame();
    // The pause must not lose the speed set before it: 2.0 comes back, not 1.0.
    EXPECT_EQ(base->GameSpeed(), 2.0f);
    base->ResetNormalGameSpeed();

    class Counting : public ProcedureBase
    {
    public:
        // Adds up the first of the two times only; the second is ignored.
        void OnUpdate(ProcedureOwner&, float elapse, float) override { Elapsed += elapse; }
        float Elapsed = 0.0f;
    };
    auto procedure = std::make_shared<Counting>();
    auto procedures = FrameworkComponents::Get<ProcedureComponent>();
    procedures->Manager().Initialize({procedure});
    procedures->Manager().StartProcedure<Counting>();
    Engine::Run(60);
    // Sixty frames of 1/60 s make one second; the tolerance covers the rounding of the float sum.
    EXPECT_NEAR(procedure->Elapsed, 1.0f, 1e-4f);
}

TEST_F(FrameworkComponentTest, SettingsLiveInTheDataFolderAndAreSavedWithTheRoot)
{
    auto root = FrameworkRoot::Create();
    auto settings = FrameworkComponents::Get<SettingComponent>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Database()->File(), Dir() / "data" / "settings.db");
    settings->Settings()->SetString("LastSaveKey", "slot-3");
    settings->Prefs()->SetString("CustomSettingWindow_m_Param1", "x");
    // Immediate, because Create returns a root that already exists. With a deferred Destroy the
    // old settings object could answer from memory and the file would not be tested.
    GameObject::DestroyImmediate(root);

    auto reopened = FrameworkRoot::Create();
    auto again = FrameworkComponents::Get<SettingComponent>();
    ASSERT_NE(again, nullptr);
    // The empty default makes a value that was not saved show up as a mismatch.
    EXPECT_EQ(again->Settings()->GetString("LastSaveKey", ""), "slot-3");
    EXPECT_EQ(again->Prefs()->GetString("CustomSettingWindow_m_Param1", ""), "x");
}

} // namespace
