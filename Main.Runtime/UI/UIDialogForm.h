// The launcher's dialog inside its root form: a DialogParams request with up to three answers.
// Shown and hidden by its object's active state. A background click answers and closes it only
// when the request allows it (BgCanCloseView): the launcher's retry and quit questions leave it
// false, so a stray click cannot dismiss them and leave the launcher waiting for an answer.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Main.Runtime/UI/DialogParams.h"
#include "Main.Runtime/UI/UIBaseForm.h"

#include <memory>

namespace Platform::UI {
class Text;
}

namespace Main::Runtime {
class UIButtonSuper;
}

namespace Main::Runtime::UI {

class UIDialogForm : public UIBaseForm, public IBindComponents
{
public:
    UIDialogForm() = default;
    UIDialogForm(const UIDialogForm& other) : UIBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void OnInit(const Platform::Core::Object& userData) override;

    // No request: forget the shown one and hide. Otherwise show its texts and the answer buttons
    // the request has (DialogParams::ShowsConfirm and the others; hidden otherwise, whatever the
    // template says), side by side in the middle of the panel.
    void OpenView(const std::shared_ptr<DialogParams>& userData);
    void CloseView();

    void Btn_bgEvent();
    void Btn_SureEvent();
    void Btn_CancelEvent();
    void Btn_OtherEvent();

    const std::shared_ptr<DialogParams>& DialogParamsShown() const { return m_DialogParams; }

    std::shared_ptr<UIButtonSuper> m_Btn_bg;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Content;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Tilte;
    std::shared_ptr<UIButtonSuper> m_Btn_Cancel;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Cancel;
    std::shared_ptr<UIButtonSuper> m_Btn_Sure;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Sure;
    std::shared_ptr<UIButtonSuper> m_Btn_Other;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Other;

protected:
    void Awake() override;

private:
    // Runs the answer with the request's user data (the request stays held until CloseView).
    void answer(DialogParams::Action DialogParams::*action);

    std::shared_ptr<DialogParams> m_DialogParams;
};

} // namespace Main::Runtime::UI
