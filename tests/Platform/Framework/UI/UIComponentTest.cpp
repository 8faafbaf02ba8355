// The form manager, headless: loading takes a frame, hooks run in the order the stack calls for,
// instances are pooled and let go, failures are events, and forms are driven by their widgets.
#include "../FrameworkTestSupport.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/EventComponent.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIEvents.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/UI/UIFormLogic.h"

#include <functional>
#include <gmock/gmock.h>

#include <stdexcept>

using namespace Platform::Framework;
using Platform::Core::Object;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;
using testing::ElementsAre;

namespace {

// One list serves every logic object, so hooks from different forms appear in the order they
// really ran. It outlives a single test, hence the clear in SetUp and the clears between phases of
// a test.
std::vector<std::string> g_Hooks;

// Records every hook as "<object name>:<hook>".
class RecordingFormLogic : public UIFormLogic
{
public:
    void OnInit(const Object& userData) override
    {
        // The base runs before anything is recorded. The path is relative to the form's root
        // object and matches the Panel and Btn_Close children that writeForm puts in each form.
        UIFormLogic::OnInit(userData);
        record("Init");
        m_CloseButton = gameObject()->FindChild("Panel/Btn_Close");
    }
    void OnOpen(const Object& userData) override
    {
        UIFormLogic::OnOpen(userData);
        // User data is printed through DebugString: Object(7) gives "Open(7)", the string "again"
        // keeps its quotes, and an open without user data gives "Open(null)".
        record("Open(" + userData.DebugString() + ")");
        // Thrown after the hook is recorded, so a failing open still shows up in g_Hooks.
        if (ThrowOnOpen) {
            throw std::runtime_error("broken form");
        }
    }
    void OnClose(bool isShutdown, const Object& userData) override
    {
        UIFormLogic::OnClose(isShutdown, userData);
        record(isShutdown ? "Close(shutdown)" : "Close");
    }
    // From here on the overrides do not call the base class, unlike OnInit, OnOpen and OnClose
    // above.
    void OnRecycle() override { record("Recycle"); }
    void OnPause() override { record("Pause"); }
    void OnResume() override { record("Resume"); }
    void OnCover() override { record("Cover"); }
    void OnReveal() override { record("Reveal"); }
    void OnRefocus(const Object& userData) override { record("Refocus(" + userData.DebugString() + ")"); }
    void OnDepthChanged(int groupDepth, int depthInGroup) override
    {
        record("Depth(" + std::to_string(groupDepth) + "," + std::to_string(depthInGroup) + ")");
    }
    // Updates are counted, not recorded: an entry per frame would break the exact hook lists the
    // tests compare. The count goes up before the hook runs, so an update whose hook closes
    // another form still counts as one.
    void OnUpdate(float, float) override
    {
        ++Updates;
        if (UpdateHook) {
            UpdateHook();
        }
    }

    // What the close button's click handler does.
    void OnCloseClicked() { FrameworkComponents::Get<UIComponent>()->CloseUIForm(Form(), Object("clicked")); }

