// The launcher procedures' notices: questions and errors on the launcher's root form, the
// progress text, and quitting the application.
#pragma once

#include "Main.Runtime/UI/DialogParams.h"

#include <memory>
#include <string>

namespace Main::Runtime::Procedure {

class LauncherDialogs
{
public:
    // A dialog of `mode` answer buttons on the root form. Without the root form the request is
    // logged as an error (the message names what the player would have been asked) and false
    // returned.
    static bool Open(int mode, const std::string& title, const std::string& message, const std::string& confirmText,
                     DialogParams::Action onConfirm, const std::string& cancelText = {},
                     DialogParams::Action onCancel = nullptr);
    // The request shown by the root form's dialog while it is visible; null otherwise.
    static std::shared_ptr<DialogParams> Shown();
    // Hands the text to the root form's progress refresh and, with `log`, logs it, so a long
    // update shows its progress in the log.
    static void RefreshProgress(float current, float total, const std::string& text, bool log = true);
    // Ends the application after the current frame.
    static void Quit();
};

} // namespace Main::Runtime::Procedure
