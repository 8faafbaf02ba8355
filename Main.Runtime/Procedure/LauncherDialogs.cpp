// The launcher procedures' notices.
#include "Main.Runtime/Procedure/LauncherDialogs.h"

#include "Main.Runtime/Log/Logger.h"
#include "Main.Runtime/UI/UIDialogForm.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/GameObject.h"

namespace Main::Runtime::Procedure {

// Reaches the player through the launcher's root form, which is looked up again on each call that
// needs it, so a missing form is an expected case: opening a dialog reports false, asking for the
// shown one gives null, and progress skips the refresh but can still log. A dialog request travels
// as one DialogParams, filled here and wrapped in an Object.
bool LauncherDialogs::Open(int mode, const std::string& title, const std::string& message,
                           const std::string& confirmText, DialogParams::Action onConfirm,
                           const std::string& cancelText, DialogParams::Action onCancel)
{
    auto params = DialogParams::Create();
    params->Mode = mode;
    params->Title = title;
    params->Message = message;
    params->ConfirmText = confirmText;
    params->OnClickConfirm = std::move(onConfirm);
    params->CancelText = cancelText;
    params->OnClickCancel = std::move(onCancel);
    // The launcher's questions are answered by their buttons only.
    params->BgCanCloseView = false;
    auto root = UIExtension::ZarnUIInitRootForm();
    if (!root) {
        // The true is needed, as Logger produces no entry without it.
        Logger::Error("The launcher's root form is missing; the dialog '" + message + "' cannot be shown", true);
        return false;
    }
    root->OnOpenUIDialogForm(Platform::Core::Object(params));
    return true;
}

std::shared_ptr<DialogParams> LauncherDialogs::Shown()
{
    auto root = UIExtension::ZarnUIInitRootForm();
    // Each test guards the pointer used by the next, so their order matters; a dialog that exists
    // but is inactive counts as not shown.
    if (!root || !root->UIDialogForm || !root->UIDialogForm->gameObject() ||
        !root->UIDialogForm->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    return root->UIDialogForm->DialogParamsShown();
}

void LauncherDialogs::RefreshProgress(float current, float total, const std::string& text, bool log)
{
    if (auto root = UIExtension::ZarnUIInitRootForm()) {
        root->OnRefreshLoadingProgress(current, total, text);
    }
    // Independent of the form: an empty text still refreshes the progress above but leaves no
    // blank entry in the log.
    if (log && !text.empty()) {
        Logger::Info(text, true);
    }
}

void LauncherDialogs::Quit()
{
    Logger::Info("The launcher quits the application", true);
    Platform::Engine::Application::Quit();
}

} // namespace Main::Runtime::Procedure