    // Set in OnInit, so a pooled instance that is opened again still holds the button from its
    // first initialisation.
    std::shared_ptr<GameObject> m_CloseButton;
    // Belongs to the instance and stays set while it is pooled, which lets a test arm the next
    // open of a closed form.
    bool ThrowOnOpen = false;
    int Updates = 0;
    // May be empty. It runs inside the form's own update, so whatever it closes is closed while
    // the manager is still going through its forms.
    std::function<void()> UpdateHook;

private:
    // The prefix is the object's name, which comes from the "name" field of the form's JSON and
    // not from the asset path.
    void record(const std::string& hook) { g_Hooks.push_back(name() + ":" + hook); }
};

// Asset names carry the full project path, while the files written in SetUp start at "BaseAssets/"
// and end in ".prefab.json". Changing one side without the other turns the open into a load
// failure.
const std::string kDialog = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab";
const std::string kToast = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab";
const std::string kLoading = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UILoading/UILoadingForm.prefab";

// Builds a fresh framework for each test with a group "PopUI" at depth 5000 beside the default
// group, and turns open results into strings in Events. Asset files go to the test's directory,
// from which the resource manager is told to read.
class UIComponentTest : public FrameworkTests::FrameworkTest
{
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        g_Hooks.clear();
        FrameworkRoot::RegisterComponentTypes();
        // The name has to equal the component type written by writeForm. A type that is not
        // registered fails the whole load, as the "X" component in the failure test shows.
        ComponentFactory::Instance().Register<RecordingFormLogic>("Tests.UI.RecordingFormLogic");
        writeForm("BaseAssets/UI/UIForms/UIDialog/UIDialogForm.prefab.json", "Dialog");
        writeForm("BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab.json", "Toast");
        writeForm("BaseAssets/UI/UIForms/UILoading/UILoadingForm.prefab.json", "Loading");
        FrameworkRoot::Create();
        // Points the asset lookup at the files written above. It comes after Create, which is what
        // makes the component available, and before any form is opened.
        FrameworkComponents::Get<ResourceComponent>()->Manager().SetReadOnlyPath(Dir());
        UI = FrameworkComponents::Get<UIComponent>();
        ASSERT_TRUE(UI);
        // The 5000 returns as the first number in every "Depth(5000,n)" entry below.
        ASSERT_TRUE(UI->AddUIGroup("PopUI", 5000));
        auto events = FrameworkComponents::Get<EventComponent>();
        // A handler is identified by its owner and its name: the failure test removes "fail" by
        // passing the same pair with a null function.
        events->Subscribe(OpenUIFormSuccessEventArgs::EventId,
                          EventHandler(this, "ok", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              // The cast relies on the subscription: this handler is registered
                              // under the success event's id and so gets that type of argument.
                              const auto& a = static_cast<const OpenUIFormSuccessEventArgs&>(e);
                              Events.push_back("ok:" + std::to_string(a.SerialId) + ":" + a.Form->name());
                          }));
        events->Subscribe(OpenUIFormFailureEventArgs::EventId,
                          EventHandler(this, "fail", [this](const Platform::Core::RefObject*, const GameEventArgs& e) {
                              const auto& a = static_cast<const OpenUIFormFailureEventArgs&>(e);
                              Events.push_back("fail:" + std::to_string(a.SerialId) + ":" + a.ErrorMessage);
                          }));
    }

    // Writes a form whose root carries the recording logic and holds Panel/Btn_Close. The name is
    // spliced unescaped between two raw strings, so it must not contain quotes or backslashes.
    void writeForm(const std::string& file, const std::string& name)
    {
        Write(file, R"({"name": ")" + name + R"(", "rect": {},
            "components": [{"type": "Tests.UI.RecordingFormLogic"}],
            "children": [{"name": "Panel", "rect": {}, "children": [{"name": "Btn_Close", "rect": {}}]}]})");
    }
    // Gives null when GetUIForm finds nothing for the serial, so callers check the result where
    // the form might be gone.
    std::shared_ptr<RecordingFormLogic> logicOf(int serial) const
    {
        auto form = UI->GetUIForm(serial);
        return form ? form->LogicAs<RecordingFormLogic>() : nullptr;
    }

    std::shared_ptr<UIComponent> UI;
    // Results in order of arrival, as "ok:<serial>:<form name>" or "fail:<serial>:<message>".
    std::vector<std::string> Events;
};

