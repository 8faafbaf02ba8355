// The field "HasRecruitPanel" counts the recruit offer and recruited team forms that are open,
// read through the UI framework headless.
#include "../../Main.Runtime/UI/FormTestSupport.h"

#include "HotfixFramework.Runtime/Assembly.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Expression/ExpressionHelper.h"
#include "HotfixGamePlay/Expression/GameStateFields.h"
#include "Main.Runtime/Utils/AssetUtility.h"
#include "Platform/Framework/Template/ComponentFactory.h"

namespace {

using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using HotfixFramework::Runtime::UIExtension;
using Platform::Core::Object;
using Platform::Engine::Engine;

// Adds nothing to the base form; it only gives the prefabs a component that can be created.
class PlainForm : public HotfixFramework::Runtime::UIFixBaseForm
{
};

// Everything the forms need, the types, the component and the three prefabs, is in place before
// the framework starts at the end of SetUp.
class HasRecruitPanelTest : public FormTests::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        Platform::Core::TypeRegistry::Instance().Load(HotfixFramework::Runtime::GetAssembly());
        Platform::Framework::ComponentFactory::Instance().Register<PlainForm>("Tests.Life.PlainForm");
        for (auto id : {EUIFormId::UIRecruitPanel, EUIFormId::UIRecruitedTeam, EUIFormId::DialogForm}) {
            auto info = ConstantUI::GetUIFormInfo(id);
            ASSERT_TRUE(info);
            // The asset name carries the full project path, while WriteAsset takes a path below
            // the hotfix folder, so the prefix is cut off.
            WriteAsset(UIExtension::GetUIAssetName(*info).substr(std::string("Assets/Zarn/AssetsHotfix/").size()) +
                           ".json",
                       R"({"name": ")" + info->AssetName + R"(", "rect": {},
                           "components": [{"type": "Tests.Life.PlainForm"}]})");
        }
        StartFramework();
    }

    // Resolves the field directly, without the field registry or an expression in between.
    static Object Read() { return HotfixGamePlay::Expression::HasRecruitPanel().Resolve(); }
};

TEST_F(HasRecruitPanelTest, CountsTheTwoRecruitForms)
{
    EXPECT_TRUE(Read() == Object(int32_t{0}));
    // The dialog is open throughout and must never be counted; it shows that the field looks for
    // its two forms and not for open forms in general.
    UIExtension::OpenUIForm(*UI, EUIFormId::DialogForm);
    const int recruits = UIExtension::OpenUIForm(*UI, EUIFormId::UIRecruitPanel);
    // Opening and closing are followed by one frame before the count is read.
    Engine::Run(1);
    ASSERT_TRUE(UI->HasUIForm(recruits));
    EXPECT_TRUE(Read() == Object(int32_t{1}));
    UIExtension::OpenUIForm(*UI, EUIFormId::UIRecruitedTeam);
    Engine::Run(1);
    EXPECT_TRUE(Read() == Object(int32_t{2}));
    // Closing one of the two leaves 1, so the field follows the forms now open and not the number
    // of openings.
    UIExtension::CloseUIForm(*UI, UIExtension::GetUIForm(*UI, EUIFormId::UIRecruitPanel));
    Engine::Run(1);
    EXPECT_TRUE(Read() == Object(int32_t{1}));
}

} // namespace
