// The start screen (form UIMainMenuForm, id 6): New game, Continue and Load. Continue shows while
// the settings hold a last save ("LastSaveKey") and takes New game's place; Load always shows. A
// button only acts while the main menu procedure is current: it names the next game procedure in
// the procedure data and goes on through the asset check.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"

#include <memory>

namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixBusiness::UI {

class UIMainMenuForm : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr int m_loginTimeout = 10000;
    static constexpr const char* kPrivacyAgreementKey = "User.Privacy.Agreed";

    UIMainMenuForm() = default;
    UIMainMenuForm(const UIMainMenuForm& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnRefocus(const Platform::Core::Object& userData) override;

    void Btn_NewGameEvent();
    void Btn_ContinueGameEvent();
    void Btn_LoadGameEvent();
    void onPrivacyAgreementChange(bool value);

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_NewGame;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_ContinueGame;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_LoadGame;
    bool isLogging = false;

private:
    void showButtonsForSaveState();
};

} // namespace HotfixBusiness::UI