TEST_F(UIComponentTest, AFormLoadsForAFrameThenInitialisesOnceAndOpensOnEveryOpen)
{
    // Serial ids start at 1 in a fresh manager. The call returns before the form exists, so until
    // the next frame the id can be found among the loading forms but not among the loaded ones.
    int serial = UI->OpenUIForm(kDialog, "PopUI", 50, false, Object(7));
    EXPECT_EQ(serial, 1);
    EXPECT_TRUE(UI->IsLoadingUIForm(serial));
    EXPECT_TRUE(UI->IsLoadingUIForm(kDialog));
    EXPECT_EQ(UI->GetLoadingUIFormSerialId(kDialog), serial);
    EXPECT_FALSE(UI->HasUIForm(serial));

    Engine::StepFrame();
    EXPECT_FALSE(UI->IsLoadingUIForm(serial));
    ASSERT_TRUE(UI->HasUIForm(serial));
    EXPECT_TRUE(UI->HasUIForm(kDialog));
    auto form = UI->GetUIForm(kDialog);
    EXPECT_EQ(form->SerialId(), serial);
    EXPECT_EQ(form->GetUIGroup()->Name(), "PopUI");
    EXPECT_EQ(UI->GetUIGroup("PopUI")->CurrentUIForm(), form);
    // The instance lives under its group's root.
    EXPECT_EQ(form->gameObject()->parent(), UI->GetUIGroup("PopUI")->Helper()->GameObject());
    // Depth within a group counts from 1 at the bottom, so the first form gets (5000,1). Resume
    // and Reveal come after the depth because a new form starts out paused and covered until the
    // group is refreshed.
    EXPECT_THAT(g_Hooks,
                ElementsAre("Dialog:Init", "Dialog:Open(7)", "Dialog:Depth(5000,1)", "Dialog:Resume", "Dialog:Reveal"));
    EXPECT_TRUE(Events.empty()); // events arrive with the next frame's event update
    Engine::StepFrame();
    EXPECT_THAT(Events, ElementsAre("ok:1:Dialog"));
    EXPECT_GT(logicOf(serial)->Updates, 0);

    g_Hooks.clear();
    // Taken before the close, since afterwards the form can no longer be looked up. It is compared
    // later to prove that the same object was reused.
    auto instance = form->gameObject();
    UI->CloseUIForm(serial, Object("bye"));
    EXPECT_FALSE(UI->HasUIForm(serial));
    EXPECT_FALSE(UI->IsValidUIForm(form));
    EXPECT_FALSE(instance->activeSelf());
    // Closing runs Cover, Pause and Close at once, while Recycle waits for the next frame. Code
    // that needs the instance back in the pool therefore has to let a frame pass.
    EXPECT_THAT(g_Hooks, ElementsAre("Dialog:Cover", "Dialog:Pause", "Dialog:Close"));
    EXPECT_THROW(UI->CloseUIForm(serial), std::invalid_argument);
    Engine::StepFrame();
    EXPECT_THAT(g_Hooks, ElementsAre("Dialog:Cover", "Dialog:Pause", "Dialog:Close", "Dialog:Recycle"));

    // The pooled instance is opened again: no second OnInit, a new serial id.
    g_Hooks.clear();
    // A pooled instance does not shorten the open: the form still counts as loading until the next
    // frame.
    int again = UI->OpenUIForm(kDialog, "PopUI", 50, false, Object(8));
    EXPECT_TRUE(UI->IsLoadingUIForm(again));
    Engine::StepFrame();
    ASSERT_TRUE(UI->HasUIForm(again));
    EXPECT_EQ(UI->GetUIForm(again)->gameObject(), instance);
    EXPECT_TRUE(instance->activeSelf());
    EXPECT_EQ(UI->InstanceCount(), 1u);
    EXPECT_THAT(g_Hooks, ElementsAre("Dialog:Open(8)", "Dialog:Depth(5000,1)", "Dialog:Resume", "Dialog:Reveal"));
}

