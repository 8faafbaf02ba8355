// The notices through UIExtension, headless with the shipped layouts: a toast replacing the one
// before and closing after 3 s of game time, a toast letting clicks through, the blocking view in
// its place, the dialog's answer buttons (the third only for a request that has that answer, the
// shown ones centred), its answers, the background rule, the 500 ms close (once, and never
// closing a later request), a dialog asked for while one is loading, and tips.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "App/BuiltInAssemblies.h"
#include "HotfixBusiness/UI/UIDialogForm.h"
#include "HotfixBusiness/UI/UIToastForm.h"
#include "HotfixFramework.Runtime/UI/UIAnimator.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIDrawContext.h"
#include "Platform/UI/UIRuntime.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using HotfixBusiness::UI::UIDialogForm;
using HotfixBusiness::UI::UIToastForm;
using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::DialogParams;
using Platform::Core::Object;
using Platform::Engine::Engine;

namespace {

// One frame is 1/60 s of game time headless.
constexpr int kFramesPerSecond = 60;

class NoticesTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Main::Runtime::LoadBuiltInAssemblies();
        for (auto id :
             {EUIFormId::UIToastForm, EUIFormId::DialogForm, EUIFormId::UITipsForm, EUIFormId::UILoadingOneForm}) {
            const auto relative = std::filesystem::path(UIExtension::GetUIAssetName(*ConstantUI::GetUIFormInfo(id))
                                                            .substr(std::string("Assets/Zarn/AssetsHotfix/").size()) +
                                                        ".json");
            std::ifstream in(std::filesystem::path(QUORVALE_CONTENT_DIR) / relative, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            ASSERT_FALSE(text.str().empty()) << relative;
            WriteAsset(relative, text.str());
        }
        StartFramework();
        UIExtension::m_UIToastFormID = UIExtension::m_UILoadingOneFormId = UIExtension::m_UIDialogFormId = 0;
    }
    template <typename T> std::shared_ptr<T> logic(int serial) const
    {
        auto form = UI->GetUIForm(serial);
        return form ? form->LogicAs<T>() : nullptr;
    }
    std::shared_ptr<UIDialogForm> openDialog(std::shared_ptr<DialogParams> request)
    {
        const int serial = UIExtension::OpenDialog(*UI, std::move(request));
        Engine::Run(2);
        return logic<UIDialogForm>(serial);
    }
    static bool shown(const std::shared_ptr<Platform::Engine::Component>& c)
    {
        return c && c->gameObject() && c->gameObject()->activeSelf();
    }
};

TEST_F(NoticesTest, AToastReplacesThePreviousOneAndClosesAfterThreeSecondsOfGameTime)
{
    const int first = UIExtension::OpenToast(*UI, "第一条", 3000, false, false);
    Engine::Run(2);
    ASSERT_TRUE(UI->HasUIForm(first));
    Engine::Run(kFramesPerSecond);
    const int second = UIExtension::OpenToast(*UI, "银两不足", 3000, false, false);
    EXPECT_FALSE(UI->HasUIForm(first)) << "at most one toast is on screen";
    Engine::Run(2);
    auto toast = logic<UIToastForm>(second);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->m_TxtM_Content->text(), "银两不足");
    EXPECT_EQ(toast->m_TxtM_Content->color(), Platform::Engine::Color::White());
    EXPECT_FALSE(toast->m_Rimg_Blocker->raycastTarget());
    EXPECT_FALSE(shown(toast->m_Img_Icon));
    // The first toast's time-out must not close the second (the pooled form is the same object).
    Engine::Run(3 * kFramesPerSecond - 3 * kFramesPerSecond / 10);
    EXPECT_TRUE(UI->HasUIForm(second));
    Engine::Run(kFramesPerSecond / 2);
    EXPECT_FALSE(UI->HasUIForm(second));

    // A toast asked for while the previous one still loads: the loading one is dropped.
    const int loading = UIExtension::OpenToast(*UI, "甲", 3000, false, false);
    const int replacing = UIExtension::OpenToast(*UI, "乙", 3000, false, false);
    EXPECT_FALSE(UI->IsLoadingUIForm(loading));
    Engine::Run(2);
    EXPECT_EQ(UI->GetUIForms(UIExtension::GetUIAssetName(*ConstantUI::GetUIFormInfo(EUIFormId::UIToastForm))).size(),
              1u);
    EXPECT_EQ(logic<UIToastForm>(replacing)->m_TxtM_Content->text(), "乙");
}

