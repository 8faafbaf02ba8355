// The UI vocabulary shared by the launcher, the UI framework and the game: the UI groups with
// their depths, the form types, the form ids and the registry of every form. Built once, on first
// use, and read-only afterwards.
#pragma once

#include "HotfixCommon/Utils/ShortTypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace HotfixCommon {

class ConstantUI
{
public:
    // The layers forms are shown in; a group is addressed by the member's name.
    enum class EUIGroupName
    {
        AlwaysBottom = 0,
        Background = 1,
        Common = 2,
        AnimationOn = 3,
        PopUI = 4,
        Toast = 5,
        Guide = 6,
    };

    // The asset path scheme of a form.
    enum class EUIFormType
    {
        MainForm = 1,
        SubForm = 2,
        ComSubForm = 3,
    };

    // Form ids; 10, 11 and 12 are not used and Undefined has no entry.
    enum class EUIFormId
    {
        Undefined = 0,
        UIToastForm = 1,
        DialogForm = 2,
        UITipsForm = 3,
        UILoadingForm = 4,
        UILoadingOneForm = 5,
        UIMainMenuForm = 6,
        UIClickEffect = 7,
        UISettingForm = 8,
        UIAssetsAni = 9,
        UILobbyForm = 13,
        UIGameRoot = 14,
        UIShopPanel = 15,
        UIItemAmountSlider = 16,
        UIInventoryPanel = 17,
        UITalkDialog = 18,
        UIRecruitPanel = 19,
        UIRecruitedNPC = 20,
        UIExplorePanel = 21,
        UICharacterSelector = 22,
        UICharacterItemSelector = 23,
        UIBattlePanel = 24,
        UIReceiveItem = 25,
        UIIndustryPanel = 26,
        UIIndustryPurchase = 27,
        UIForge = 28,
        UIForgeMedicine = 29,
        UIForgeFood = 30,
        UIForgeItemSelector = 31,
        UIItemDetail = 32,
        UIEquipmentDetail = 33,
        UIUsageDetail = 34,
        UICharacterDetail = 35,
        UIMapPanel = 36,
        UIRecruitedTeam = 37,
        UILoadGamePanel = 38,
        UIDartStore = 39,
        UICityDetail = 40,
        UISellPanel = 41,
        UIDartBasePlace = 42,
        UIEquipItemSelector = 43,
        UITextInput = 44,
        UITeamInventory = 45,
    };

    // One registry entry.
    class UIFormInfo
    {
    public:
        UIFormInfo(EUIFormType formType, std::string moduleName, std::string assetName, EUIGroupName uiGroupName,
                   bool allowMultiInstance, bool pauseCoveredUIForm)
            : FormType(formType), ModuleName(std::move(moduleName)), AssetName(std::move(assetName)),
              UIGroupName(uiGroupName), AllowMultiInstance(allowMultiInstance), PauseCoveredUIForm(pauseCoveredUIForm)
        {
        }

        const EUIFormType FormType;
        // The asset group folder ("BaseAssets").
        const std::string ModuleName;
        const std::string AssetName;
        const EUIGroupName UIGroupName;
        // False: opening a form whose asset is loading or open returns that form.
        const bool AllowMultiInstance;
        // Handed to the UI framework: forms covered by this one are paused.
        const bool PauseCoveredUIForm;
    };

    // The UI groups in creation order, each with its depth.
    static const std::vector<std::pair<EUIGroupName, int>>& UIGroups();
    // "AlwaysBottom", "Background", ...
    static const char* GroupName(EUIGroupName group);

    static const std::map<EUIFormId, std::shared_ptr<const UIFormInfo>>& uiForms();

    // The entry of a form id; null for an id without one.
    static std::shared_ptr<const UIFormInfo> GetUIFormInfo(EUIFormId id);
    // The entry of the form id named like the class T (exact, case-sensitive); null when the
    // id has no entry, and null after reporting the parse failure to the error log when the name
    // is no form id.
    template <typename T> static std::shared_ptr<const UIFormInfo> GetUIFormInfo()
    {
        return GetUIFormInfoByName(ShortTypeNameOf<T>());
    }
    static std::shared_ptr<const UIFormInfo> GetUIFormInfoByName(std::string_view formName);

    // Where a form name that is no form id is reported, as a game message (not a framework one).
    // The launcher's logger sits above this module, so the launcher hands its error call over
    // (a game message prints nothing there); until then nothing is reported. Returns the previous.
    using ErrorLog = std::function<void(const std::string& message)>;
    static ErrorLog SetErrorLog(ErrorLog log);
    // The text of the failed parse: "Requested value 'X' was not found in EUIFormId."
    static std::string FormIdParseError(std::string_view name);

    // The member's name ("UIGameRoot"); empty for a value that is no member.
    static std::string_view FormIdName(EUIFormId id);
    static std::optional<EUIFormId> ParseFormId(std::string_view name);
};

using EUIFormId = ConstantUI::EUIFormId;
using EUIGroupName = ConstantUI::EUIGroupName;

} // namespace HotfixCommon