TEST_F(UIComponentTest, TheStackCoversPausesAndRefocuses)
{
    // The frame between the two opens fixes their order: the dialog lies at depth 1 and the toast,
    // opened later, on top at 2.
    int dialog = UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    int toast = UI->OpenUIForm(kToast, "PopUI");
    Engine::StepFrame();
    EXPECT_EQ(UI->GetUIForm(dialog)->DepthInUIGroup(), 1);
    EXPECT_EQ(UI->GetUIForm(toast)->DepthInUIGroup(), 2);

    g_Hooks.clear();
    // The last argument makes this form pause the ones it covers. In the hook list the group is
    // refreshed from the top down: the toast was uncovered, so it gets Cover and Pause, while the
    // dialog was already covered and gets Pause alone.
    int loading = UI->OpenUIForm(kLoading, "PopUI", 0, true);
    Engine::StepFrame();
    // The new top form pauses everything below it.
    EXPECT_THAT(g_Hooks, ElementsAre("Loading:Init", "Loading:Open(null)", "Loading:Depth(5000,3)", "Loading:Resume",
                                     "Loading:Reveal", "Toast:Depth(5000,2)", "Toast:Cover", "Toast:Pause",
                                     "Dialog:Depth(5000,1)", "Dialog:Pause"));

    g_Hooks.clear();
    UI->CloseUIForm(loading);
    // The mirror image of the open: the toast becomes the top form and gets Resume and Reveal,
    // while the dialog is resumed but stays covered by the toast and so has no Reveal.
    EXPECT_THAT(g_Hooks, ElementsAre("Loading:Cover", "Loading:Pause", "Loading:Close", "Toast:Depth(5000,2)",
                                     "Toast:Resume", "Toast:Reveal", "Dialog:Depth(5000,1)", "Dialog:Resume"));

    g_Hooks.clear();
    // Refocusing moves the dialog from depth 1 to the top at 2 and pushes the toast down to 1. The
    // Refocus hook comes last, when the stack is already in its new order.
    UI->RefocusUIForm(UI->GetUIForm(dialog), Object("again"));
    EXPECT_EQ(UI->GetUIGroup("PopUI")->CurrentUIForm()->SerialId(), dialog);
    EXPECT_EQ(UI->GetUIForm(dialog)->DepthInUIGroup(), 2);
    EXPECT_THAT(g_Hooks, ElementsAre("Dialog:Depth(5000,2)", "Dialog:Reveal", "Toast:Depth(5000,1)", "Toast:Cover",
                                     "Dialog:Refocus(\"again\")"));

    // A paused group pauses its top form too.
    g_Hooks.clear();
    // Depths are reported on every refresh, even when they have not changed: the dialog is still
    // at 2 and the toast at 1. The toast was covered before, so it gets no second Cover.
    UI->GetUIGroup("PopUI")->SetPause(true);
    EXPECT_THAT(g_Hooks, ElementsAre("Dialog:Depth(5000,2)", "Dialog:Cover", "Dialog:Pause", "Toast:Depth(5000,1)",
                                     "Toast:Pause"));
}

TEST_F(UIComponentTest, AFormClosedByAnotherFormsUpdateIsNotUpdatedInThatFrame)
{
    int dialog = UI->OpenUIForm(kDialog, "PopUI");
    int toast = UI->OpenUIForm(kToast, "PopUI");
    Engine::StepFrame();
    auto dialogLogic = logicOf(dialog);
    auto toastLogic = logicOf(toast);
    ASSERT_TRUE(dialogLogic && toastLogic);
    Engine::StepFrame();
    // The baselines are read after both forms have updated, so the differences below come from the
    // frames that follow.
    const int dialogBefore = dialogLogic->Updates;
    const int toastBefore = toastLogic->Updates;
    EXPECT_GT(dialogBefore, 0);
    EXPECT_GT(toastBefore, 0);
    // The top form updates first and closes the one below it before its turn.
    toastLogic->UpdateHook = [this, dialog] {
        // The hook runs on every update of the toast, and closing a serial that is gone throws, so
        // the check is needed from the second frame on.
        if (UI->HasUIForm(dialog)) {
            UI->CloseUIForm(dialog);
        }
    };
    Engine::StepFrame();
    EXPECT_EQ(toastLogic->Updates, toastBefore + 1);
    // The dialog's count has not moved, although it was open when the frame began: a close takes
    // effect within the running update pass.
    EXPECT_EQ(dialogLogic->Updates, dialogBefore);
    EXPECT_FALSE(UI->HasUIForm(dialog));
    // With nothing removed, every form updates once a frame.
    Engine::StepFrame();
    EXPECT_EQ(toastLogic->Updates, toastBefore + 2);
    // The hook captures the fixture, so it is dropped before the test ends and cannot be called
    // during teardown.
    toastLogic->UpdateHook = nullptr;
}

