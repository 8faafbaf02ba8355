// The item commands' way to the toast, tips and form manager, and to the messenger.
#include "HotfixGamePlay/Items/ItemNotices.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"
#include "Platform/Tasks/PlayerLoop.h"

namespace HotfixGamePlay::Items {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;

void ItemNotices::Toast(const std::string& text)
{
    UIExtension::ShowToast(text, ToastMs);
}

void ItemNotices::Tips(const std::string& text)
{
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenTips(*ui, text, std::nullopt, true);
        return;
    }
    Platform::Core::Log::Info("Tip: " + text);
}

namespace {

// Hands `userData` to the form once its loading has ended, as it would have found it open: the
// form then takes it as a refocus (or opens with it, when the loading came to nothing).
Platform::Tasks::Task<void> refocusOnceLoaded(HotfixCommon::EUIFormId formId, Platform::Core::Object userData)
{
    co_await Platform::Tasks::WaitUntil([formId] {
        auto ui = GameEntry::UI();
        return !ui || UIExtension::HasUIForm(*ui, formId) || !UIExtension::HasOrLoadingUIForm(*ui, formId);
    });
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, formId, std::move(userData));
    }
}

} // namespace

int ItemNotices::OpenOrRefocus(HotfixCommon::EUIFormId formId, Platform::Core::Object userData)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        Platform::Core::Log::Warning("No form manager to open form " + std::to_string(static_cast<int>(formId)));
        return 0;
    }
    // A form still loading opens with what it was asked for first and would drop this, leaving a
    // caller that waits for the form's answer (the item chooser's) without one.
    const auto info = HotfixCommon::ConstantUI::GetUIFormInfo(formId);
    if (info && !info->AllowMultiInstance && !UIExtension::HasUIForm(*ui, formId)) {
        if (const int loading = ui->GetLoadingUIFormSerialId(UIExtension::GetUIAssetName(*info)); loading != 0) {
            refocusOnceLoaded(formId, std::move(userData)).Forget();
            return loading;
        }
    }
    return UIExtension::OpenOrRefocusUIForm(*ui, formId, std::move(userData));
}

int ItemNotices::Open(HotfixCommon::EUIFormId formId, Platform::Core::Object userData)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        Platform::Core::Log::Warning("No form manager to open form " + std::to_string(static_cast<int>(formId)));
        return 0;
    }
    return UIExtension::OpenUIForm(*ui, formId, std::move(userData));
}

void ItemNotices::Close(HotfixCommon::EUIFormId formId)
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return;
    }
    if (auto form = UIExtension::GetUIForm(*ui, formId)) {
        UIExtension::CloseUIForm(*ui, form);
    }
}

void ItemNotices::SendInventoryChange()
{
    if (auto messenger = GameEntry::Messenger()) {
        messenger->SendEvent(EventName::GAME_INVENTORY_CHANGE);
    }
}

} // namespace HotfixGamePlay::Items
