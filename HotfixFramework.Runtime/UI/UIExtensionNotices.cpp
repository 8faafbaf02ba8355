// The notice helpers of UIExtension: dialog, toast, tips and the loading views.
#include "HotfixFramework.Runtime/UI/UIExtension.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Framework/UI/UIFormLogic.h"

namespace HotfixFramework::Runtime {

using HotfixCommon::ConstantUI;
using Main::Runtime::MessengerInfo;
using Platform::Core::Object;
using Platform::Framework::UIComponent;

// Opens and closes the notice forms, with the static serial ids as the memory shared between the
// two. The open helpers wrap their arguments in an Object and, except for tips, remember the
// serial id they get. Most close helpers pass that id here, where the manager is called only if
// the form is still open or loading. Ids are not reset after a close, so this check is what makes
// a repeated close do nothing. The dialog has its own way of closing, and the two loading views
// ask isUp before they open.
void UIExtension::closeRemembered(UIComponent& ui, int serialId)
{
    if (serialId != 0 && (ui.HasUIForm(serialId) || ui.IsLoadingUIForm(serialId))) {
        ui.CloseUIForm(serialId);
    }
}

bool UIExtension::isUp(UIComponent& ui, const UIFormInfo& info)
{
    const std::string path = GetUIAssetName(info);
    if (ui.IsLoadingUIForm(path)) {
        return true;
    }
    // An open form whose logic is missing or not available counts as not up, so the caller goes on
    // to OpenUIForm.
    auto open = ui.GetUIForm(path);
    return open && open->Logic() && open->Logic()->Available();
}

int UIExtension::OpenDialog(UIComponent& ui, std::shared_ptr<Main::Runtime::DialogParams> dialogParams)
{
    // Must come first: with a single-instance dialog still there, OpenUIForm would return its
    // serial id and drop the new request.
    CloseDialog(ui);
    m_UIDialogFormId = OpenUIForm(ui, EUIFormId::DialogForm, Object(std::move(dialogParams)));
    return m_UIDialogFormId;
}

void UIExtension::CloseDialog(UIComponent& ui)
{
    // A dialog still loading is closed by its serial id as well, so that the newest request is
    // the one shown (the form manager would otherwise hand back the loading one and drop it).
    if (m_UIDialogFormId != 0 && ui.IsLoadingUIForm(m_UIDialogFormId)) {
        ui.CloseUIForm(m_UIDialogFormId);
    }
    // Searches by form id and not by the remembered serial id, so a dialog opened without
    // OpenDialog is closed too.
    if (auto open = GetUIForm(ui, EUIFormId::DialogForm)) {
        ui.CloseUIForm(open->Form());
    }
}

int UIExtension::ShowToast(const std::string& content, int timeout)
{
    if (auto ui = GameEntry::UI()) {
        return OpenToast(*ui, content, timeout, false, false);
    }
    Platform::Core::Log::Info("Toast (" + std::to_string(timeout) + " ms): " + content);
    return 0;
}

int UIExtension::OpenToast(UIComponent& ui, const std::string& content, int timeout, bool showLoading, bool openBg)
{
    // The bag's slots carry no names: text, colour as hex, background flag, loading flag and
    // milliseconds go into 1 to 5, so a change of order here must be matched where the bag is
    // read.
    auto bag = MessengerInfo::Create();
    bag->param1 = Object(content);
    bag->param2 = Object(Platform::Engine::Color::White().ToHex());
    bag->param3 = Object(openBg);
    bag->param4 = Object(showLoading);
    bag->param5 = Object(static_cast<int32_t>(timeout));
    // Uses the id of the previous notice, so it has to run before m_UIToastFormID is overwritten
    // below.
    CloseToast(ui);
    if (showLoading) {
        OpenUILoadingOneForm(ui, timeout, nullptr);
        // The loading view's id stands in for the toast's, so the next CloseToast or OpenToast
        // takes that view down. If the view was already up with id 31, OpenUILoadingOneForm
        // changed nothing and 31 is copied.
        m_UIToastFormID = m_UILoadingOneFormId;
    } else {
        m_UIToastFormID = OpenUIForm(ui, EUIFormId::UIToastForm, Object(bag));
    }
    return m_UIToastFormID;
}

void UIExtension::CloseToast(UIComponent& ui)
{
    closeRemembered(ui, m_UIToastFormID);
}

int UIExtension::OpenTips(UIComponent& ui, const std::string& tips, std::optional<Platform::Engine::Color> colour,
                          bool openBg)
{
    auto bag = MessengerInfo::Create();
    bag->param1 = Object(tips);
    bag->param2 = Object(colour.value_or(Platform::Engine::Color::White()).ToHex());
    bag->param3 = Object(openBg);
    // The serial id goes only to the caller; nothing here remembers it, so a later tip does not
    // close this one.
    return OpenUIForm(ui, EUIFormId::UITipsForm, Object(bag));
}

void UIExtension::OpenUILoadingOneForm(UIComponent& ui, int timeOut, std::function<void()> onTimeOut)
{
    auto info = ConstantUI::GetUIFormInfo(EUIFormId::UILoadingOneForm);
    // Returning here leaves the remembered id as it was and drops onTimeOut together with the new
    // time.
    if (!info || isUp(ui, *info)) {
        return;
    }
    auto bag = MessengerInfo::Create();
    bag->param1 = Object(static_cast<int32_t>(timeOut));
    bag->action1 = std::move(onTimeOut);
    m_UILoadingOneFormId = OpenUIForm(ui, info, Object(bag));
}

void UIExtension::CloseUILoadingOneForm(UIComponent& ui)
{
    closeRemembered(ui, m_UILoadingOneFormId);
}

void UIExtension::OpenUILoadingForm(UIComponent& ui)
{
    auto info = ConstantUI::GetUIFormInfo(EUIFormId::UILoadingForm);
    if (!info || isUp(ui, *info)) {
        return;
    }
    m_UILoadingFormId = OpenUIForm(ui, info, Object(MessengerInfo::Create()));
}

void UIExtension::CloseUILoadingForm(UIComponent& ui)
{
    closeRemembered(ui, m_UILoadingFormId);
}

void UIExtension::OpenSettingForm(UIComponent& ui, std::shared_ptr<HotfixCommon::SettingParams> settingParams)
{
    // If a single-instance form is already open, its own id comes back, so the remembered id still
    // fits the form on screen.
    m_UISettingForm = OpenUIForm(ui, EUIFormId::UISettingForm, Object(std::move(settingParams)));
}

void UIExtension::CloseSettingForm(UIComponent& ui)
{
    closeRemembered(ui, m_UISettingForm);
}

void UIExtension::OpenAssetsAni(UIComponent& ui, std::shared_ptr<HotfixCommon::AssetsAniParams> assetsAniParams)
{
    // Unlike the settings form, one that is already open is refocused and receives the new
    // parameters.
    m_UIAssetsAni = OpenOrRefocusUIForm(ui, EUIFormId::UIAssetsAni, Object(std::move(assetsAniParams)));
}

void UIExtension::CloseAssetsAni(UIComponent& ui)
{
    closeRemembered(ui, m_UIAssetsAni);
}

} // namespace HotfixFramework::Runtime
