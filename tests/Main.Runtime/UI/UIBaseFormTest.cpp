// The form base, headless: the fades' timing (a fading close ends with its frame, an opening form
// is visible at once, an injected clock shows the steps), what stops a fade, the depth rule, the
// group helper's layer, the launcher's group and close helpers and the messenger forwarding.
#include "FormTestSupport.h"

#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/UI/ZarnUIGroupHelper.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/Slider.h"

using namespace Main::Runtime;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

namespace {

class FadeForm : public UIBaseForm
{
public:
    void OnRegisterEvent() override { ++Registered; }
    void OnUnRegisterEvent() override { ++Unregistered; }
    int Registered = 0;
    int Unregistered = 0;
};

const std::string kForm = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UITest/UITestForm.prefab";

class UIBaseFormTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Platform::Framework::ComponentFactory::Instance().Register<FadeForm>("Tests.UI.FadeForm");
        // The root's layer at order 3 and a nested layer at 5, as a form template sets them.
        WriteAsset("BaseAssets/UI/UIForms/UITest/UITestForm.prefab.json", R"({"name": "TestForm", "rect": {},
            "components": [{"type": "Platform.UI.Canvas", "properties": {"sortingOrder": 3}},
                           {"type": "Tests.UI.FadeForm"}],
            "children": [{"name": "Panel", "rect": {}, "children": [{"name": "Inner", "rect": {},
                "components": [{"type": "Platform.UI.Canvas",
                                "properties": {"sortingOrder": 5, "overrideSorting": true}}]}]}]})");
        StartFramework();
    }
    std::shared_ptr<FadeForm> open(const std::string& group = "PopUI")
    {
        m_Serial = UI->OpenUIForm(kForm, group);
        Engine::Run(1);
        auto form = UI->GetUIForm(m_Serial);
        return form ? form->LogicAs<FadeForm>() : nullptr;
    }
    int m_Serial = 0;
};

TEST_F(UIBaseFormTest, AnOpeningFormIsVisibleAtOnceAndAFadingCloseEndsWithItsFrame)
{
    auto form = open();
    ASSERT_TRUE(form);
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(form->Registered, 1);
    EXPECT_FALSE(form->OpenCoroutine()->IsRunning());

    // An explicit fade-in: the alpha is there at once, the completion runs at the frame's end.
    int completed = 0;
    form->Open(false, 0.3f, [&] { ++completed; });
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);
    EXPECT_EQ(completed, 0);
    Engine::Run(1);
    EXPECT_EQ(completed, 1);

    // A close asked for during a frame (as a click handler does) is done when that frame ends.
    int closeCompleted = 0;
    auto hook = Engine::AddInputHook([&] {
        if (UI->HasUIForm(m_Serial) && closeCompleted == 0) {
            form->Close(false, 0.3f, [&] { ++closeCompleted; });
            EXPECT_TRUE(UI->HasUIForm(m_Serial)); // still open inside the frame
        }
    });
    Engine::Run(1);
    Engine::RemoveHook(hook);
    EXPECT_EQ(closeCompleted, 1);
    EXPECT_FALSE(UI->HasUIForm(m_Serial));
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 0.0f);
    EXPECT_EQ(form->Unregistered, 1);
}

TEST_F(UIBaseFormTest, AnInjectedClockShowsTheFadeStepByStep)
{
    UIExtension::SetFadeClock([](double) { return Platform::Engine::Time::unscaledDeltaTime(); });
    auto form = open();
    ASSERT_TRUE(form);
    // Two steps of 1/60 s out of 0.3 s: the one at the open and the one at the frame's end.
    EXPECT_NEAR(form->CanvasGroup()->alpha(), 2.0 / 60.0 / 0.3, 1e-3);
    EXPECT_TRUE(form->OpenCoroutine()->IsRunning());
    Engine::Run(8);
    EXPECT_NEAR(form->CanvasGroup()->alpha(), 10.0 / 60.0 / 0.3, 1e-3);
    Engine::Run(12);
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);
    EXPECT_FALSE(form->OpenCoroutine()->IsRunning());

    form->Close();
    Engine::Run(5);
    EXPECT_TRUE(UI->HasUIForm(m_Serial)); // still fading out
    Engine::Run(20);
    EXPECT_FALSE(UI->HasUIForm(m_Serial));
}

