// Opening and closing forms by id, headless: one serial for a same-frame double open, the first
// user data kept by a single-instance form, further instances of multi-instance forms, refocus
// with new data, a form that asked for no view closing at once, sub-forms closing with their
// owner (an id opened twice is tracked by its last serial), the waiting helpers and their
// time-outs, and ids without a registry entry.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/Utils/AssetUtility.h"
#include "Platform/Framework/Template/ComponentFactory.h"
#include "Platform/Framework/UI/UIForm.h"

using namespace HotfixFramework::Runtime;
using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using Platform::Core::Object;
using Platform::Engine::Engine;

namespace {

// Opens forms by id through UIExtension and checks which serial comes back and what data the form
// received. The fixture writes a minimal prefab for four ids, each carrying this recording form,
// so every open and refocus leaves a trace that tests can compare. Opening returns a serial at
// once while the form loads, so tests run a frame before they look it up with logic(). Refocusing
// and closing take effect within the call. The waiting helpers are followed through the tasks they
// return.
class RecordingFixForm : public UIFixBaseForm
{
public:
    // The base class goes first, so its own state is set before the call is recorded. DebugString
    // puts quotes around text, hence the escaped quotes in the expected values.
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        Opens.push_back(userData.DebugString());
    }
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Refocuses.push_back(userData.DebugString());
    }
    // These lists belong to the form object, not to one opening, so a pooled form that is opened
    // again keeps its earlier entries.
    std::vector<std::string> Opens;
    std::vector<std::string> Refocuses;
};

class UIExtensionTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Platform::Core::TypeRegistry::Instance().Load(HotfixFramework::Runtime::GetAssembly());
        // The name must equal the type written into the prefabs below, and it has to be registered
        // before any of them is loaded.
        Platform::Framework::ComponentFactory::Instance().Register<RecordingFixForm>("Tests.UI.RecordingFixForm");
        // UISettingForm is left out on purpose of the time-out test, which needs a form that never
        // shows.
        for (auto id :
             {EUIFormId::DialogForm, EUIFormId::UIToastForm, EUIFormId::UIMainMenuForm, EUIFormId::UITipsForm}) {
            auto info = ConstantUI::GetUIFormInfo(id);
            // The folder is the asset name without "Form", so an asset called DialogForm would lie
            // in a folder called Dialog. The path has to match the one UIExtension builds from the
            // same entry.
            const std::string folder = Main::Runtime::AssetUtility::RemoveAll(info->AssetName, "Form");
            WriteAsset("BaseAssets/UI/UIForms/" + folder + "/" + info->AssetName + ".prefab.json",
                       R"({"name": ")" + info->AssetName + R"(", "rect": {},
                           "components": [{"type": "Tests.UI.RecordingFixForm"}]})");
        }
        StartFramework();
    }
    // Null when no open form has this serial, for example while it is still loading or after it
    // has closed.
    std::shared_ptr<RecordingFixForm> logic(int serial) const
    {
        auto form = UI->GetUIForm(serial);
        return form ? form->LogicAs<RecordingFixForm>() : nullptr;
    }
};

TEST_F(UIExtensionTest, ASameFrameDoubleOpenOrRefocusGivesOneFormWithTheFirstData)
{
    auto info = ConstantUI::GetUIFormInfo(EUIFormId::DialogForm);
    const int first = UIExtension::OpenOrRefocusUIForm(*UI, info, Object("first"));
    // No frame has run, so the form is still loading and cannot be refocused. The call returns the
    // pending serial and drops its data.
    const int second = UIExtension::OpenOrRefocusUIForm(*UI, info, Object("second"));
    EXPECT_NE(first, 0);
    EXPECT_EQ(first, second);
    Engine::Run(1);
    EXPECT_EQ(UI->GetUIForms(UIExtension::GetUIAssetName(*info)).size(), 1u);
    auto form = logic(first);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Opens, (std::vector<std::string>{"\"first\""}));
    EXPECT_TRUE(form->Refocuses.empty());

    // Open now: a refocus with the new data, which takes the top of its group.
    const int tips = UIExtension::OpenUIForm(*UI, EUIFormId::UITipsForm, Object("tips"));
    Engine::Run(1);
    // The tips form now covers the dialog in their shared group, so the refocus below has
    // something to rise above.
    EXPECT_EQ(UI->GetUIGroup("PopUI")->CurrentUIForm()->SerialId(), tips);
    const int depthBefore = form->Depth();
    // The form is open by now, so it gets the new data through OnRefocus within the call and keeps
    // its serial; no frame is needed.
    EXPECT_EQ(UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::DialogForm, Object("third")), first);
    EXPECT_EQ(form->Refocuses, (std::vector<std::string>{"\"third\""}));
    EXPECT_EQ(UI->GetUIGroup("PopUI")->CurrentUIForm()->SerialId(), first);
    EXPECT_GT(form->Depth(), depthBefore);
}

