// Launcher UI helpers.
#include "Main.Runtime/UI/UIExtension.h"

#include "Main.Runtime/UI/UIInitRootForm.h"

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

namespace {
std::weak_ptr<UIInitRootForm>& rootFormSlot()
{
    static std::weak_ptr<UIInitRootForm> slot;
    return slot;
}
} // namespace

std::shared_ptr<UIInitRootForm> UIExtension::ZarnUIInitRootForm()
{
    return rootFormSlot().lock();
}

void UIExtension::SetZarnUIInitRootForm(const std::shared_ptr<UIInitRootForm>& rootForm)
{
    rootFormSlot() = rootForm;
}

} // namespace Main::Runtime
