// The launcher's UI helpers over the framework's UI component.
#pragma once

#include "Platform/Framework/UI/UIComponent.h"

#include <memory>
#include <string>

namespace Main::Runtime {

class UIInitRootForm;

class UIExtension
{
public:
    // Adds the group unless one of that name exists (which is left as it is). With
    // useDefaultGroupHelper the framework's default group helper is used, otherwise the UI
    // component's configured group helper.
    static bool AddUIGroup(Platform::Framework::UIComponent& ui, const std::string& uiGroupName, int depth,
                           bool useDefaultGroupHelper);

    // The launcher's open root form, or null while it is not open. The form sets itself when it
    // opens; it is held weakly, so a closed form is never handed out.
    static std::shared_ptr<UIInitRootForm> ZarnUIInitRootForm();
    static void SetZarnUIInitRootForm(const std::shared_ptr<UIInitRootForm>& rootForm);
};

} // namespace Main::Runtime
