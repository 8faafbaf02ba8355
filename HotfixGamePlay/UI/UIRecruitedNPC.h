// The staff list (UIRecruitedNPC, id 20): the agency's hired fighters, one Recruited_npc row each,
// redrawn whenever the hired change; the hire-more button leads to the recruit market while the
// guest rooms have space.
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Commands/RecruitCommands.h"
#include "HotfixGamePlay/Recruit/RecruitCharacter.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
class LoopListView;
class LoopListViewItem;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIRecruitedNPC : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIRecruitedNPC";
    static constexpr const char* ItemTemplate = "Recruited_npc";
    static constexpr const char* RoomsFull = Commands::RecruitNPC::RoomsFull;

    UIRecruitedNPC() = default;
    UIRecruitedNPC(const UIRecruitedNPC& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes the list of hired fighters; anything else closes the form again.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    Platform::Core::Object onRecruitedChange(const Platform::Core::Object& data);
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);

    void Btn_CloseEvent();
    // The recruit market, or the notice that the guest rooms are full.
    void Btn_RefreshEvent();

    const std::vector<Recruit::RecruitCharacterPtr>& Recruits() const { return recruits; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_List;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Refresh;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Refresh;

private:
    void unsubscribe();

    std::vector<Recruit::RecruitCharacterPtr> recruits;
    Main::Runtime::RegistFunction m_OnRecruitedChange;
    bool m_Subscribed = false;
};

} // namespace HotfixGamePlay::UI
