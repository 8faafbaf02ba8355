// The form registry row by row as the game knows it (number, member, asset, group and flags),
// the settings-store keys and the sound group names, all written out literally so that a changed
// number, a swapped group or a mistyped key fails here; and the report of a class name that is
// no form id.
#include "HotfixCommon/Constant/Constant.h"
#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixCommon/Constant/UIFormParams.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using HotfixCommon::Constant;
using HotfixCommon::ConstantUI;
using HotfixCommon::EUIFormId;
using HotfixCommon::EUIGroupName;

namespace FormRegistryRowsFixtures {
// Has the name of a registered form, so the look-up by type must find that form's entry even from
// this namespace.
class UIMapPanel
{
};
// Is no member of EUIFormId, so asking for it takes the reporting path.
class UIWorldMap
{
};
// Is a member of EUIFormId without a registry entry: the name parses, the entry is null and
// nothing is reported.
class Undefined
{
};
} // namespace FormRegistryRowsFixtures

namespace {

// One expected registry entry. Texts are kept as plain literals rather than taken from the
// constants under test, so a change on the registry side can't change the expectation with it.
struct FormRow
{
    // The numeric value of the EUIFormId member; the test casts it to the enum.
    int Id;
    const char* Member;
    // Kept apart from Member because the two differ for form 2, DialogForm with asset
    // UIDialogForm.
    const char* Asset;
    // The group's text, compared with what GroupName returns for the entry's group.
    const char* Group;
    bool Multi;
    bool PauseCovered;
};

// id, member, asset, group, several instances, pauses covered forms
const std::vector<FormRow> kRows = {
    {1, "UIToastForm", "UIToastForm", "Toast", true, false},
    {2, "DialogForm", "UIDialogForm", "PopUI", false, true},
    {3, "UITipsForm", "UITipsForm", "PopUI", true, false},
    {4, "UILoadingForm", "UILoadingForm", "AnimationOn", false, true},
    {5, "UILoadingOneForm", "UILoadingOneForm", "Toast", false, true},
    {6, "UIMainMenuForm", "UIMainMenuForm", "Background", false, true},
    {7, "UIClickEffect", "UIClickEffect", "Guide", false, false},
    {8, "UISettingForm", "UISettingForm", "PopUI", false, true},
    {9, "UIAssetsAni", "UIAssetsAni", "PopUI", false, false},
    {13, "UILobbyForm", "UILobbyForm", "Background", false, true},
    {14, "UIGameRoot", "UIGameRoot", "Common", false, false},
    {15, "UIShopPanel", "UIShopPanel", "PopUI", false, false},
    {16, "UIItemAmountSlider", "UIItemAmountSlider", "PopUI", false, false},
    {17, "UIInventoryPanel", "UIInventoryPanel", "PopUI", false, false},
    {18, "UITalkDialog", "UITalkDialog", "PopUI", false, false},
    {19, "UIRecruitPanel", "UIRecruitPanel", "PopUI", false, false},
    {20, "UIRecruitedNPC", "UIRecruitedNPC", "PopUI", false, false},
    {21, "UIExplorePanel", "UIExplorePanel", "PopUI", false, false},
    {22, "UICharacterSelector", "UICharacterSelector", "PopUI", false, false},
    {23, "UICharacterItemSelector", "UICharacterItemSelector", "PopUI", false, false},
    {24, "UIBattlePanel", "UIBattlePanel", "PopUI", false, false},
    {25, "UIReceiveItem", "UIReceiveItem", "PopUI", false, false},
    {26, "UIIndustryPanel", "UIIndustryPanel", "PopUI", false, false},
    {27, "UIIndustryPurchase", "UIIndustryPurchase", "PopUI", false, false},
    {28, "UIForge", "UIForge", "PopUI", false, false},
    {29, "UIForgeMedicine", "UIForgeMedicine", "PopUI", false, false},
    {30, "UIForgeFood", "UIForgeFood", "PopUI", false, false},
    {31, "UIForgeItemSelector", "UIForgeItemSelector", "PopUI", false, false},
    {32, "UIItemDetail", "UIItemDetail", "PopUI", false, false},
    {33, "UIEquipmentDetail", "UIEquipmentDetail", "PopUI", false, false},
    {34, "UIUsageDetail", "UIUsageDetail", "PopUI", false, false},
    {35, "UICharacterDetail", "UICharacterDetail", "PopUI", false, false},
    {36, "UIMapPanel", "UIMapPanel", "Background", false, true},
    {37, "UIRecruitedTeam", "UIRecruitedTeam", "PopUI", false, false},
    {38, "UILoadGamePanel", "UILoadGamePanel", "PopUI", false, false},
    {39, "UIDartStore", "UIDartStore", "PopUI", false, false},
    {40, "UICityDetail", "UICityDetail", "PopUI", false, false},
    {41, "UISellPanel", "UISellPanel", "PopUI", false, false},
    {42, "UIDartBasePlace", "UIDartBasePlace", "PopUI", false, false},
    {43, "UIEquipItemSelector", "UIEquipItemSelector", "PopUI", false, false},
    {44, "UITextInput", "UITextInput", "PopUI", false, false},
    {45, "UITeamInventory", "UITeamInventory", "PopUI", false, false},
};

TEST(FormRegistryRowsTest, EveryRowAsTheGameKnowsIt)
{
    // Checks the table itself first, so that a row lost from kRows isn't mistaken for a change in
    // the registry.
    ASSERT_EQ(kRows.size(), 42u);
    EXPECT_EQ(ConstantUI::uiForms().size(), kRows.size());
    // Numbers that have a row; the second loop uses them to find the gaps.
    std::set<int> listed;
    for (const FormRow& row : kRows) {
        // Adds the member name to a failure inside this pass, since the checks below don't say
        // which row they belong to.
        SCOPED_TRACE(row.Member);
        listed.insert(row.Id);
        const auto id = static_cast<EUIFormId>(row.Id);
        // Number to name and name to number are checked separately, so a member that was
        // renumbered or renamed fails even if the two conversions still agree with each other.
        EXPECT_EQ(ConstantUI::FormIdName(id), row.Member);
        EXPECT_EQ(ConstantUI::ParseFormId(row.Member), id);
        const auto info = ConstantUI::GetUIFormInfo(id);
        // Fatal, because the rest of the loop body dereferences info; a missing entry ends the
        // test here instead of crashing it.
        ASSERT_NE(info, nullptr);
        // Same pointer from both look-ups, so id and name lead to one shared entry.
        EXPECT_EQ(info, ConstantUI::GetUIFormInfoByName(row.Member));
        EXPECT_EQ(info->FormType, ConstantUI::EUIFormType::MainForm);
        EXPECT_EQ(info->ModuleName, "BaseAssets");
        EXPECT_EQ(info->AssetName, row.Asset);
        // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(ConstantUI::GroupName(info->UIGroupName), row.Group);
        EXPECT_EQ(info->AllowMultiInstance, row.Multi);
        EXPECT_EQ(info->PauseCoveredUIForm, row.PauseCovered);
    }
    // Every other number up to past the last id has no entry and no member (0 is Undefined).
    for (int n = -1; n <= 47; ++n) {
        // With the rows above, the numbers left to check are -1, 0, 10, 11, 12, 46 and 47.
        if (listed.count(n)) {
            continue;
        }
        SCOPED_TRACE(n);
        EXPECT_EQ(ConstantUI::GetUIFormInfo(static_cast<EUIFormId>(n)), nullptr);
        // Only 0 has a name without an entry. The other gaps have neither, and asking for their
        // name gives an empty text rather than an error.
        EXPECT_EQ(ConstantUI::FormIdName(static_cast<EUIFormId>(n)), n == 0 ? "Undefined" : "");
    }
    // Pins the underlying numbers, so that inserting or reordering an enumerator fails here even
    // where the code using the names still compiles.
    EXPECT_EQ(static_cast<int>(ConstantUI::EUIFormType::MainForm), 1);
    EXPECT_EQ(static_cast<int>(ConstantUI::EUIFormType::SubForm), 2);
    EXPECT_EQ(static_cast<int>(ConstantUI::EUIFormType::ComSubForm), 3);
    EXPECT_EQ(static_cast<int>(EUIGroupName::AlwaysBottom), 0);
    EXPECT_EQ(static_cast<int>(EUIGroupName::Guide), 6);
}

TEST(FormRegistryRowsTest, AClassNameThatIsNoFormIdIsReportedAndGivesNone)
{
    std::vector<std::string> reported;
    // SetErrorLog replaces a log shared by all look-ups and returns the one before, which is kept
    // to be put back at the end. The new handler holds a reference to the local vector, so it must
    // not stay installed after this test.
    auto previous = ConstantUI::SetErrorLog([&](const std::string& message) { reported.push_back(message); });

    // A member without an entry, and a member with one: nothing is reported.
    EXPECT_EQ(ConstantUI::GetUIFormInfo<FormRegistryRowsFixtures::Undefined>(), nullptr);
    // The registered name is found through the type alone, with the same entry as through the id.
    EXPECT_EQ(ConstantUI::GetUIFormInfo<FormRegistryRowsFixtures::UIMapPanel>(),
              ConstantUI::GetUIFormInfo(EUIFormId::UIMapPanel));
    // Checked before the failing look-ups, so that a wrong report for Undefined can't hide among
    // the expected ones.
    EXPECT_TRUE(reported.empty());

    // An unknown name is not thrown as an error: the caller gets null and the log gets one
    // message.
    EXPECT_EQ(ConstantUI::GetUIFormInfo<FormRegistryRowsFixtures::UIWorldMap>(), nullptr);
    // The look-up by plain text reports in the same way, and letter case counts: uimappanel is not
    // UIMapPanel.
    EXPECT_EQ(ConstantUI::GetUIFormInfoByName("uimappanel"), nullptr);
    // Exact texts in call order, one per failed look-up, each quoting the name as it was asked
    // for.
    EXPECT_EQ(reported, (std::vector<std::string>{"Requested value 'UIWorldMap' was not found in EUIFormId.",
                                                  "Requested value 'uimappanel' was not found in EUIFormId."}));

    // Without a log the look-up still gives none.
    ConstantUI::SetErrorLog(nullptr);
    // A null log must be tolerated. The count stays at 2, which also shows that the replaced
    // handler is no longer called.
    EXPECT_EQ(ConstantUI::GetUIFormInfo<FormRegistryRowsFixtures::UIWorldMap>(), nullptr);
    EXPECT_EQ(reported.size(), 2u);
    // The checks above are all EXPECT, which continue after a failure, so this line is still
    // reached. An ASSERT before it could return early and leave the shared log changed for later
    // tests.
    ConstantUI::SetErrorLog(std::move(previous));
}

TEST(ConstantKeysTest, SettingKeysAndSoundGroupsAsStored)
{
    // The keys are what the settings store holds; a changed key loses the player's choices.
    const std::vector<std::pair<const char*, const char*>> keys = {
        {Constant::Setting::SoundGroupMuted, "Setting.{0}Muted"},
        {Constant::Setting::SoundGroupVolume, "Setting.{0}Volume"},
        {Constant::Setting::EffectQualityLevel, "Setting.EffectQualityLevel"},
        {Constant::Setting::Language, "Setting.Language"},
        {Constant::Setting::QualityLevel, "Setting.QualityLevel"},
        {Constant::Setting::MusicMuted, "Setting.MusicMuted"},
        {Constant::Setting::MusicVolume, "Setting.MusicVolume"},
        {Constant::Setting::SoundMuted, "Setting.SoundMuted"},
        {Constant::Setting::SoundVolume, "Setting.SoundVolume"},
        {Constant::Setting::UISoundMuted, "Setting.UISoundMuted"},
        {Constant::Setting::UISoundVolume, "Setting.UISoundVolume"},
        {Constant::Setting::FreeJoystic, "Setting.FreeJoystic"},
        {Constant::Setting::SceneEffect, "Setting.SceneEffect"},
        {Constant::Setting::Shadow, "Setting.Shadow"},
        {Constant::Setting::CameraEffect, "Setting.CameraEffect"},
        {Constant::Setting::OutLine, "Setting.OutLine"},
        {Constant::Setting::Plant, "Setting.Plant"},
        {Constant::Setting::RoleCount, "Setting.RoleCount"},
    };
    // Guards the list itself: a pair dropped from it would otherwise go unnoticed.
    ASSERT_EQ(keys.size(), 18u);
    // Holds std::string, so keys are told apart by their text and not by the address of the
    // literal.
    std::set<std::string> distinct;
    for (const auto& [key, expected] : keys) {
        // The first two keys are compared with {0} still in them: the constants are patterns with
        // a place for a group name, not finished keys.
        EXPECT_STREQ(key, expected);
        distinct.insert(key);
    }
    // Two settings with one key would overwrite each other's value, so the 18 keys must be 18
    // different texts.
    EXPECT_EQ(distinct.size(), 18u);

    EXPECT_STREQ(Constant::SoundGroup::Music, "Music");
    EXPECT_STREQ(Constant::SoundGroup::Sound, "Sound");
    EXPECT_STREQ(Constant::SoundGroup::Vibrate, "Vibrate");

    // The names carry their full namespace, and it isn't the same for all: main menu and reset are
    // under HotfixBusiness, new game and load game under HotfixGamePlay.
    EXPECT_STREQ(Constant::Procedure::ProcedureMainMenu, "HotfixBusiness.Procedure.ProcedureMainMenu");
    EXPECT_STREQ(Constant::Procedure::ProcedureResetMain, "HotfixBusiness.Procedure.ProcedureResetMain");
    EXPECT_STREQ(Constant::Procedure::ProcedureNewGame, "HotfixGamePlay.Procedure.ProcedureNewGame");
    EXPECT_STREQ(Constant::Procedure::ProcedureLoadGame, "HotfixGamePlay.Procedure.ProcedureLoadGame");

    // Several kinds share a number, such as 50 for forms, textures and effects, so values are
    // checked one by one and not for being distinct.
    const std::vector<std::pair<int, int>> priorities = {
        {Constant::AssetPriority::SceneAsset, 0},    {Constant::AssetPriority::ConfigAsset, 100},
        {Constant::AssetPriority::UIFormAsset, 50},  {Constant::AssetPriority::RolePlayerAsset, 90},
        {Constant::AssetPriority::TextureAsset, 50}, {Constant::AssetPriority::SoundAsset, 30},
        {Constant::AssetPriority::UISoundAsset, 30}, {Constant::AssetPriority::MusicAsset, 20},
        {Constant::AssetPriority::HUDAsset, 35},     {Constant::AssetPriority::SceneUnit, 80},
        {Constant::AssetPriority::Weapon, 85},       {Constant::AssetPriority::Material, 95},
        {Constant::AssetPriority::EffectAsset, 50},
    };
    for (size_t i = 0; i < priorities.size(); ++i) {
        // The pairs hold no names, so the index identifies the failing one: priority 3 is
        // RolePlayerAsset, counted from 0 along the list.
        EXPECT_EQ(priorities[i].first, priorities[i].second) << "priority " << i;
    }
}

TEST(ConstantKeysTest, LayerBitsSoundIdsEntityGroupsAndDialogParams)
{
    // No layers give an empty mask.
    EXPECT_EQ(Constant::Leyer::GetLayerBits({}), 0);
    // Each id sets the bit of its number: 1 << 0 is 1 and 1 << 5 is 32, together 33.
    EXPECT_EQ(Constant::Leyer::GetLayerBits({0, 5}), 33);
    // -1 wraps to bit 31, the sign bit of the 32-bit result, so the mask is negative. The cast
    // gives the expected value the same signed type.
    EXPECT_EQ(Constant::Leyer::GetLayerBits({-1}), static_cast<int32_t>(0x80000000u)) << "an unknown layer";
    // 37 modulo 32 is 5, so both ids name the same bit. The bits are combined with or; adding them
    // would give 64.
    EXPECT_EQ(Constant::Leyer::GetLayerBits({37, 5}), 32) << "ids are taken modulo 32";
    EXPECT_STREQ(Constant::Leyer::NodeLockPlayerLayerName2, "NodeLockPlayer2");
    EXPECT_STREQ(Constant::Leyer::CameraEffect, "CameraEffect");

    EXPECT_EQ(static_cast<int>(HotfixCommon::SoundId::None), 0);
    EXPECT_EQ(static_cast<int>(HotfixCommon::SoundId::MenuBGM), 10001);
    EXPECT_EQ(static_cast<int>(HotfixCommon::SoundId::GameBGM), 10101);
    EXPECT_STREQ(Constant::EntityGroup::Landmark, "Landmark");
    EXPECT_STREQ(Constant::EntityGroup::Ball, "Ball");

    // Clear keeps the two hide flags and the close handler.
    HotfixCommon::ClubDialogParams dialog;
    int closed = 0;
    dialog.BgCanCloseView = true;
    dialog.Message = "m";
    dialog.ConfirmText = "ok";
    dialog.CancelText = "no";
    dialog.HideCloseButton = true;
    dialog.HideCancelButton = true;
    dialog.OnClickConfirm = [](const Platform::Core::Object&) {};
    dialog.OnClickCancel = [](const Platform::Core::Object&) {};
    dialog.OnClickBackground = [](const Platform::Core::Object&) {};
    dialog.OnClickClose = [&](const Platform::Core::Object&) { ++closed; };
    // An int, so that the check after Clear can see the held type change.
    dialog.UserData = Platform::Core::Object(int32_t{3});
    dialog.Clear();
    EXPECT_FALSE(dialog.BgCanCloseView);
    EXPECT_EQ(dialog.Message, "");
    EXPECT_EQ(dialog.ConfirmText, "");
    EXPECT_EQ(dialog.CancelText, "");
    // After Clear the int is gone and UserData holds a std::string, so code reading it must not
    // count on the earlier type.
    EXPECT_TRUE(dialog.UserData.Is<std::string>());
    // The or is false only if all three handlers are empty.
    EXPECT_FALSE(dialog.OnClickConfirm || dialog.OnClickCancel || dialog.OnClickBackground);
    EXPECT_TRUE(dialog.HideCloseButton);
    EXPECT_TRUE(dialog.HideCancelButton);
    // Fatal, because the handler is called next and an empty one must not be.
    ASSERT_TRUE(dialog.OnClickClose);
    // Calling it proves that the kept handler is the one set above, not just some non-empty one.
    dialog.OnClickClose(Platform::Core::Object());
    EXPECT_EQ(closed, 1);
}

} // namespace
