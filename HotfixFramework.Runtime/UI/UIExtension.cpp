// Forms by id over the framework's form manager.
#include "HotfixFramework.Runtime/UI/UIExtension.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/Utils/AssetUtility.h"
#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/UI/UIBaseForm.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Platform/Engine/Time.h"
#include "Platform/Framework/Component/ResourceComponent.h"
#include "Platform/Framework/Template/ObjectTemplate.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Framework/UI/UIForm.h"
#include "Platform/Tasks/PlayerLoop.h"
#include "Platform/UI/Canvas.h"

#include <unordered_map>

namespace HotfixFramework::Runtime {

using HotfixCommon::ConstantUI;
using Platform::Framework::UIComponent;

// Turns form ids and registry entries into template paths and passes them to the form manager,
// which loads the forms and numbers them. Opening takes the path for the form's type from
// GetUIAssetName, while the look-ups by id use the main-form path cached here under the entry's
// address. The id overloads fetch the entry and share the code of the entry overloads, and a
// missing entry ends in 0, false or null. The waiting tasks check once a frame against a deadline
// in unscaled time, so a paused game does not hold them up.
const std::string& UIExtension::mainFormPath(const UIFormInfo& info)
{
    // A form's entry never changes and lives as long as the registry: its path is made once
    // (the headless driver asks whether the dialogue is open every frame).
    static std::unordered_map<const UIFormInfo*, std::string> paths;
    auto it = paths.find(&info);
    if (it == paths.end()) {
        it = paths.emplace(&info, AssetUtility::UI::GetUIFormAsset(info)).first;
    }
    // The reference stays good when later paths are added, because an unordered_map does not move
    // its elements when it grows.
    return it->second;
}

std::string UIExtension::GetUIAssetName(const UIFormInfo& uiFormInfo)
{
    switch (uiFormInfo.FormType) {
    case ConstantUI::EUIFormType::MainForm:
        return AssetUtility::UI::GetUIFormAsset(uiFormInfo);
    case ConstantUI::EUIFormType::SubForm:
        return AssetUtility::UI::GetUISubFormAsset(uiFormInfo);
    case ConstantUI::EUIFormType::ComSubForm:
        return AssetUtility::UI::GetUIComSubFormAsset(uiFormInfo);
    }
    // Reached only when FormType holds none of the three values.
    return {};
}

int UIExtension::OpenUIForm(UIComponent& ui, EUIFormId uiFormId, Platform::Core::Object userData)
{
    return OpenUIForm(ui, ConstantUI::GetUIFormInfo(uiFormId), std::move(userData));
}

int UIExtension::OpenUIForm(UIComponent& ui, const UIFormInfoPtr& uiFormInfo, Platform::Core::Object userData)
{
    if (!uiFormInfo) {
        return 0;
    }
    const std::string path = GetUIAssetName(*uiFormInfo);
    // A form that allows several instances skips both checks, so each call for it makes a new
    // request.
    if (!uiFormInfo->AllowMultiInstance) {
        // Serial id 0 means that nothing of this path is loading, and the search goes on to the
        // open forms.
        if (const int loading = ui.GetLoadingUIFormSerialId(path); loading != 0) {
            return loading;
        }
        if (auto open = ui.GetUIForm(path)) {
            return open->SerialId();
        }
    }
    Main::Runtime::Logger::Debug("OpenUIForm: " + path, false);
    return ui.OpenUIForm(path, ConstantUI::GroupName(uiFormInfo->UIGroupName), kUIFormPriority,
                         uiFormInfo->PauseCoveredUIForm, std::move(userData));
}

int UIExtension::OpenOrRefocusUIForm(UIComponent& ui, EUIFormId uiFormId, Platform::Core::Object userData)
{
    return OpenOrRefocusUIForm(ui, ConstantUI::GetUIFormInfo(uiFormId), std::move(userData));
}

int UIExtension::OpenOrRefocusUIForm(UIComponent& ui, const UIFormInfoPtr& uiFormInfo, Platform::Core::Object userData)
{
    if (!uiFormInfo) {
        return 0;
    }
    // AllowMultiInstance is not asked here: when a form of this path is open, it is refocused even
    // if a second one would be allowed.
    auto open = ui.GetUIForm(mainFormPath(*uiFormInfo));
    if (!open) {
        return OpenUIForm(ui, uiFormInfo, std::move(userData));
    }
    ui.RefocusUIForm(open, std::move(userData));
    return open->SerialId();
}

bool UIExtension::HasUIForm(UIComponent& ui, EUIFormId uiFormId, const std::string& uiGroupName)
{
    auto info = ConstantUI::GetUIFormInfo(uiFormId);
    if (!info) {
        return false;
    }
    const std::string& path = mainFormPath(*info);
    if (uiGroupName.empty()) {
        return ui.HasUIForm(path);
    }
    // An unknown group gives false; it does not fall back to a search through every group.
    auto* group = ui.GetUIGroup(uiGroupName);
    return group != nullptr && group->HasUIForm(path);
}

bool UIExtension::HasOrLoadingUIForm(UIComponent& ui, EUIFormId uiFormId)
{
    // Asked every frame (is the dialogue open?): the entry is read where it is kept, without a
    // reference of its own.
    const auto& forms = ConstantUI::uiForms();
    const auto entry = forms.find(uiFormId);
    // An id without an entry and an id with a null entry both count as not registered.
    if (entry == forms.end() || !entry->second) {
        return false;
    }
    const std::string& path = mainFormPath(*entry->second);
    return ui.HasUIForm(path) || ui.IsLoadingUIForm(path);
}

std::shared_ptr<Main::Runtime::UIBaseForm> UIExtension::GetUIForm(UIComponent& ui, EUIFormId uiFormId,
                                                                  const std::string& uiGroupName)
{
    auto info = ConstantUI::GetUIFormInfo(uiFormId);
    if (!info) {
        return nullptr;
    }
    const std::string& path = mainFormPath(*info);
    // Stays null when a group is named that does not exist, so the result is null as well.
    std::shared_ptr<Platform::Framework::UIForm> form;
    if (uiGroupName.empty()) {
        form = ui.GetUIForm(path);
    } else if (auto* group = ui.GetUIGroup(uiGroupName)) {
        form = group->GetUIForm(path);
    }
    return form ? form->LogicAs<Main::Runtime::UIBaseForm>() : nullptr;
}

void UIExtension::CloseUIForm(UIComponent& ui, const std::shared_ptr<UIBaseForm>& uiForm)
{
    if (!uiForm) {
        return;
    }
    // The argument is the form's logic; the manager closes the framework form that it belongs to.
    ui.CloseUIForm(uiForm->Form());
}

// The component is taken as a shared_ptr by value because the task lives on across frames, where a
// reference to the caller's pointer could dangle.
Platform::Tasks::Task<std::shared_ptr<Main::Runtime::UIBaseForm>>
UIExtension::OpenUIFormAsync(std::shared_ptr<UIComponent> ui, EUIFormId uiFormId, Platform::Core::Object userData,
                             int timeout)
{
    // A single-instance form that is already open gives its serial id here, so the loop below can
    // end without waiting a frame.
    const int serial = OpenUIForm(*ui, uiFormId, std::move(userData));
    if (serial == 0) {
        co_return nullptr;
    }
    // Dividing by 1000.0 keeps fractions: at 12.0 s a timeout of 1500 is due at 13.5 s. A timeout
    // of 0 waits for no frame at all.
    const double due = Platform::Engine::Time::unscaledTime() + timeout / 1000.0;
    while (!HasUIForm(*ui, uiFormId) && Platform::Engine::Time::unscaledTime() < due) {
        co_await Platform::Tasks::NextFrame();
    }
    // After a time-out the form may still be loading, which gives null. The load is not cancelled,
    // so the form can still appear later.
    auto form = ui->GetUIForm(serial);
    co_return form ? form->LogicAs<Main::Runtime::UIBaseForm>() : nullptr;
}

Platform::Tasks::Task<std::shared_ptr<Main::Runtime::UIBaseForm>>
UIExtension::OpenUIFormAsync(std::shared_ptr<UIComponent> ui, UIFormInfoPtr uiFormInfo, Platform::Core::Object userData,
                             int timeout)
{
    const int serial = OpenUIForm(*ui, uiFormInfo, std::move(userData));
    if (serial == 0) {
        co_return nullptr;
    }
    const double due = Platform::Engine::Time::unscaledTime() + timeout / 1000.0;
    // Waits for the serial id returned above, so another open instance of the same form does not
    // end the wait.
    while (!ui->HasUIForm(serial) && Platform::Engine::Time::unscaledTime() < due) {
        co_await Platform::Tasks::NextFrame();
    }
    auto form = ui->GetUIForm(serial);
    co_return form ? form->LogicAs<Main::Runtime::UIBaseForm>() : nullptr;
}

Platform::Tasks::Task<> UIExtension::CloseUIFormAfterOtherShow(std::shared_ptr<UIComponent> ui,
                                                               std::shared_ptr<UIBaseForm> uiForm,
                                                               UIFormInfoPtr otherUIFormInfo, int timeout)
{
    // Without a form to wait for the path is empty, shown() stays false, and uiForm is closed once
    // the whole timeout has passed.
    const std::string path = otherUIFormInfo ? GetUIAssetName(*otherUIFormInfo) : std::string();
    const double due = Platform::Engine::Time::unscaledTime() + timeout / 1000.0;
    // Capturing by reference holds across the awaits, since ui and path live in the same coroutine
    // frame as the lambda.
    auto shown = [&]() {
        if (path.empty()) {
            return false;
        }
        auto other = ui->GetUIForm(path);
        // Being open is not enough: the other form must also be visible, so that uiForm does not
        // go before its replacement can be seen.
        return other && other->Logic() && other->Logic()->Visible();
    };
    // A time-out ends only the waiting; the close below is still carried out.
    while (!shown() && Platform::Engine::Time::unscaledTime() < due) {
        co_await Platform::Tasks::NextFrame();
    }
    // The form may have been closed meanwhile; only an open one is closed.
    if (uiForm && ui->IsValidUIForm(uiForm->Form())) {
        ui->CloseUIForm(uiForm->Form());
    }
}

void UIExtension::PreloadUIFormAssets(const UIFormInfo& uiFormInfo)
{
    auto resources = GameEntry::Resource();
    if (!resources) {
        return;
    }
    Platform::Framework::LoadAssetCallbacks callbacks;
    callbacks.Success = [](const std::string&, const std::shared_ptr<Platform::Framework::Asset>&, float,
                           const Platform::Core::Object&) {};
    resources->Manager().LoadAsset<Platform::Framework::ObjectTemplate>(mainFormPath(uiFormInfo), std::move(callbacks));
}

void UIExtension::PreloadUIFormTemplates()
{
    auto resources = GameEntry::Resource();
    if (!resources) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& [id, info] : ConstantUI::uiForms()) {
        if (info) {
            // Uses the path by form type, the same one OpenUIForm asks for, so that sub-forms are
            // prepared under the path they are opened with.
            names.push_back(GetUIAssetName(*info));
        }
    }
    resources->Manager().PreloadTemplates(names);
}

std::shared_ptr<Platform::UI::Canvas> UIExtension::GetCanvas()
{
    // The qualified name matters: inside this class a plain UIExtension means the class itself,
    // whose own m_InstanceRoot stays unset.
    auto root = Main::Runtime::UIExtension::InstanceRoot();
    return root ? root->GetComponent<Platform::UI::Canvas>() : nullptr;
}

} // namespace HotfixFramework::Runtime
