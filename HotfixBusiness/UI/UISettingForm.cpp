// The settings form's binding.
#include "HotfixBusiness/UI/UISettingForm.h"

#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Engine/GameObject.h"

namespace HotfixBusiness::UI {

// Fetches the form's two buttons by index from the bind tool on its object.
std::vector<std::string> UISettingForm::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    // Index 0 is the background and 1 the close button, as GetBindComponents reads them.
    return {button, button};
}

void UISettingForm::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        // Without the tool both fields keep their earlier values, null at first.
        return;
    }
    m_Btn_Background = tool->GetBindComponent<Main::Runtime::UIButtonSuper>(0);
    m_Btn_Close = tool->GetBindComponent<Main::Runtime::UIButtonSuper>(1);
}

} // namespace HotfixBusiness::UI
