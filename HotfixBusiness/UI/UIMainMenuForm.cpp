// The start screen's buttons.
#include "HotfixBusiness/UI/UIMainMenuForm.h"

#include "HotfixBusiness/Procedure/ProcedureMainMenu.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Main.Runtime/UI/UIExtension.h"
#include "Main.Runtime/UI/UIInitRootForm.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Component/SettingComponent.h"

namespace HotfixBusiness::UI {

using HotfixFramework::Runtime::GameEntry;
using Main::Runtime::UIButtonSuper;

namespace {

// Connects the start screen's three buttons to the main menu procedure and chooses which of them
// show. OnInit binds the buttons and adds their listeners once; OnOpen and OnRefocus then refresh
// visibility from the save state. A click looks up the current procedure at that moment and does
// nothing if it is not the main menu, so the form keeps no pointer to the procedure.
std::shared_ptr<Procedure::ProcedureMainMenu> currentMainMenu()
{
    auto procedures = GameEntry::Procedure();
    return procedures ? std::dynamic_pointer_cast<Procedure::ProcedureMainMenu>(procedures->CurrentProcedure())
                      : nullptr;
}

void setShown(const std::shared_ptr<UIButtonSuper>& button, bool shown)
{
    if (button && button->gameObject()) {
        button->gameObject()->SetActive(shown);
    }
}

} // namespace

std::vector<std::string> UIMainMenuForm::BindKinds() const
{
    const std::string button = "Main.Runtime.UIButtonSuper";
    // Index order for GetBindComponents: New game, Continue, Load. All three are of one kind, so a
    // swap would bind without a type mismatch and put the wrong handler on a button.
    return {button, button, button};
}

void UIMainMenuForm::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_Btn_NewGame = tool->GetBindComponent<UIButtonSuper>(0);
    m_Btn_ContinueGame = tool->GetBindComponent<UIButtonSuper>(1);
    m_Btn_LoadGame = tool->GetBindComponent<UIButtonSuper>(2);
}

void UIMainMenuForm::OnInit(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    // The listeners hold the form weakly: the form owns the buttons, and a strong capture would
    // close a cycle that keeps both in memory.
    std::weak_ptr<UIMainMenuForm> weak = std::static_pointer_cast<UIMainMenuForm>(shared_from_this());
    auto hook = [weak](const std::shared_ptr<UIButtonSuper>& button, void (UIMainMenuForm::*handler)()) {
        if (!button) {
            return;
        }
        button->onClick().AddListener([weak, handler]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                ((*self).*handler)();
            }
        });
    };
    // Hooking has to follow the binding above, since hook skips null buttons. It belongs in OnInit
    // rather than OnOpen, where each reopening would add another listener and one click would run
    // the handler several times.
    hook(m_Btn_NewGame, &UIMainMenuForm::Btn_NewGameEvent);
    hook(m_Btn_ContinueGame, &UIMainMenuForm::Btn_ContinueGameEvent);
    hook(m_Btn_LoadGame, &UIMainMenuForm::Btn_LoadGameEvent);
}

void UIMainMenuForm::OnOpen(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    if (auto root = Main::Runtime::UIExtension::ZarnUIInitRootForm()) {
        root->OnOpenLoadingForm(false);
    }
    showButtonsForSaveState();
}

// The save state may have changed since the form was opened, so it is read again here.
void UIMainMenuForm::OnRefocus(const Platform::Core::Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    showButtonsForSaveState();
}

void UIMainMenuForm::showButtonsForSaveState()
{
    // Read once so that exactly one of Continue and New game is switched on.
    const bool hasSave = Procedure::ProcedureMainMenu::HasLastSave();
    setShown(m_Btn_ContinueGame, hasSave);
    setShown(m_Btn_NewGame, !hasSave);
    setShown(m_Btn_LoadGame, true);
}

void UIMainMenuForm::Btn_NewGameEvent()
{
    if (auto menu = currentMainMenu()) {
        menu->NewGame();
    }
}

void UIMainMenuForm::Btn_ContinueGameEvent()
{
    if (auto menu = currentMainMenu()) {
        menu->ContinueGame();
    }
}

void UIMainMenuForm::Btn_LoadGameEvent()
{
    if (auto menu = currentMainMenu()) {
        menu->LoadGame();
    }
}

void UIMainMenuForm::onPrivacyAgreementChange(bool value)
{
    auto setting = GameEntry::Setting();
    if (!setting || !setting->Settings()) {
        return;
    }
    // The value goes into the settings first and is saved afterwards; the other order would save
    // without it.
    setting->Settings()->SetBool(kPrivacyAgreementKey, value);
    // The save is not awaited, so this returns before its outcome is known.
    setting->Save().Forget();
}

} // namespace HotfixBusiness::UI