TEST_F(UIBaseFormTest, WhatStopsOrSkipsAFade)
{
    auto form = open();
    ASSERT_TRUE(form);

    // Reopened in the frame its fading close started: the close is stopped and the form stays.
    form->Close();
    form->Open();
    Engine::Run(3);
    EXPECT_TRUE(UI->HasUIForm(m_Serial));
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 1.0f);

    // A skipped fade leaves the alpha as it was and never completes.
    form->CanvasGroup()->SetAlpha(0.4f);
    int completed = 0;
    form->Open(true, 0.3f, [&] { ++completed; });
    Engine::Run(2);
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 0.4f);
    EXPECT_EQ(completed, 0);

    // A fading close of an inactive root does nothing: the form stays open.
    form->gameObject()->SetActive(false);
    form->Close();
    Engine::Run(3);
    EXPECT_TRUE(UI->HasUIForm(m_Serial));
    form->gameObject()->SetActive(true);

    // Closing at once does not run the completion.
    form->Close(true, 0.3f, [&] { ++completed; });
    EXPECT_FALSE(UI->HasUIForm(m_Serial));
    Engine::Run(2);
    EXPECT_EQ(completed, 0);
}

TEST_F(UIBaseFormTest, AfterAShutdownCloseAFormDoesNotFadeInAgain)
{
    auto form = open();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->IsShutdown());
    UI->CloseUIForm(m_Serial);
    EXPECT_FALSE(form->IsShutdown()); // an ordinary close
    form = open();
    ASSERT_TRUE(form);
    // The manager going away closes its forms with the shutdown flag.
    Platform::Engine::GameObject::DestroyImmediate(std::static_pointer_cast<Platform::Engine::Component>(UI));
    EXPECT_TRUE(form->IsShutdown());
    form->CanvasGroup()->SetAlpha(0.5f);
    form->Open();
    EXPECT_FLOAT_EQ(form->CanvasGroup()->alpha(), 0.5f);
}

TEST_F(UIBaseFormTest, ACloseByOtherMeansDuringTheFadeIsNotClosedTwice)
{
    UIExtension::SetFadeClock([](double) { return Platform::Engine::Time::unscaledDeltaTime(); });
    auto form = open();
    ASSERT_TRUE(form);
    Engine::Run(20);
    form->Close();
    UI->CloseUIForm(m_Serial);
    Engine::Run(30); // the fade ends on a closed form without an error
    EXPECT_FALSE(UI->HasUIForm(m_Serial));
    EXPECT_FALSE(form->CloseCoroutine()->IsRunning());
}

TEST_F(UIBaseFormTest, EveryLayerSortsAtGroupDepthPlacePlusOwnOrderPlus10000)
{
    auto form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->OriginalDepth(), 3);
    auto inner = form->gameObject()->FindChild("Panel/Inner")->GetComponent<Platform::UI::Canvas>();
    form->OnDepthChanged(5000, 2);
    EXPECT_EQ(form->Depth(), 15203);
    EXPECT_EQ(inner->sortingOrder(), 15205);
    // Moving again keeps the nested offset.
    form->OnDepthChanged(1000, 0);
    EXPECT_EQ(form->Depth(), 11003);
    EXPECT_EQ(inner->sortingOrder(), 11005);

    // The group's own layer: depth + 10000.
    auto helper = std::dynamic_pointer_cast<ZarnUIGroupHelper>(UI->GetUIGroup("PopUI")->Helper());
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->CachedCanvas()->sortingOrder(), 15000);
    EXPECT_TRUE(helper->CachedCanvas()->overrideSorting());
    EXPECT_EQ(helper->GameObject()->name(), "UI Group - PopUI");
    EXPECT_EQ(helper->GameObject()->layer(), UIExtension::kUILayer);
    EXPECT_EQ(helper->GameObject()->parent(), UIExtension::InstanceRoot());

    // The form is stretched over its group's root.
    auto rect = std::dynamic_pointer_cast<Platform::Engine::RectTransform>(form->transform());
    ASSERT_TRUE(rect);
    EXPECT_EQ(form->gameObject()->parent(), helper->GameObject());
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 0.0f);
}

