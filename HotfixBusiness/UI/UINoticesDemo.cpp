// The notices demonstration.
#include "HotfixBusiness/UI/UINoticesDemo.h"

#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixFramework.Runtime/UI/UIFormsDemo.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"

namespace HotfixBusiness::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;

// Prepares the form manager, then opens the main menu, a question dialog and a toast in that
// order. The confirm answer opens a second toast later, from the callback stored in the request.
void UINoticesDemo::Start()
{
    // Returning here keeps the dereferences of ui below from running after a failed preparation.
    if (!HotfixFramework::Runtime::UIFormsDemo::PrepareFormManager()) {
        Platform::Core::Log::Error("UINoticesDemo: no UI component");
        return;
    }
    auto ui = GameEntry::UI();
    UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIMainMenuForm);
    auto request = Main::Runtime::DialogParams::Create();
    request->Mode = 2;
    request->Title = "提示";
    request->Message = "镖车已备好，是否出发？";
    request->ConfirmText = "确定";
    request->CancelText = "取消";
    request->OnClickConfirm = [](const Platform::Core::Object&) {
        // The answer comes after Start has returned, so the UI component is fetched and tested
        // again.
        if (auto ui = GameEntry::UI()) {
            UIExtension::OpenToast(*ui, kConfirmedToast, 3000, false, false);
        }
    };
    // Kept for DialogSerialId, which returns 0 until this point.
    m_Dialog = UIExtension::OpenDialog(*ui, request);
    UIExtension::OpenToast(*ui, "银两不足", 3000, false, false);
}

} // namespace HotfixBusiness::UI
