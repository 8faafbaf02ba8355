// The blocking loading view (form UILoadingOneForm, id 5): it covers the screen, pausing the forms
// below it in its group, until it is closed from outside or its time-out (the bag's param1, ms of
// game time) runs out. It binds no widgets.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

namespace HotfixBusiness::UI {

class UILoadingOneForm : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    UILoadingOneForm() = default;
    UILoadingOneForm(const UILoadingOneForm& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override { return {}; }
    void GetBindComponents(Platform::Engine::GameObject&) override {}
    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
};

} // namespace HotfixBusiness::UI