TEST_F(UIExtensionTest, SingleInstanceFormsKeepTheirFirstDataAndMultiInstanceFormsOpenAgain)
{
    const int dialog = UIExtension::OpenUIForm(*UI, EUIFormId::DialogForm, Object("a"));
    Engine::Run(1);
    // Unlike OpenOrRefocusUIForm, a plain open of a single-instance form that is already open only
    // returns its serial. The data "b" reaches neither OnOpen nor OnRefocus.
    EXPECT_EQ(UIExtension::OpenUIForm(*UI, EUIFormId::DialogForm, Object("b")), dialog);
    Engine::Run(1);
    EXPECT_EQ(logic(dialog)->Opens, (std::vector<std::string>{"\"a\""}));
    EXPECT_TRUE(logic(dialog)->Refocuses.empty());

    const int toast1 = UIExtension::OpenUIForm(*UI, EUIFormId::UIToastForm, Object("t1"));
    // Opened in the same frame as the first toast, yet it gets its own serial, since sharing a
    // pending load applies to single-instance forms only.
    const int toast2 = UIExtension::OpenUIForm(*UI, EUIFormId::UIToastForm, Object("t2"));
    Engine::Run(1);
    EXPECT_NE(toast1, toast2);
    EXPECT_TRUE(UI->HasUIForm(toast1));
    EXPECT_TRUE(UI->HasUIForm(toast2));
    EXPECT_EQ(UI->GetUIGroup("Toast")->UIFormCount(), 2u);

    // Finding by id and group.
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm));
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm, "PopUI"));
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm, "Toast"));
    // An unknown group is answered like a group that does not hold the form.
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm, "NoSuchGroup"));
    EXPECT_EQ(UIExtension::GetUIForm(*UI, EUIFormId::DialogForm), logic(dialog));
    EXPECT_EQ(UIExtension::GetUIForm(*UI, EUIFormId::DialogForm, "Toast"), nullptr);
    UIExtension::CloseUIForm(*UI, nullptr); // ignored
    UIExtension::CloseUIForm(*UI, logic(dialog));
    // The close has worked within the call; no frame was run in between.
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm));
}

TEST_F(UIExtensionTest, IdsWithoutAnEntryOpenNothing)
{
    // A value with no registry entry. Both ways of opening return 0 for it, just as they do for a
    // null entry.
    const auto unused = static_cast<EUIFormId>(10);
    EXPECT_EQ(UIExtension::OpenUIForm(*UI, unused), 0);
    EXPECT_EQ(UIExtension::OpenOrRefocusUIForm(*UI, unused), 0);
    EXPECT_EQ(UIExtension::OpenOrRefocusUIForm(*UI, UIExtension::UIFormInfoPtr{}), 0);
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, unused));
    EXPECT_EQ(UIExtension::GetUIForm(*UI, unused), nullptr);
    // Shows that the refused calls did not leave a load running behind them.
    EXPECT_TRUE(UI->GetAllLoadingUIFormSerialIds().empty());
}

TEST_F(UIExtensionTest, AFormAskedToOpenWithoutItsViewClosesAtOnce)
{
    // The wrapper carries a flag for whether to show the view, along with the caller's own data.
    // With false, the form opens and closes again within a single frame.
    auto data = std::make_shared<HotfixCommon::UIFormData>(false, Object("inner"));
    const int serial = UIExtension::OpenUIForm(*UI, EUIFormId::DialogForm, Object(data));
    Engine::Run(1);
    EXPECT_FALSE(UI->HasUIForm(serial));

    // With its view it stays, and keeps the wrapper.
    auto shown = std::make_shared<HotfixCommon::UIFormData>(true, Object("inner"));
    const int open = UIExtension::OpenUIForm(*UI, EUIFormId::UITipsForm, Object(shown));
    Engine::Run(1);
    ASSERT_TRUE(UI->HasUIForm(open));
    // The form hands back the same wrapper object, not just the inner data.
    EXPECT_EQ(logic(open)->UIFormData(), shown);
    EXPECT_TRUE(logic(open)->IsShowFormView());
}

TEST_F(UIExtensionTest, AFormAskedForNoViewRemembersIt)
{
    auto data = std::make_shared<HotfixCommon::UIFormData>(false, Object());
    const int serial = UIExtension::OpenUIForm(*UI, EUIFormId::UIMainMenuForm, Object(data));
    std::shared_ptr<RecordingFixForm> seen;
    // The form is gone again by the time Run returns, so a hook inside the frame is used to look
    // for it.
    auto events = Engine::AddLateHook([&] {
        if (!seen) {
            if (auto form = UI->GetUIForm(serial)) {
                seen = form->LogicAs<RecordingFixForm>();
            }
        }
    });
    Engine::Run(1);
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    Engine::RemoveHook(events);
    EXPECT_FALSE(UI->HasUIForm(serial));
    // The pooled instance is the same logic object: it kept the flag.
    const int again = UIExtension::OpenUIForm(*UI, EUIFormId::UIMainMenuForm, Object("plain"));
    Engine::Run(2);
    auto form = logic(again);
    ASSERT_TRUE(form);
    // Plain data does not touch the flag, so false remains from the first opening, while the
    // wrapper is cleared. The form still stays open, as the remembered flag alone does not close
    // it.
    EXPECT_FALSE(form->IsShowFormView());
    EXPECT_EQ(form->UIFormData(), nullptr);
}

