// A dialog request: how many answer buttons (Mode), the texts, the answer actions and the user
// data handed to whichever action runs. Both the launcher's dialog and the game's dialog form show
// it. Taken from the framework's reference pool (Create) or made directly; Clear is the pool reset.
#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/RefObject.h"
#include "Platform/Framework/Pool/ReferencePool.h"

#include <functional>
#include <memory>
#include <string>

namespace Main::Runtime {

class DialogParams : public Platform::Core::RefObject, public Platform::Framework::IReference
{
public:
    using Action = std::function<void(const Platform::Core::Object&)>;

    static std::shared_ptr<DialogParams> Create()
    {
        return Platform::Framework::ReferencePool::Acquire<DialogParams>();
    }

    // Answer buttons shown: a button shows when Mode exceeds its rank (confirm 0, cancel 1, other 2).
    int Mode = 0;
    // Game-side dialog only.
    bool ShowCloseBtn = false;
    // Carried; neither dialog reads it.
    bool SureNoCanCloseView = false;
    // A background click answers and closes the dialog; without it the click does nothing.
    bool BgCanCloseView = false;
    std::string Title;
    // Rich text.
    std::string Message;
    std::string ConfirmText;
    Action OnClickConfirm;
    std::string CancelText;
    Action OnClickCancel;
    std::string OtherText;
    Action OnClickOther;
    Action OnClickBackground;
    // Game-side dialog: runs when it closes without an answer having run.
    Action OnClickClose;
    Platform::Core::Object UserData;

    // Which answer buttons a dialog shows: confirm when Mode > 0, cancel when Mode > 1, and the
    // third only when Mode > 2 and the request gives it both a label and an action (a blank
    // button, or one that closes the dialog without an answer, is no answer at all). Both dialogs
    // go by these.
    bool ShowsConfirm() const { return Mode > 0; }
    bool ShowsCancel() const { return Mode > 1; }
    bool ShowsOther() const { return Mode > 2 && !OtherText.empty() && OnClickOther != nullptr; }

    void Clear() override
    {
        Mode = 0;
        ShowCloseBtn = SureNoCanCloseView = BgCanCloseView = false;
        Title.clear();
        Message.clear();
        ConfirmText.clear();
        CancelText.clear();
        OtherText.clear();
        OnClickConfirm = OnClickCancel = OnClickOther = OnClickBackground = OnClickClose = nullptr;
        UserData = Platform::Core::Object(std::string());
    }
};

} // namespace Main::Runtime
