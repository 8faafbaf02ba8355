// The form registry, the UI groups and the procedure table, checked whole.
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixCommon/Constant/Constant.h"

#include <gtest/gtest.h>

#include <set>

using HotfixCommon::Constant;
using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using HotfixCommon::EUIGroupName;

namespace HotfixBusiness {
// GetUIFormInfo<T> matches on the class name without its namespace, so an empty type is enough to
// ask for a form. This one shows that HotfixBusiness plays no part in the match.
class UIMainMenuForm
{
};
// Differs from UIMainMenuForm only in the lower-case f of form, so it must find no entry.
class UIMainMenuform
{
};
} // namespace HotfixBusiness
// Declared outside any namespace, to show that the look-up by type works for a global class as
// well.
class UIClickEffect
{
};
class NotAForm
{
};

TEST(ConstantUITest, RegistryHoldsFortyTwoMainFormsOfBaseAssets)
{
    const auto& forms = ConstantUI::uiForms();
    EXPECT_EQ(forms.size(), 42u);
    // Catches two forms sharing one asset: insert gives second == false for a name already in the
    // set.
    std::set<std::string> assets;
    // Filled in the registry's own iteration order and compared as a vector, so the check below
    // also needs UIToastForm (1) to come before UITipsForm (3).
    std::vector<EUIFormId> multi;
    for (const auto& [id, info] : forms) {
        EXPECT_EQ(info->FormType, ConstantUI::EUIFormType::MainForm);
        EXPECT_EQ(info->ModuleName, "BaseAssets");
        // DialogForm is the one member whose asset is named differently (UIDialogForm); for the
        // others the asset name must equal the member name.
        if (id != EUIFormId::DialogForm) {
            EXPECT_EQ(info->AssetName, ConstantUI::FormIdName(id));
        }
        EXPECT_TRUE(assets.insert(info->AssetName).second) << info->AssetName;
        if (info->AllowMultiInstance) {
            multi.push_back(id);
        }
        // Name and id must convert both ways: the text made from an id has to parse back to that
        // same id.
        EXPECT_EQ(ConstantUI::ParseFormId(ConstantUI::FormIdName(id)), id);
    }
    EXPECT_EQ(multi, (std::vector<EUIFormId>{EUIFormId::UIToastForm, EUIFormId::UITipsForm}));
}

TEST(ConstantUITest, LookUpsById)
{
    // 0 is the Undefined member, 10 to 12 are a gap in the numbering, 46 is one past the last form
    // and -1 lies below the range. They must give a null pointer rather than throw.
    for (int unused : {0, 10, 11, 12, 46, -1}) {
        EXPECT_EQ(ConstantUI::GetUIFormInfo(static_cast<EUIFormId>(unused)), nullptr) << unused;
    }
    auto dialog = ConstantUI::GetUIFormInfo(EUIFormId::DialogForm);
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->AssetName, "UIDialogForm");
    EXPECT_EQ(dialog->UIGroupName, EUIGroupName::PopUI);
    EXPECT_TRUE(dialog->PauseCoveredUIForm);

    struct Row
    {
        EUIFormId id;
        EUIGroupName group;
        bool pause;
    };
    // A sample across the groups, including forms where group and pause flag don't go together:
    // UIToastForm and UILoadingOneForm are both in Toast, yet only the second pauses the forms it
    // covers.
    for (const Row& r : {Row{EUIFormId::UIToastForm, EUIGroupName::Toast, false},
                         Row{EUIFormId::UILoadingForm, EUIGroupName::AnimationOn, true},
                         Row{EUIFormId::UILoadingOneForm, EUIGroupName::Toast, true},
                         Row{EUIFormId::UIClickEffect, EUIGroupName::Guide, false},
                         Row{EUIFormId::UIGameRoot, EUIGroupName::Common, false},
                         Row{EUIFormId::UIMapPanel, EUIGroupName::Background, true},
                         Row{EUIFormId::UITeamInventory, EUIGroupName::PopUI, false}}) {
        auto info = ConstantUI::GetUIFormInfo(r.id);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->UIGroupName, r.group) << info->AssetName;
        EXPECT_EQ(info->PauseCoveredUIForm, r.pause) << info->AssetName;
    }
}

TEST(ConstantUITest, LookUpsByFormType)
{
    auto menu = ConstantUI::GetUIFormInfo<HotfixBusiness::UIMainMenuForm>();
    ASSERT_TRUE(menu);
    // Compares pointers: both look-ups must return the same registry entry, not two equal copies.
    EXPECT_EQ(menu, ConstantUI::GetUIFormInfo(EUIFormId::UIMainMenuForm));
    EXPECT_EQ(menu->UIGroupName, EUIGroupName::Background);
    EXPECT_FALSE(menu->AllowMultiInstance);
    EXPECT_TRUE(menu->PauseCoveredUIForm);
    EXPECT_EQ(ConstantUI::GetUIFormInfo<UIClickEffect>(), ConstantUI::GetUIFormInfo(EUIFormId::UIClickEffect));
    EXPECT_EQ(ConstantUI::GetUIFormInfo<HotfixBusiness::UIMainMenuform>(), nullptr) << "the match is case-sensitive";
    EXPECT_EQ(ConstantUI::GetUIFormInfo<NotAForm>(), nullptr);
    // Undefined is a valid member name, but it has no registry entry, so the look-up by name gives
    // null.
    EXPECT_EQ(ConstantUI::GetUIFormInfoByName("Undefined"), nullptr);
}

TEST(ConstantUITest, GroupsInCreationOrderWithDepths)
{
    // Copied to a vector so that order counts as well as content. Toast was given 5500 and so sits
    // between PopUI (5000) and Guide (6000).
    std::vector<std::pair<std::string, int>> groups;
    for (const auto& [group, depth] : ConstantUI::UIGroups()) {
        groups.emplace_back(ConstantUI::GroupName(group), depth);
    }
    EXPECT_EQ(groups, (std::vector<std::pair<std::string, int>>{{"AlwaysBottom", 1000},
                                                                {"Background", 2000},
                                                                {"Common", 3000},
                                                                {"AnimationOn", 4000},
                                                                {"PopUI", 5000},
                                                                {"Toast", 5500},
                                                                {"Guide", 6000}}));
}

TEST(ConstantTest, ProcedureTableAnswersForItsThreeEntriesOnly)
{
    for (const char* name : {Constant::Procedure::ProcedureMainMenu, Constant::Procedure::ProcedureNewGame,
                             Constant::Procedure::ProcedureLoadGame}) {
        EXPECT_EQ(Constant::Procedure::FindAssetGroup(name), "BaseAssets") << name;
        EXPECT_EQ(Constant::Procedure::FindSceneName(name), "");
        EXPECT_FALSE(Constant::Procedure::IsJumpScene(name));
        EXPECT_FALSE(Constant::Procedure::IsCheckAsset(name));
    }
    // This procedure has a name constant but no row in the table, so it gets the same answer as
    // the unknown name below.
    EXPECT_EQ(Constant::Procedure::FindAssetGroup(Constant::Procedure::ProcedureResetMain), "");
    EXPECT_EQ(Constant::Procedure::ProcedureInfos().size(), 3u);
    EXPECT_EQ(Constant::Procedure::FindAssetGroup("nothing"), "");
}