TEST_F(UIBaseFormTest, GroupsAndClosingThroughTheLauncherHelpers)
{
    const size_t groups = UI->UIGroupCount();
    EXPECT_FALSE(UIExtension::AddUIGroup("PopUI", 1, false));
    EXPECT_FALSE(UIExtension::AddUIGroup("PopUI", 1, true));
    EXPECT_EQ(UI->UIGroupCount(), groups);
    EXPECT_TRUE(UIExtension::AddUIGroup("Extra", 7000, true));

    auto form = open("Common");
    ASSERT_TRUE(form);
    UIExtension::CloseUIWithUIGroup("Missing"); // nothing
    UIExtension::CloseUIWithUIGroup("Extra");   // no form there
    EXPECT_TRUE(UI->HasUIForm(m_Serial));
    UIExtension::CloseUIWithUIGroup("Common");
    EXPECT_FALSE(UI->HasUIForm(m_Serial));
    EXPECT_THROW(UIExtension::CloseUIForm(*form), std::invalid_argument);

    // The instance root is the canvas the groups sort in, with the screen scaler.
    auto scaler = UIExtension::GetCanvasScalar();
    ASSERT_TRUE(scaler);
    UIExtension::ReloadCanvasScalar(1920.0f, 1080.0f);
    EXPECT_FLOAT_EQ(scaler->referenceResolution().x, 1920.0f);
    EXPECT_TRUE(UIExtension::InstanceRoot()->GetComponent<Platform::UI::Canvas>()->isRootCanvas());

    // The init root form is activated when it is there.
    EXPECT_EQ(UIExtension::UICamera(), nullptr);
    auto initRoot = GameObject::Create(UIExtension::kUIInitRootFormName, UIExtension::InstanceRoot());
    initRoot->SetActive(false);
    UIExtension::OpenUIInitRootForm();
    EXPECT_TRUE(initRoot->activeSelf());
}

TEST_F(UIBaseFormTest, MessengerCallsGoToTheLaunchersMessenger)
{
    auto form = open();
    ASSERT_TRUE(form);
    EXPECT_THROW(form->SendEvent(7, {}), std::logic_error);
    GameObject::Create("Messenger")->AddComponent<MessengerComponent>();
    int calls = 0;
    auto handler = RegistFunction::FromCallable([&](const Platform::Core::Object& o) {
        calls += o.Get<int32_t>();
        return Platform::Core::Object();
    });
    form->RegisterEvent(7, handler);
    form->SendEvent(7, Platform::Core::Object(int32_t{3}));
    form->UnRegisterEvent(7, handler);
    form->SendEvent(7, Platform::Core::Object(int32_t{3}));
    EXPECT_EQ(calls, 3);
}

TEST_F(UIBaseFormTest, SmoothValueReachesItsTargetExactly)
{
    auto go = GameObject::Create("Slider", nullptr, Platform::Engine::TransformKind::Rect);
    auto slider = go->AddComponent<Platform::UI::Slider>();
    slider->SetRange(0.0f, 10.0f);
    int done = 0;
    auto routine = UIExtension::SmoothValue(slider, 7.5f, 0.5f, [&] { ++done; });
    Engine::Run(1);
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_EQ(done, 1);
    // A destroyed target ends the routine without a step.
    UIExtension::SetFadeClock([](double) { return 0.01; });
    auto second = UIExtension::SmoothValue(slider, 0.0f, 0.5f, [&] { ++done; });
    GameObject::Destroy(go);
    Engine::Run(3);
    EXPECT_FALSE(second->IsRunning());
    EXPECT_EQ(done, 1);
}

} // namespace
