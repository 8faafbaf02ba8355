// Opening, refocusing, finding and closing forms by form id: the layer between the form registry
// (ConstantUI) and the framework's form manager. Forms are never opened by path: the path comes
// from the registry entry through AssetUtility. Serial ids are the form manager's; 0 is no form.
#pragma once

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixCommon/Constant/UIFormParams.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Platform/Core/Object.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Framework {
class UIComponent;
class UIGroupHelperBase;
} // namespace Platform::Framework
namespace Platform::UI {
class Canvas;
}
namespace Main::Runtime {
class UIBaseForm;
}

namespace HotfixFramework::Runtime {

class UIExtension
{
public:
    using UIFormInfo = HotfixCommon::ConstantUI::UIFormInfo;
    using UIFormInfoPtr = std::shared_ptr<const UIFormInfo>;
    using EUIFormId = HotfixCommon::EUIFormId;
    using UIBaseForm = Main::Runtime::UIBaseForm;

    static constexpr const char* m_UIGroupHelperTypeName = "Main.Runtime.ZarnUIGroupHelper";
    // Declared beside the launcher's; the game side reaches the instance root and the manager
    // through Main::Runtime::UIExtension and leaves these unset.
    static inline std::shared_ptr<Platform::Engine::GameObject> m_InstanceRoot;
    static inline std::shared_ptr<Platform::Framework::UIComponent> m_UIManager;
    static inline std::shared_ptr<Platform::Framework::UIGroupHelperBase> m_CustomUIGroupHelper;
    // Load priority of form templates.
    static constexpr int kUIFormPriority = 50;
    // Serial ids of the last opened loading, blocking loading, toast, settings and asset
    // animation forms (the notices keep them).
    static inline int m_UILoadingFormId = 0;
    static inline int m_UILoadingOneFormId = 0;
    static inline int m_UIToastFormID = 0;
    static inline int m_UISettingForm = 0;
    static inline int m_UIAssetsAni = 0;
    // Serial id of the last dialog asked for, so that one still loading can be closed.
    static inline int m_UIDialogFormId = 0;

    // --- notices (every helper takes the framework's UI component first) ---
    // Closes the open or loading dialog, then opens form 2 with the request. The serial id.
    static int OpenDialog(Platform::Framework::UIComponent& ui,
                          std::shared_ptr<Main::Runtime::DialogParams> dialogParams);
    // Closes the dialog through the manager at once (no closing animation), open or loading.
    static void CloseDialog(Platform::Framework::UIComponent& ui);
    // Replaces the toast on screen. showLoading opens the blocking loading view for `timeout` ms
    // instead (the text is not shown). The serial id remembered as the toast's.
    static int OpenToast(Platform::Framework::UIComponent& ui, const std::string& content, int timeout,
                         bool showLoading, bool openBg);
    static void CloseToast(Platform::Framework::UIComponent& ui);
    // A toast on the running game's UI component; without one (headless tools, tests without a
    // framework) the text is a log line instead. The serial id, or 0 for the log line.
    static int ShowToast(const std::string& content, int timeout);
    // A further tip each time (earlier ones stay); white when no colour is given.
    static int OpenTips(Platform::Framework::UIComponent& ui, const std::string& tips,
                        std::optional<Platform::Engine::Color> colour, bool openBg);
    // Nothing when form 5 has no registry entry, is loading, or is open and available. `onTimeOut`
    // travels in the bag; the form does not run it.
    static void OpenUILoadingOneForm(Platform::Framework::UIComponent& ui, int timeOut,
                                     std::function<void()> onTimeOut);
    static void CloseUILoadingOneForm(Platform::Framework::UIComponent& ui);
    static void OpenUILoadingForm(Platform::Framework::UIComponent& ui);
    static void CloseUILoadingForm(Platform::Framework::UIComponent& ui);
    static void OpenSettingForm(Platform::Framework::UIComponent& ui,
                                std::shared_ptr<HotfixCommon::SettingParams> settingParams);
    static void CloseSettingForm(Platform::Framework::UIComponent& ui);
    static void OpenAssetsAni(Platform::Framework::UIComponent& ui,
                              std::shared_ptr<HotfixCommon::AssetsAniParams> assetsAniParams);
    static void CloseAssetsAni(Platform::Framework::UIComponent& ui);

