// Launcher UI helpers.
#include "Main.Runtime/UI/UIExtension.h"

#include "Platform/Framework/UI/DefaultUIFormHelper.h"
#include "Platform/Framework/UI/UIGroupHelperBase.h"

namespace Main::Runtime {

bool UIExtension::AddUIGroup(Platform::Framework::UIComponent& ui, const std::string& uiGroupName, int depth,
                             bool useDefaultGroupHelper)
{
    if (ui.HasUIGroup(uiGroupName)) {
        return false;
    }
    if (useDefaultGroupHelper) {
        auto helper = Platform::Framework::FrameworkHelper::Create<Platform::Framework::UIGroupHelperBase>(
            Platform::Framework::DefaultUIGroupHelper::kTypeName);
        if (helper) {
            return ui.AddUIGroup(uiGroupName, depth, helper);
        }
    }
    return ui.AddUIGroup(uiGroupName, depth);
}

} // namespace Main::Runtime