// A toast is a notice: a click on it goes to what lies under it, unless its request asks for the
// blocker, which then takes every click on the screen.
TEST_F(NoticesTest, AToastTakesNoClickUnlessItsBlockerIsAskedFor)
{
    for (bool openBg : {false, true}) {
        SCOPED_TRACE(openBg);
        const int serial = UIExtension::OpenToast(*UI, "银两不足", 3000, false, openBg);
        Engine::Run(kFramesPerSecond / 2);
        auto toast = logic<UIToastForm>(serial);
        ASSERT_TRUE(toast);
        auto runtime = Platform::UI::UIRuntime::Current();
        ASSERT_NE(runtime, nullptr);
        auto root = toast->gameObject();
        auto inToast = [&](const std::shared_ptr<Platform::Engine::GameObject>& object) {
            for (auto node = object; node; node = node->parent()) {
                if (node == root) {
                    return true;
                }
            }
            return false;
        };
        // The middles of the notice's panel, of its text, of its (hidden) icon's place, and of the screen.
        std::vector<Platform::Engine::Vector2> points;
        for (const Platform::UI::Graphic* part :
             {static_cast<const Platform::UI::Graphic*>(toast->m_Img_bg.get()),
              static_cast<const Platform::UI::Graphic*>(toast->m_TxtM_Content.get()),
              static_cast<const Platform::UI::Graphic*>(toast->m_Img_Icon.get())}) {
            const auto rect = Platform::UI::WorldRectOf(*part->rectTransform());
            points.push_back({rect.x + rect.width / 2, rect.y + rect.height / 2});
        }
        points.push_back({640.0f, 360.0f});
        for (const auto& point : points) {
            SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
            const auto hits = runtime->RaycastAll(point);
            const bool hit =
                std::any_of(hits.begin(), hits.end(), [&](const auto& h) { return inToast(h.gameObject); });
            EXPECT_EQ(hit, openBg);
            if (openBg) {
                ASSERT_FALSE(hits.empty());
                EXPECT_EQ(hits.front().gameObject, toast->m_Rimg_Blocker->gameObject());
            }
        }
        UIExtension::CloseToast(*UI);
        Engine::Run(2);
    }
}

TEST_F(NoticesTest, AToastWithLoadingOpensTheBlockingViewForItsTimeOut)
{
    const int serial = UIExtension::OpenToast(*UI, "请稍候", 2000, true, false);
    Engine::Run(2);
    EXPECT_EQ(serial, UIExtension::m_UILoadingOneFormId);
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::UILoadingOneForm));
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UIToastForm)) << "the text is not shown";
    // A second blocking view is not opened while one is up.
    UIExtension::OpenUILoadingOneForm(*UI, 0, nullptr);
    EXPECT_EQ(UIExtension::m_UILoadingOneFormId, serial);
    Engine::Run(2 * kFramesPerSecond - 10);
    EXPECT_TRUE(UI->HasUIForm(serial));
    Engine::Run(15);
    EXPECT_FALSE(UI->HasUIForm(serial));
    // Without a time-out it stays until closed from outside.
    UIExtension::OpenUILoadingOneForm(*UI, 0, nullptr);
    Engine::Run(5 * kFramesPerSecond);
    EXPECT_TRUE(UI->HasUIForm(UIExtension::m_UILoadingOneFormId));
    UIExtension::CloseUILoadingOneForm(*UI);
    EXPECT_FALSE(UI->HasUIForm(UIExtension::m_UILoadingOneFormId));
}