TEST_F(UIComponentTest, TheCallerDecidesAboutSecondInstances)
{
    int first = UI->OpenUIForm(kToast, "PopUI");
    int second = UI->OpenUIForm(kToast, "PopUI");
    EXPECT_NE(first, second);
    // With two opens of one asset pending, the lookup by asset name gives the earlier serial, and
    // the full list keeps the order of the calls.
    EXPECT_EQ(UI->GetLoadingUIFormSerialId(kToast), first);
    EXPECT_EQ(UI->GetAllLoadingUIFormSerialIds(), (std::vector<int>{first, second}));
    Engine::StepFrame();
    EXPECT_EQ(UI->GetUIForms(kToast).size(), 2u);
    EXPECT_EQ(UI->GetAllLoadedUIForms().size(), 2u);
    // Both opens were pending together, so neither could reuse the other's instance and two
    // objects are made.
    EXPECT_NE(UI->GetUIForm(first)->gameObject(), UI->GetUIForm(second)->gameObject());
    UI->CloseAllLoadedUIForms();
    EXPECT_TRUE(UI->GetAllLoadedUIForms().empty());
}

TEST_F(UIComponentTest, AFormClosedWhileLoadingNeverOpens)
{
    int serial = UI->OpenUIForm(kDialog, "PopUI");
    // Closing a serial that is still loading cancels the open and does not throw, unlike closing
    // an unknown serial.
    UI->CloseUIForm(serial);
    EXPECT_FALSE(UI->IsLoadingUIForm(serial));
    int other = UI->OpenUIForm(kToast, "PopUI");
    UI->CloseAllLoadingUIForms();
    // One frame is enough for a load to finish, so three would expose an open or an event that
    // slipped through.
    Engine::Run(3);
    EXPECT_FALSE(UI->HasUIForm(serial));
    EXPECT_FALSE(UI->HasUIForm(other));
    EXPECT_TRUE(g_Hooks.empty());
    EXPECT_TRUE(Events.empty());

    // A pooled instance taken for an open that is closed before it arrives goes back unused.
    int shown = UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    UI->CloseUIForm(shown);
    // The close needs this extra frame to recycle the form. After it one idle instance is in the
    // pool, and the hooks recorded so far are cleared.
    Engine::StepFrame();
    g_Hooks.clear();
    int dropped = UI->OpenUIForm(kDialog, "PopUI");
    UI->CloseUIForm(dropped);
    Engine::Run(2);
    EXPECT_TRUE(g_Hooks.empty());
    int reopened = UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    EXPECT_TRUE(UI->HasUIForm(reopened));
    // Still one instance: the cancelled open gave its object back, so the reopen did not have to
    // create a second one.
    EXPECT_EQ(UI->InstanceCount(), 1u);
}

