// The form registry's contents.
#include "HotfixCommon/Constant/ConstantUI.h"

#include <array>
#include <utility>

namespace HotfixCommon {

namespace {

using Id = ConstantUI::EUIFormId;
using Group = ConstantUI::EUIGroupName;

struct FormRow
{
    Id FormId;
    const char* Name;
    Group UIGroup;
    bool Multi;
    bool PauseCovered;
};

// Member names double as asset names, except for DialogForm ("UIDialogForm").
constexpr std::array<FormRow, 42> kForms = {{
    {Id::UIToastForm, "UIToastForm", Group::Toast, true, false},
    {Id::DialogForm, "DialogForm", Group::PopUI, false, true},
    {Id::UITipsForm, "UITipsForm", Group::PopUI, true, false},
    {Id::UILoadingForm, "UILoadingForm", Group::AnimationOn, false, true},
    {Id::UILoadingOneForm, "UILoadingOneForm", Group::Toast, false, true},
    {Id::UIMainMenuForm, "UIMainMenuForm", Group::Background, false, true},
    {Id::UIClickEffect, "UIClickEffect", Group::Guide, false, false},
    {Id::UISettingForm, "UISettingForm", Group::PopUI, false, true},
    {Id::UIAssetsAni, "UIAssetsAni", Group::PopUI, false, false},
    {Id::UILobbyForm, "UILobbyForm", Group::Background, false, true},
    {Id::UIGameRoot, "UIGameRoot", Group::Common, false, false},
    {Id::UIShopPanel, "UIShopPanel", Group::PopUI, false, false},
    {Id::UIItemAmountSlider, "UIItemAmountSlider", Group::PopUI, false, false},
    {Id::UIInventoryPanel, "UIInventoryPanel", Group::PopUI, false, false},
    {Id::UITalkDialog, "UITalkDialog", Group::PopUI, false, false},
    {Id::UIRecruitPanel, "UIRecruitPanel", Group::PopUI, false, false},
    {Id::UIRecruitedNPC, "UIRecruitedNPC", Group::PopUI, false, false},
    {Id::UIExplorePanel, "UIExplorePanel", Group::PopUI, false, false},
    {Id::UICharacterSelector, "UICharacterSelector", Group::PopUI, false, false},
    {Id::UICharacterItemSelector, "UICharacterItemSelector", Group::PopUI, false, false},
    {Id::UIBattlePanel, "UIBattlePanel", Group::PopUI, false, false},
    {Id::UIReceiveItem, "UIReceiveItem", Group::PopUI, false, false},
    {Id::UIIndustryPanel, "UIIndustryPanel", Group::PopUI, false, false},
    {Id::UIIndustryPurchase, "UIIndustryPurchase", Group::PopUI, false, false},
    {Id::UIForge, "UIForge", Group::PopUI, false, false},
    {Id::UIForgeMedicine, "UIForgeMedicine", Group::PopUI, false, false},
    {Id::UIForgeFood, "UIForgeFood", Group::PopUI, false, false},
    {Id::UIForgeItemSelector, "UIForgeItemSelector", Group::PopUI, false, false},
    {Id::UIItemDetail, "UIItemDetail", Group::PopUI, false, false},
    {Id::UIEquipmentDetail, "UIEquipmentDetail", Group::PopUI, false, false},
    {Id::UIUsageDetail, "UIUsageDetail", Group::PopUI, false, false},
    {Id::UICharacterDetail, "UICharacterDetail", Group::PopUI, false, false},
    {Id::UIMapPanel, "UIMapPanel", Group::Background, false, true},
    {Id::UIRecruitedTeam, "UIRecruitedTeam", Group::PopUI, false, false},
    {Id::UILoadGamePanel, "UILoadGamePanel", Group::PopUI, false, false},
    {Id::UIDartStore, "UIDartStore", Group::PopUI, false, false},
    {Id::UICityDetail, "UICityDetail", Group::PopUI, false, false},
    {Id::UISellPanel, "UISellPanel", Group::PopUI, false, false},
    {Id::UIDartBasePlace, "UIDartBasePlace", Group::PopUI, false, false},
    {Id::UIEquipItemSelector, "UIEquipItemSelector", Group::PopUI, false, false},
    {Id::UITextInput, "UITextInput", Group::PopUI, false, false},
    {Id::UITeamInventory, "UITeamInventory", Group::PopUI, false, false},
}};

} // namespace

const std::vector<std::pair<ConstantUI::EUIGroupName, int>>& ConstantUI::UIGroups()
{
    static const std::vector<std::pair<EUIGroupName, int>> groups = {
        {EUIGroupName::AlwaysBottom, 1000}, {EUIGroupName::Background, 2000}, {EUIGroupName::Common, 3000},
        {EUIGroupName::AnimationOn, 4000},  {EUIGroupName::PopUI, 5000},      {EUIGroupName::Toast, 5500},
        {EUIGroupName::Guide, 6000},
    };
    return groups;
}

const char* ConstantUI::GroupName(EUIGroupName group)
{
    switch (group) {
    case EUIGroupName::AlwaysBottom:
        return "AlwaysBottom";
    case EUIGroupName::Background:
        return "Background";
    case EUIGroupName::Common:
        return "Common";
    case EUIGroupName::AnimationOn:
        return "AnimationOn";
    case EUIGroupName::PopUI:
        return "PopUI";
    case EUIGroupName::Toast:
        return "Toast";
    case EUIGroupName::Guide:
        return "Guide";
    }
    return "";
}

const std::map<ConstantUI::EUIFormId, std::shared_ptr<const ConstantUI::UIFormInfo>>& ConstantUI::uiForms()
{
    static const auto forms = [] {
        std::map<EUIFormId, std::shared_ptr<const UIFormInfo>> map;
        for (const auto& row : kForms) {
            std::string asset = row.FormId == EUIFormId::DialogForm ? "UIDialogForm" : row.Name;
            map.emplace(row.FormId,
                        std::make_shared<const UIFormInfo>(EUIFormType::MainForm, "BaseAssets", std::move(asset),
                                                           row.UIGroup, row.Multi, row.PauseCovered));
        }
        return map;
    }();
    return forms;
}

std::shared_ptr<const ConstantUI::UIFormInfo> ConstantUI::GetUIFormInfo(EUIFormId id)
{
    auto it = uiForms().find(id);
    return it == uiForms().end() ? nullptr : it->second;
}

namespace {

ConstantUI::ErrorLog& errorLog()
{
    static ConstantUI::ErrorLog log;
    return log;
}

} // namespace

ConstantUI::ErrorLog ConstantUI::SetErrorLog(ErrorLog log)
{
    return std::exchange(errorLog(), std::move(log));
}

std::string ConstantUI::FormIdParseError(std::string_view name)
{
    return "Requested value '" + std::string(name) + "' was not found in EUIFormId.";
}

std::shared_ptr<const ConstantUI::UIFormInfo> ConstantUI::GetUIFormInfoByName(std::string_view formName)
{
    auto id = ParseFormId(formName);
    if (!id) {
        if (const auto& log = errorLog()) {
            log(FormIdParseError(formName));
        }
        return nullptr;
    }
    return GetUIFormInfo(*id);
}

std::string_view ConstantUI::FormIdName(EUIFormId id)
{
    if (id == EUIFormId::Undefined) {
        return "Undefined";
    }
    for (const auto& row : kForms) {
        if (row.FormId == id) {
            return row.Name;
        }
    }
    return {};
}

std::optional<ConstantUI::EUIFormId> ConstantUI::ParseFormId(std::string_view name)
{
    if (name == "Undefined") {
        return EUIFormId::Undefined;
    }
    for (const auto& row : kForms) {
        if (name == row.Name) {
            return row.FormId;
        }
    }
    return std::nullopt;
}

} // namespace HotfixCommon