// A button per answer the request has (the third only with a label and an action, as in the
// launcher's dialog), the shown ones side by side in the middle of the panel.
TEST_F(NoticesTest, TheDialogShowsTheAnswersTheRequestHasInTheMiddle)
{
    struct Case
    {
        int Mode;
        const char* OtherText;
        bool OtherAction;
        bool Sure, Cancel, Other;
    };
    const std::vector<Case> cases = {
        {0, "", false, false, false, false},   {1, "", false, true, false, false},  {2, "", false, true, true, false},
        {2, "稍后", true, true, true, false},  {3, "", false, true, true, false},   {3, "", true, true, true, false},
        {3, "稍后", false, true, true, false}, {3, "稍后", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Mode) + " '" + c.OtherText + "' " + (c.OtherAction ? "with" : "without"));
        auto request = DialogParams::Create();
        request->Mode = c.Mode;
        request->Title = "提示";
        request->Message = "确定要离开吗？";
        request->ConfirmText = "确定";
        request->CancelText = "取消";
        request->OtherText = c.OtherText;
        if (c.OtherAction) {
            request->OnClickOther = [](const Object&) {};
        }
        auto dialog = openDialog(request);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->m_TxtM_Tilte->text(), "提示");
        EXPECT_EQ(dialog->m_TxtM_Content->text(), "确定要离开吗？");
        EXPECT_EQ(dialog->m_TxtM_Sure->text(), "确定");
        EXPECT_EQ(shown(dialog->m_Btn_Sure), c.Sure);
        EXPECT_EQ(shown(dialog->m_Btn_Cancel), c.Cancel);
        EXPECT_EQ(shown(dialog->m_Btn_Other), c.Other);
        EXPECT_FALSE(shown(dialog->m_Btn_Close));
        EXPECT_TRUE(shown(dialog->m_Btn_bg));
        if (c.Sure) {
            const auto panel = Platform::UI::WorldRectOf(
                *dialog->m_TxtM_Content->gameObject()->parent()->GetComponent<Platform::UI::Image>()->rectTransform());
            const auto middle =
                FormTests::MiddleOfShown({dialog->m_Btn_Sure, dialog->m_Btn_Cancel, dialog->m_Btn_Other});
            ASSERT_TRUE(middle);
            EXPECT_NEAR(*middle, panel.x + panel.width / 2, 1.0f);
        }
        UIExtension::CloseDialog(*UI);
        Engine::Run(kFramesPerSecond);
    }
}

TEST_F(NoticesTest, AnswersCloseAfterHalfASecondAndOnClickCloseRunsOnlyWithoutAnAnswer)
{
    std::vector<std::string> calls;
    auto request = [&](bool withConfirm) {
        auto p = DialogParams::Create();
        p->Mode = 2;
        p->UserData = Object("data");
        if (withConfirm) {
            p->OnClickConfirm = [&](const Object& o) { calls.push_back("confirm " + o.DebugString()); };
        }
        p->OnClickClose = [&](const Object&) { calls.push_back("close"); };
        return p;
    };
    // Confirm without a confirm action: the dialog closes and OnClickClose runs.
    auto dialog = openDialog(request(false));
    ASSERT_TRUE(dialog);
    const int serial = dialog->Form()->SerialId();
    dialog->Btn_SureEvent();
    EXPECT_EQ(dialog->animator->CurrentState(), UIDialogForm::kCloseState);
    Engine::Run(kFramesPerSecond / 2 - 3);
    EXPECT_TRUE(UI->HasUIForm(serial)) << "the closing animation takes 500 ms";
    Engine::Run(6);
    EXPECT_FALSE(UI->HasUIForm(serial));
    EXPECT_EQ(calls, (std::vector<std::string>{"close"}));

    // Two quick confirms: one answer, one close, no OnClickClose.
    calls.clear();
    dialog = openDialog(request(true));
    const int second = dialog->Form()->SerialId();
    dialog->Btn_SureEvent();
    dialog->Btn_SureEvent();
    Engine::Run(kFramesPerSecond);
    EXPECT_FALSE(UI->HasUIForm(second));
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm \"data\""}));

    // A confirm that keeps the dialog open (DisableCloseOnSure).
    calls.clear();
    dialog = openDialog(request(true));
    dialog->DisableCloseOnSure();
    dialog->Btn_SureEvent();
    Engine::Run(kFramesPerSecond);
    EXPECT_TRUE(UI->HasUIForm(dialog->Form()->SerialId()));
    // Closed from outside after the answer: no OnClickClose.
    UIExtension::CloseDialog(*UI);
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm \"data\""}));
}

