// The text-input form (UITextInput, id 44): a title, a label, a one-line field with a grey hint
// and a limit in characters (code points, so Chinese text counts one per character), and a
// confirm that hands on the text as typed. Closing runs nothing.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/UI/OpenInputTextParam.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class InputField;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UITextInput : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UITextInput";

    UITextInput() = default;
    UITextInput(const UITextInput& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes an OpenInputTextParam, copied whole; anything else closes the form. A refocus keeps
    // the first request.
    void OnOpen(const Platform::Core::Object& userData) override;

    void Btn_CloseEvent();
    // Hands on the field's text as typed (not trimmed, possibly empty), then closes.
    void Btn_ConfirmEvent();

    const OpenInputTextParam& request() const { return param; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Platform::UI::InputField> m_Input_Text;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Confirm;

private:
    void refresh();

    OpenInputTextParam param;
};

} // namespace HotfixGamePlay::UI
