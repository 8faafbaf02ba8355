// The game's dialog (form DialogForm, id 2): a DialogParams request with up to three answers, a
// close button and a background that answers when the request allows it. Every close plays the
// closing animation "UIDialogFormend" and closes 500 ms of game time later. OnClickClose runs
// when the dialog closes without an answer having run.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/DialogParams.h"

#include <memory>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}
namespace HotfixFramework::Runtime {
class UIAnimator;
}

namespace HotfixBusiness::UI {

class UIDialogForm : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* kCloseState = "UIDialogFormend";
    // Game time the closing animation takes before the form closes.
    static constexpr int kCloseDelayMs = 500;

    UIDialogForm() = default;
    UIDialogForm(const UIDialogForm& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    using UIFixBaseForm::Close;
    // Plays the closing animation, waits 500 ms of game time, then closes as the base does.
    void Close(bool ignoreFade, float fadeTime, std::function<void()> fadeComplete) override;

    // Keeps the dialog open after the confirm answer, until the next request is shown.
    void DisableCloseOnSure() { m_CloseOnSure = false; }

    void Btn_bgEvent();
    void Btn_CancelEvent();
    void Btn_SureEvent();
    void Btn_OtherEvent();
    void Btn_CloseEvent();

    const std::shared_ptr<Main::Runtime::DialogParams>& DialogParamsShown() const { return m_DialogParams; }
    bool CloseOnSure() const { return m_CloseOnSure; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_bg;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Content;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Tilte;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Cancel;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Cancel;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Sure;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Sure;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Other;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Other;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<HotfixFramework::Runtime::UIAnimator> animator;

private:
    // Drops the request and runs the action with its user data; false when it has none.
    bool answer(Main::Runtime::DialogParams::Action Main::Runtime::DialogParams::*action);
    void updateView();

    std::shared_ptr<Main::Runtime::DialogParams> m_DialogParams;
    bool m_CloseOnSure = true;
};

} // namespace HotfixBusiness::UI