TEST_F(UIComponentTest, FailuresAreEventsOrErrorsAndBadCallsThrow)
{
    // No file is written for this asset, so its load fails for want of data, while the form below
    // loads but names a component type nobody registered.
    const std::string missing = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UINone/UINoneForm.prefab";
    Write("BaseAssets/UI/UIForms/UIBad/UIBadForm.prefab.json", R"({"name": "Bad", "components": [{"type": "X"}]})");
    const std::string bad = "Assets/Zarn/AssetsHotfix/BaseAssets/UI/UIForms/UIBad/UIBadForm.prefab";
    int a = UI->OpenUIForm(missing, "PopUI");
    int b = UI->OpenUIForm(bad, "PopUI");
    // A failed load is not thrown at the caller. It arrives through the event component, so frames
    // must run before Events can be checked.
    Engine::Run(2);
    ASSERT_EQ(Events.size(), 2u);
    EXPECT_THAT(Events[0], testing::StartsWith("fail:" + std::to_string(a) + ":Open UI form '" + missing));
    EXPECT_THAT(Events[1], testing::HasSubstr("unknown component type 'X'"));
    EXPECT_THAT(Events[1], testing::HasSubstr("UIBadForm.prefab.json"));
    EXPECT_FALSE(UI->HasUIForm(a));
    EXPECT_FALSE(UI->HasUIForm(b));

    // Wrong arguments throw straight from the call, before any load starts, and therefore raise no
    // event.
    EXPECT_THROW(UI->OpenUIForm(kDialog, "NoSuchGroup"), std::invalid_argument);
    EXPECT_THROW(UI->OpenUIForm("", "PopUI"), std::invalid_argument);
    EXPECT_THROW(UI->CloseUIForm(12345), std::invalid_argument);
    EXPECT_THROW(UI->RefocusUIForm(nullptr), std::invalid_argument);
    // A group name that is already taken is refused with false, not with an exception, and the
    // existing group stays.
    EXPECT_FALSE(UI->AddUIGroup("PopUI", 1));
    EXPECT_TRUE(UI->HasUIGroup(UIComponent::kDefaultUIGroupName));

    // Without a listener the failure is logged.
    FrameworkComponents::Get<EventComponent>()->Unsubscribe(OpenUIFormFailureEventArgs::EventId,
                                                            EventHandler(this, "fail", nullptr));
    Platform::Core::LogCapture log;
    UI->OpenUIForm(missing, "PopUI");
    // The same failure as above, now with nobody subscribed to its event: the asset's file name
    // has to show up in an error log entry.
    Engine::Run(2);
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "UINoneForm.prefab"));
}

TEST_F(UIComponentTest, AThrowingHookIsLoggedAndTheFormStillOpens)
{
    Platform::Core::LogCapture log;
    int serial = UI->OpenUIForm(kDialog, "PopUI");
    // Opens and closes the form once so that an initialised instance lies in the pool, where its
    // logic can be reached before the next open.
    Engine::StepFrame();
    UI->CloseUIForm(serial);
    Engine::StepFrame();
    // The pooled logic throws on its next open.
    auto logic =
        UI->GetAllUIGroups()[1]->Helper()->GameObject()->FindChild("Dialog")->GetComponent<RecordingFormLogic>();
    ASSERT_TRUE(logic);
    logic->ThrowOnOpen = true;
    int again = UI->OpenUIForm(kDialog, "PopUI");
    Engine::Run(2);
    EXPECT_TRUE(UI->HasUIForm(again));
    // The exception is caught around the hook: it ends up in the log with the hook's name and
    // text, and the form still counts as open and still reports success.
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "OnOpen with exception 'broken form'"));
    EXPECT_THAT(Events.back(), testing::StartsWith("ok:" + std::to_string(again)));
}

TEST_F(UIComponentTest, AFormIsDrivenThroughAWidgetFoundByPath)
{
    int serial = UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    auto form = UI->GetUIForm(serial);
    auto button = form->gameObject()->FindChild("Panel/Btn_Close");
    ASSERT_TRUE(button);
    // Climbs from the button through Panel to the root, where the logic sits.
    auto logic = button->GetComponentInParent<RecordingFormLogic>();
    ASSERT_TRUE(logic);
    EXPECT_EQ(logic->m_CloseButton, button);
    EXPECT_TRUE(logic->Available());
    EXPECT_TRUE(logic->Visible());
    // Calls the handler directly, with no input simulated. The form is gone when the call returns,
    // while the shared pointer keeps the logic readable for the checks below.
    logic->OnCloseClicked();
    EXPECT_FALSE(UI->HasUIForm(serial));
    EXPECT_FALSE(logic->Available());
    EXPECT_FALSE(logic->Visible());
}

