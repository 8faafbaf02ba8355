// The settings form's widgets (form UISettingForm, id 8): its background and its close button,
// bound by index from the form template. The form's menu is built on top of this binding.
#pragma once

#include "Main.Runtime/UI/ComponentAutoBindTool.h"

#include <memory>

namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixBusiness::UI {

class UISettingForm : public Main::Runtime::IBindComponents
{
public:
    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Background;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
};

} // namespace HotfixBusiness::UI
