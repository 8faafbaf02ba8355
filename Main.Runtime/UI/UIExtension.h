// The launcher's UI helpers over the framework's UI component.
#pragma once

#include "Platform/Framework/UI/UIComponent.h"

#include <string>

namespace Main::Runtime {

class UIExtension
{
public:
    // Adds the group unless one of that name exists (which is left as it is). With
    // useDefaultGroupHelper the framework's default group helper is used, otherwise the UI
    // component's configured group helper.
    static bool AddUIGroup(Platform::Framework::UIComponent& ui, const std::string& uiGroupName, int depth,
                           bool useDefaultGroupHelper);
};

} // namespace Main::Runtime