TEST_F(UIComponentTest, IdleInstancesAreLetGoAfterTheirExpireTime)
{
    // The pool is checked every 0.25 seconds and an idle instance expires after 0.5, so it is gone
    // about 0.75 seconds after the close at the latest, well within the 60 frames run below.
    UI->SetInstanceAutoReleaseInterval(0.25f);
    UI->SetInstanceExpireTime(0.5f);
    int serial = UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    auto instance = UI->GetUIForm(serial)->gameObject();
    Engine::Run(60); // an open form is never let go
    EXPECT_EQ(UI->InstanceCount(), 1u);
    UI->CloseUIForm(serial);
    Engine::Run(60); // one second at 60 frames a second
    EXPECT_EQ(UI->InstanceCount(), 0u);
    // The local pointer still holds the C++ object, so the test asks whether the engine object is
    // alive. The asset behind it must be unloaded as well.
    EXPECT_FALSE(Platform::Engine::IsAlive(instance));
    EXPECT_EQ(FrameworkComponents::Get<ResourceComponent>()->Manager().LoadedAssetCount(), 0u);
}

// Counts how often the manager asks for a new instance and leaves the work to the default helper.
class CountingFormHelper : public DefaultUIFormHelper
{
public:
    std::shared_ptr<Platform::Engine::GameObject>
    InstantiateUIForm(const std::shared_ptr<ObjectTemplate>& asset) override
    {
        // Counted before delegating, so an attempt that fails would count too.
        ++Made;
        return DefaultUIFormHelper::InstantiateUIForm(asset);
    }
    int Made = 0;
};

TEST_F(UIComponentTest, HelpersAreMadeByTheirFullName)
{
    Platform::Core::Assembly tests("Tests.UI");
    // The classes after the first are its bases. They let a lookup through UIFormHelperBase accept
    // this type.
    tests.Add<CountingFormHelper, DefaultUIFormHelper, UIFormHelperBase, HelperBase>("Tests.UI.CountingFormHelper");
    Platform::Core::TypeRegistry::Instance().Load(tests);
    auto helper = UIComponent::CreateHelper<UIFormHelperBase>("Tests.UI.CountingFormHelper");
    // Cleared once the helper exists: the object does not depend on the registry any more, and the
    // lookups further down run with no assembly loaded.
    Platform::Core::TypeRegistry::Instance().Clear();
    ASSERT_TRUE(std::dynamic_pointer_cast<CountingFormHelper>(helper));
    ASSERT_TRUE(helper->GameObject());
    UI->SetUIFormHelper(helper);
    UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    // The static cast is sound because the dynamic cast above has already proved the type.
    EXPECT_EQ(std::static_pointer_cast<CountingFormHelper>(helper)->Made, 1);

    // The framework's own helpers are found without any assembly loaded.
    EXPECT_TRUE(UIComponent::CreateHelper<UIGroupHelperBase>(DefaultUIGroupHelper::kTypeName));
    Platform::Core::LogCapture log;
    EXPECT_FALSE(UIComponent::CreateHelper<UIFormHelperBase>("No.Such.Helper"));
    // This name exists but belongs to a group helper, so it does not fit the requested base. Each
    // of the three failed lookups returns null and logs one warning.
    EXPECT_FALSE(UIComponent::CreateHelper<UIFormHelperBase>(DefaultUIGroupHelper::kTypeName));
    EXPECT_FALSE(UIComponent::CreateHelper<UIFormHelperBase>(""));
    EXPECT_EQ(log.OfType(Platform::Core::LogType::Warning).size(), 3u);
}

TEST_F(UIComponentTest, ShuttingDownClosesOpenFormsAsShutdown)
{
    UI->OpenUIForm(kDialog, "PopUI");
    Engine::StepFrame();
    g_Hooks.clear();
    // Destroys the framework's root object at once, so the close hooks have run when the call
    // returns. Other hooks may be recorded as well, hence Contains and not an exact list.
    GameObject::DestroyImmediate(GameObject::Find(FrameworkRoot::kRootName));
    EXPECT_THAT(g_Hooks, testing::Contains("Dialog:Close(shutdown)"));
}

} // namespace