    // Opens the form unless one of its template is open, which is refocused with the user data
    // instead (it goes to the top of its group). A single-instance form still loading is not
    // opened again: its serial id comes back and the user data is dropped. 0 for no info.
    static int OpenOrRefocusUIForm(Platform::Framework::UIComponent& ui, const UIFormInfoPtr& uiFormInfo,
                                   Platform::Core::Object userData = {});
    static int OpenOrRefocusUIForm(Platform::Framework::UIComponent& ui, EUIFormId uiFormId,
                                   Platform::Core::Object userData = {});
    // Opens the form. A single-instance form loading or open gives that form's serial id and
    // nothing else happens (the user data is not delivered). 0 for no info.
    static int OpenUIForm(Platform::Framework::UIComponent& ui, EUIFormId uiFormId,
                          Platform::Core::Object userData = {});
    static int OpenUIForm(Platform::Framework::UIComponent& ui, const UIFormInfoPtr& uiFormInfo,
                          Platform::Core::Object userData = {});

    // Empty group name: every group.
    static bool HasUIForm(Platform::Framework::UIComponent& ui, EUIFormId uiFormId,
                          const std::string& uiGroupName = {});
    // Open or still loading, in any group.
    static bool HasOrLoadingUIForm(Platform::Framework::UIComponent& ui, EUIFormId uiFormId);
    static std::shared_ptr<UIBaseForm> GetUIForm(Platform::Framework::UIComponent& ui, EUIFormId uiFormId,
                                                 const std::string& uiGroupName = {});
    // Closes the form without a fade; a null form is ignored.
    static void CloseUIForm(Platform::Framework::UIComponent& ui, const std::shared_ptr<UIBaseForm>& uiForm);

    // The template path by form type (main form, sub-form, common sub-form); empty otherwise.
    static std::string GetUIAssetName(const UIFormInfo& uiFormInfo);

    // Opens the form and waits, checking once a frame, until it is there or `timeout`
    // milliseconds (unscaled) passed; then the form's logic, or null.
    static Platform::Tasks::Task<std::shared_ptr<UIBaseForm>>
    OpenUIFormAsync(std::shared_ptr<Platform::Framework::UIComponent> ui, EUIFormId uiFormId,
                    Platform::Core::Object userData, int timeout);
    static Platform::Tasks::Task<std::shared_ptr<UIBaseForm>>
    OpenUIFormAsync(std::shared_ptr<Platform::Framework::UIComponent> ui, UIFormInfoPtr uiFormInfo,
                    Platform::Core::Object userData, int timeout);
    // Waits, once a frame, until a form of the other template is open and visible or `timeout`
    // milliseconds passed, then closes `uiForm` (when it is still open).
    static Platform::Tasks::Task<> CloseUIFormAfterOtherShow(std::shared_ptr<Platform::Framework::UIComponent> ui,
                                                             std::shared_ptr<UIBaseForm> uiForm,
                                                             UIFormInfoPtr otherUIFormInfo, int timeout);
    // Starts loading the form's template (main-form path); nothing is done with it.
    static void PreloadUIFormAssets(const UIFormInfo& uiFormInfo);
    // Has every registered form's template parsed on worker threads, so that opening a form (the
    // game screen's first frame among them) does not parse its template in its frame.
    static void PreloadUIFormTemplates();
    // The drawing layer of the form instance root (null when it has none).
    static std::shared_ptr<Platform::UI::Canvas> GetCanvas();

private:
    static const std::string& mainFormPath(const UIFormInfo& info);
    // Closes the remembered serial id when it is open or loading.
    static void closeRemembered(Platform::Framework::UIComponent& ui, int serialId);
    // Loading, or open with its logic available.
    static bool isUp(Platform::Framework::UIComponent& ui, const UIFormInfo& info);
};

} // namespace HotfixFramework::Runtime
