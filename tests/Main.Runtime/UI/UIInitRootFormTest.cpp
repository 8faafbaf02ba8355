// The launcher's root form from its shipped layout: installed inactive under the form instance
// root, its first activation binding the views and leaving the loading view and the dialog
// hidden; the loading view's progress; the launcher's dialog with its buttons (centred) and the
// background rule (only BgCanCloseView lets a background click answer and close it).
#include "FormTestSupport.h"

#include "Main.Runtime/UI/DialogParams.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Main.Runtime/UI/UIDialogForm.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Main.Runtime/UI/UILoadingForm.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"

using namespace Main::Runtime;
using Platform::Core::Object;
using Platform::Engine::GameObject;

namespace {

class UIInitRootFormTest : public FormTests::FormTest
{
protected:
    // The content folder has to be set before Install, which builds the form from the layout kept
    // there. A failed assertion in SetUp makes GoogleTest skip the test body, so the tests may use
    // m_Object without checking it.
    void SetUp() override
    {
        FormTest::SetUp();
        StartFramework();
        Platform::Core::AppPaths::SetReadOnlyDataDir(QUORVALE_CONTENT_DIR);
        m_Object = UIInitRootForm::Install(UIExtension::InstanceRoot());
        ASSERT_TRUE(m_Object);
    }
    // Looks at the object's own active flag and not at its parents, so a view can count as shown
    // under a hidden parent. A null component, or one without an object, counts as not shown.
    static bool shown(const std::shared_ptr<Platform::Engine::Component>& c)
    {
        return c && c->gameObject() && c->gameObject()->activeSelf();
    }
    std::shared_ptr<GameObject> m_Object;
};

TEST_F(UIInitRootFormTest, FirstActivationBindsTheViewsAndHidesTheLoadingViewAndTheDialog)
{
    EXPECT_FALSE(m_Object->activeSelf());
    EXPECT_EQ(UIExtension::ZarnUIInitRootForm(), nullptr) << "no instance before the first activation";
    // A second Install under the same root hands back the object already there instead of building
    // another.
    EXPECT_EQ(UIInitRootForm::Install(UIExtension::InstanceRoot()), m_Object) << "installed once";
    // Opening activates the object for the first time, and that is when the instance appears and
    // its views are bound.
    UIExtension::OpenUIInitRootForm();
    auto root = UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->UILoadingForm);
    ASSERT_TRUE(root->UIDialogForm);
    EXPECT_TRUE(shown(root->m_Trans_LaunchView));
    EXPECT_FALSE(shown(root->m_Trans_LoadingForm));
    EXPECT_FALSE(shown(root->m_Trans_UIDialogForm));
    // Whatever the flag, the loading view stays hidden.
    root->CloseAllView();
    // Despite its name, CloseAllView leaves the loading view showing. The next call relies on
    // this: the view has to be visible for its hiding to prove anything.
    EXPECT_TRUE(shown(root->m_Trans_LoadingForm));
    root->OnOpenLoadingForm(true);
    EXPECT_FALSE(shown(root->m_Trans_LoadingForm));
    root->OnOpenLaunchView(true);
    root->CloseAllView();
    // CloseAllView has just brought the loading view back, so the two checks below show that
    // closing the launch view hides both of them.
    root->OnCloseLaunchView();
    EXPECT_FALSE(shown(root->m_Trans_LaunchView));
    EXPECT_FALSE(shown(root->m_Trans_LoadingForm));
}

TEST_F(UIInitRootFormTest, TheLoadingViewShowsItsProgress)
{
    UIExtension::OpenUIInitRootForm();
    auto root = UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(root);
    // Brings up the loading view, which the first activation left hidden.
    root->CloseAllView();
    auto& loading = *root->UILoadingForm;
    // 30 of 120 fills the bar to 0.25. The empty text hides the tip line.
    loading.RefreshProgress(30, 120, "");
    // The bar is shown and hidden through its parent object, not on the bar transform itself.
    EXPECT_TRUE(loading.m_Trans_Progress->gameObject()->parent()->activeSelf());
    EXPECT_FLOAT_EQ(loading.m_Img_ProgressValue->fillAmount(), 0.25f);
    EXPECT_TRUE(shown(loading.m_Trans_ProgressLight));
    const float width = loading.m_Trans_Progress->rect().width;
    // Guards the next check: with a zero width the position would come out as -4 whatever the
    // progress.
    EXPECT_GT(width, 0.0f);
    // The light follows the filled end of the bar, 4 units short of it: on a bar 400 wide, a
    // quarter filled, x is 100 - 4 = 96.
    EXPECT_FLOAT_EQ(loading.m_Trans_ProgressLight->localPosition().x, width / 4 - 4);
    EXPECT_FALSE(shown(loading.m_TxtM_Tips));
    // A total of zero means there is no progress to draw: the bar goes away and the text stands
    // alone.
    loading.RefreshProgress(0, 0, "正在检查更新");
    EXPECT_FALSE(loading.m_Trans_Progress->gameObject()->parent()->activeSelf());
    EXPECT_TRUE(shown(loading.m_TxtM_Tips));
    EXPECT_EQ(loading.m_TxtM_Tips->text(), "正在检查更新");
    loading.HideProgress();
    EXPECT_FALSE(shown(loading.m_TxtM_Tips));
    EXPECT_FALSE(shown(loading.m_Trans_ProgressLight));
}