TEST_F(UIExtensionTest, SubFormsCloseWithTheirOwner)
{
    const int owner = UIExtension::OpenUIForm(*UI, EUIFormId::UIMainMenuForm);
    Engine::Run(1);
    auto form = logic(owner);
    ASSERT_TRUE(form);
    // 0 stands for a sub-form that the owner has not opened.
    EXPECT_EQ(form->GetSubFormSerialId(EUIFormId::DialogForm), 0);
    const int dialog = form->OpenSubForm(EUIFormId::DialogForm, Object("sub"));
    const int toast1 = form->OpenSubForm(EUIFormId::UIToastForm);
    // The same id again: the later serial is remembered (no failure after the open).
    const int toast2 = form->OpenSubForm(EUIFormId::UIToastForm);
    const int tips = form->OpenSubForm(EUIFormId::UITipsForm);
    Engine::Run(1);
    EXPECT_EQ(form->GetSubFormSerialId(EUIFormId::DialogForm), dialog);
    // The owner keeps one serial per id, so toast2 has replaced toast1 in its records. Both toasts
    // are open, but only the later one closes with the owner.
    EXPECT_EQ(form->GetSubFormSerialId(EUIFormId::UIToastForm), toast2);
    ASSERT_TRUE(UI->HasUIForm(toast1));
    ASSERT_TRUE(UI->HasUIForm(toast2));
    // One closed by other means is skipped.
    UI->CloseUIForm(tips);

    // The owner and its remaining sub-forms are gone when the call returns, although 0.3 is passed
    // along. The tips form closed earlier must not cause an error.
    form->Close(true, 0.3f, nullptr);
    EXPECT_FALSE(UI->HasUIForm(owner));
    EXPECT_FALSE(UI->HasUIForm(dialog));
    EXPECT_FALSE(UI->HasUIForm(toast2));
    EXPECT_TRUE(UI->HasUIForm(toast1)); // no longer its owner's to close
    EXPECT_TRUE(form->OpenSubFormSerialIds().empty());
}

TEST_F(UIExtensionTest, TheWaitingHelpersEndWithTheFormOrTheirTimeOut)
{
    auto task = UIExtension::OpenUIFormAsync(UI, EUIFormId::DialogForm, Object("x"), 1000);
    // Loading needs at least a frame, so the task cannot be complete yet.
    EXPECT_FALSE(task.IsCompleted());
    Engine::Run(2);
    ASSERT_TRUE(task.IsCompleted());
    auto dialog = task.Result();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog, UIExtension::GetUIForm(*UI, EUIFormId::DialogForm));

    // No time to wait: the form is still loading, so none comes back (and no error).
    auto quick = UIExtension::OpenUIFormAsync(UI, ConstantUI::GetUIFormInfo(EUIFormId::UIToastForm), Object(), 0);
    Engine::Run(1);
    ASSERT_TRUE(quick.IsCompleted());
    // A time-out gives a null form, not an exception, so callers have to check the result.
    EXPECT_EQ(quick.Result(), nullptr);
    auto none = UIExtension::OpenUIFormAsync(UI, static_cast<EUIFormId>(11), Object(), 1000);
    // With no registry entry there is nothing to wait for, so the task is complete without a
    // frame, despite its 1000 ms limit.
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_EQ(none.Result(), nullptr);

    // Closed once the other form shows.
    auto closing =
        UIExtension::CloseUIFormAfterOtherShow(UI, dialog, ConstantUI::GetUIFormInfo(EUIFormId::UITipsForm), 5000);
    Engine::Run(3);
    // The other form has not been opened yet, so the dialog must still be there, far from its
    // limit of 5000 ms.
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm));
    UIExtension::OpenUIForm(*UI, EUIFormId::UITipsForm);
    Engine::Run(2);
    EXPECT_TRUE(closing.IsCompleted());
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::DialogForm));

    // Or at the time-out, when it never shows.
    const int menu = UIExtension::OpenUIForm(*UI, EUIFormId::UIMainMenuForm);
    Engine::Run(1);
    auto timed = UIExtension::CloseUIFormAfterOtherShow(UI, logic(menu),
                                                        ConstantUI::GetUIFormInfo(EUIFormId::UISettingForm), 100);
    // Three frames are about 50 ms, below the limit of 100. The ten that follow bring it to about
    // 217 ms, so the menu closes although the other form never appeared.
    Engine::Run(3);
    EXPECT_TRUE(UI->HasUIForm(menu));
    Engine::Run(10);
    EXPECT_TRUE(timed.IsCompleted());
    EXPECT_FALSE(UI->HasUIForm(menu));
}

} // namespace