TEST_F(NoticesTest, AnAnswerThatOpensTheNextDialogKeepsIt)
{
    // The answer's new request reuses the pooled form; the first close's wait must leave it.
    std::shared_ptr<DialogParams> next = DialogParams::Create();
    next->Mode = 1;
    next->Message = "第二个问题";
    auto first = DialogParams::Create();
    first->Mode = 1;
    first->OnClickConfirm = [&](const Object&) { UIExtension::OpenDialog(*UI, next); };
    auto dialog = openDialog(first);
    ASSERT_TRUE(dialog);
    dialog->Btn_SureEvent();
    Engine::Run(2 * kFramesPerSecond);
    auto shownNow = UIExtension::GetUIForm(*UI, EUIFormId::DialogForm);
    ASSERT_TRUE(shownNow);
    EXPECT_EQ(std::static_pointer_cast<UIDialogForm>(shownNow)->m_TxtM_Content->text(), "第二个问题");
}

TEST_F(NoticesTest, TheBackgroundAnswersOnlyWhenTheRequestAllowsIt)
{
    int background = 0, closed = 0;
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        auto p = DialogParams::Create();
        p->Mode = 1;
        p->BgCanCloseView = allowed;
        p->OnClickBackground = [&](const Object&) { ++background; };
        p->OnClickClose = [&](const Object&) { ++closed; };
        auto dialog = openDialog(p);
        ASSERT_TRUE(dialog);
        const int serial = dialog->Form()->SerialId();
        dialog->Btn_bgEvent();
        Engine::Run(kFramesPerSecond);
        EXPECT_EQ(UI->HasUIForm(serial), !allowed);
        EXPECT_EQ(background, allowed ? 1 : 0);
        EXPECT_EQ(closed, 0);
        // The unanswered one, closed from outside, runs its OnClickClose.
        UIExtension::CloseDialog(*UI);
        EXPECT_EQ(closed, allowed ? 0 : 1);
        closed = 0;
    }
}

TEST_F(NoticesTest, ADialogAskedForWhileOneLoadsShowsTheNewestRequest)
{
    int closes = 0;
    auto older = DialogParams::Create();
    older->Message = "旧";
    older->OnClickClose = [&](const Object&) { ++closes; };
    auto newer = DialogParams::Create();
    newer->Message = "新";
    const int a = UIExtension::OpenDialog(*UI, older);
    const int b = UIExtension::OpenDialog(*UI, newer);
    EXPECT_NE(a, b);
    Engine::Run(2);
    auto dialog = logic<UIDialogForm>(b);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_TxtM_Content->text(), "新");
    EXPECT_FALSE(UI->HasUIForm(a));
    // An open dialog replaced by a new request runs its OnClickClose.
    auto third = DialogParams::Create();
    third->OnClickClose = [&](const Object&) { ++closes; };
    newer->OnClickClose = [&](const Object&) { closes += 10; };
    UIExtension::OpenDialog(*UI, third);
    EXPECT_EQ(closes, 10);
}

TEST_F(NoticesTest, TipsStackAndEachClosesAfterFourSeconds)
{
    const int a = UIExtension::OpenTips(*UI, "获得 银两 x100", std::nullopt, true);
    Engine::Run(kFramesPerSecond);
    const int b = UIExtension::OpenTips(*UI, "获得 布衣", Platform::Engine::Color(1, 0, 0, 1), true);
    Engine::Run(2);
    EXPECT_TRUE(UI->HasUIForm(a));
    EXPECT_TRUE(UI->HasUIForm(b));
    Engine::Run(3 * kFramesPerSecond - 10);
    EXPECT_TRUE(UI->HasUIForm(a));
    Engine::Run(15);
    EXPECT_FALSE(UI->HasUIForm(a));
    EXPECT_TRUE(UI->HasUIForm(b));
    Engine::Run(kFramesPerSecond);
    EXPECT_FALSE(UI->HasUIForm(b));
}

TEST_F(NoticesTest, DialogParamsClearEmptiesTheRequest)
{
    auto p = DialogParams::Create();
    p->Mode = 3;
    p->BgCanCloseView = p->ShowCloseBtn = p->SureNoCanCloseView = true;
    p->Title = "t";
    p->OnClickConfirm = [](const Object&) {};
    p->UserData = Object(int32_t{5});
    p->Clear();
    EXPECT_EQ(p->Mode, 0);
    EXPECT_FALSE(p->BgCanCloseView || p->ShowCloseBtn || p->SureNoCanCloseView);
    EXPECT_TRUE(p->Title.empty());
    EXPECT_FALSE(p->OnClickConfirm);
    EXPECT_EQ(p->UserData, Object(std::string()));
}

} // namespace
