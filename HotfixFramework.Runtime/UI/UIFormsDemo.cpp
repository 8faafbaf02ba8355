// The forms demonstration.
#include "HotfixFramework.Runtime/UI/UIFormsDemo.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/ZarnUIFormHelper.h"
#include "Platform/Core/Log.h"
#include "Platform/Framework/UI/UIComponent.h"

#include <memory>

namespace HotfixFramework::Runtime {

using HotfixCommon::ConstantUI;

// Brings the form manager to a state in which forms can be opened, then opens two of them.
// Preparation has to come before the first open, because it supplies the form helper and the UI
// groups. It looks at what is already there, so a helper of the right type and existing groups are
// kept. Without a UI component the start step logs an error and stops, which leaves both serial
// ids at 0.
bool UIFormsDemo::PrepareFormManager()
{
    auto ui = GameEntry::UI();
    if (!ui) {
        return false;
    }
    // True for a missing helper and for one of another type. If creating the new one fails, the
    // current helper stays in place.
    if (!std::dynamic_pointer_cast<Main::Runtime::ZarnUIFormHelper>(ui->UIFormHelper())) {
        if (auto helper = Platform::Framework::UIComponent::CreateHelper<Platform::Framework::UIFormHelperBase>(
                Main::Runtime::ZarnUIFormHelper::kTypeName)) {
            helper->GameObject()->SetParent(ui->gameObject(), false);
            ui->SetUIFormHelper(helper);
        }
    }
    for (const auto& [group, depth] : ConstantUI::UIGroups()) {
        // A group the hand-over made already is kept as it is.
        Main::Runtime::UIExtension::AddUIGroup(*ui, ConstantUI::GroupName(group), depth, false);
    }
    return true;
}

void UIFormsDemo::Start()
{
    if (!PrepareFormManager()) {
        Platform::Core::Log::Error("UIFormsDemo: no UI component");
        return;
    }
    auto ui = GameEntry::UI();
    m_MainMenu = UIExtension::OpenUIForm(*ui, HotfixCommon::EUIFormId::UIMainMenuForm);
    // This form is described in place and opened by that description, while the main menu is
    // opened by its form id.
    auto demo =
        std::make_shared<const ConstantUI::UIFormInfo>(ConstantUI::EUIFormType::MainForm, "BaseAssets",
                                                       kButtonDemoAsset, ConstantUI::EUIGroupName::PopUI, false, false);
    m_ButtonDemo = UIExtension::OpenUIForm(*ui, demo);
}

} // namespace HotfixFramework::Runtime