TEST_F(UIInitRootFormTest, TheLaunchersDialogAnswersAndKeepsItsQuestionsAgainstStrayClicks)
{
    UIExtension::OpenUIInitRootForm();
    auto root = UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(root);
    std::vector<std::string> calls;
    auto request = DialogParams::Create();
    // Mode 1 is the dialog with one answer, so the cancel button stays hidden.
    request->Mode = 1;
    request->Title = "Network error";
    request->Message = "Retry?";
    request->ConfirmText = "Retry";
    // Handed back to the callback that answers. DebugString puts strings in quotes, hence the
    // escaped quotes in the expected call.
    request->UserData = Object("retry");
    request->OnClickConfirm = [&](const Object& o) { calls.push_back("confirm " + o.DebugString()); };
    request->OnClickBackground = [&](const Object&) { calls.push_back("background"); };
    root->OnOpenUIDialogForm(Object(request));
    // The reference stays good through the closings and reopenings below, as the root form keeps
    // using the same dialog view.
    auto& dialog = *root->UIDialogForm;
    EXPECT_TRUE(shown(root->m_Trans_UIDialogForm));
    EXPECT_EQ(dialog.m_TxtM_Tilte->text(), "Network error");
    EXPECT_EQ(dialog.m_TxtM_Sure->text(), "Retry");
    EXPECT_TRUE(shown(dialog.m_Btn_Sure));
    EXPECT_FALSE(shown(dialog.m_Btn_Cancel));
    // BgCanCloseView is false: a background click neither answers nor closes.
    dialog.Btn_bgEvent();
    EXPECT_TRUE(shown(root->m_Trans_UIDialogForm));
    EXPECT_TRUE(calls.empty());
    // Confirming does two things, running the callback with the user data and hiding the dialog;
    // the list also shows that the callback ran just once.
    dialog.Btn_SureEvent();
    EXPECT_FALSE(shown(root->m_Trans_UIDialogForm));
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm \"retry\""}));

    // Allowed: the background answers and closes.
    calls.clear();
    // The same request is changed and opened again. The changes take effect because the dialog is
    // opened anew with it: mode 2 adds the cancel button.
    request->Mode = 2;
    request->BgCanCloseView = true;
    root->OnOpenUIDialogForm(Object(request));
    EXPECT_TRUE(shown(dialog.m_Btn_Cancel));
    dialog.Btn_bgEvent();
    EXPECT_EQ(calls, (std::vector<std::string>{"background"}));
    EXPECT_FALSE(shown(root->m_Trans_UIDialogForm));

    // No request: shown and hidden at once.
    root->OnOpenUIDialogForm({});
    EXPECT_FALSE(shown(root->m_Trans_UIDialogForm));
    // The earlier request must not linger after an opening without one, or a later click could
    // answer it.
    EXPECT_EQ(dialog.DialogParamsShown(), nullptr);
}

TEST_F(UIInitRootFormTest, AButtonShowsOnlyWhenTheRequestHasThatAnswerAndTheShownOnesAreCentred)
{
    UIExtension::OpenUIInitRootForm();
    auto root = UIExtension::ZarnUIInitRootForm();
    ASSERT_TRUE(root);
    auto& dialog = *root->UIDialogForm;
    // Mode, OtherText and OtherAction go into the request; Sure, Cancel and Other are the buttons
    // expected to show.
    struct Case
    {
        int Mode;
        const char* OtherText;
        bool OtherAction;
        bool Sure, Cancel, Other;
    };
    // The third button needs mode 3, a text and an action together. The rows take away one of
    // these at a time, and the last row, which has all three, is the one that shows it.
    const std::vector<Case> cases = {
        {1, "", false, true, false, false},     {2, "", false, true, true, false},
        {2, "Later", true, true, true, false},  {3, "", true, true, true, false},
        {3, "Later", false, true, true, false}, {3, "Later", true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " '" + c.OtherText + "' " + (c.OtherAction ? "with" : "without"));
        int others = 0;
        auto request = DialogParams::Create();
        request->Mode = c.Mode;
        request->ConfirmText = "Yes";
        request->CancelText = "No";
        request->OtherText = c.OtherText;
        // Otherwise the callback stays empty, which is how the dialog knows that the request has
        // no such answer.
        if (c.OtherAction) {
            request->OnClickOther = [&](const Object&) { ++others; };
        }
        root->OnOpenUIDialogForm(Object(request));
        EXPECT_EQ(shown(dialog.m_Btn_Sure), c.Sure);
        EXPECT_EQ(shown(dialog.m_Btn_Cancel), c.Cancel);
        EXPECT_EQ(shown(dialog.m_Btn_Other), c.Other);
        // The shown ones stand side by side in the middle of the panel, however many there are.
        Platform::Engine::Engine::Run(1);
        // The panel is the parent of the message text; its rectangle is taken in world space, the
        // same space as the middle of the buttons.
        const auto panel = Platform::UI::WorldRectOf(*std::dynamic_pointer_cast<Platform::Engine::RectTransform>(
            dialog.m_TxtM_Content->gameObject()->parent()->transform()));
        const auto middle = FormTests::MiddleOfShown({dialog.m_Btn_Sure, dialog.m_Btn_Cancel, dialog.m_Btn_Other});
        // Every row shows at least the sure button, so there has to be a middle; it is
        // dereferenced on the next line.
        ASSERT_TRUE(middle);
        EXPECT_NEAR(*middle, panel.x + panel.width / 2, 1.0f);
        // The third button never closes the dialog without an answer.
        dialog.Btn_OtherEvent();
        EXPECT_EQ(shown(root->m_Trans_UIDialogForm), !c.OtherAction) << "closed only by an answer";
        EXPECT_EQ(others, c.OtherAction ? 1 : 0);
    }
}

} // namespace
