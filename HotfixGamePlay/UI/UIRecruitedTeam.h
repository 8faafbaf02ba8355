// The team list (UIRecruitedTeam, id 37): the agency's escort teams, one Recruited_team card each,
// redrawn from the store whenever the hired or the teams change, and the making of a new team from
// the fighters who have none, chosen in the character chooser (form 23).
#pragma once

#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "HotfixGamePlay/UI/OpenCharacterSelectorArgs.h"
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

class UIRecruitedTeam : public HotfixFramework::Runtime::UIFixBaseForm, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIRecruitedTeam";
    static constexpr const char* ItemTemplate = "Recruited_team";
    static constexpr const char* NoFreeRecruit = "没有足够的镖师，先去雇佣一些";
    static constexpr const char* StablesFull = "车马间等级不够，无法创建新的镖队";
    static constexpr const char* TeamNamePrefix = "镖队";
    // Members a team the form makes may hold.
    static constexpr int32_t MaxRole = 6;

    UIRecruitedTeam() = default;
    UIRecruitedTeam(const UIRecruitedTeam& other) : UIFixBaseForm(other) {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    // Takes a list of teams; anything else closes the form at once.
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;

    Platform::Core::Object onRecruitedChange(const Platform::Core::Object& data);
    void refresh();
    std::shared_ptr<Platform::UI::LoopListViewItem> OnGetItemByIndex(Platform::UI::LoopListView& list, int index);
    // True when the recruit already belongs to a team.
    static bool isCharacterInvalid(const Recruit::RecruitCharacterPtr& recruit);

    void Btn_CloseEvent();
    // The chooser of the new team's members, or the notice of what is missing.
    void Btn_NewEvent();
    // A new team of the chosen fighters at the agency's home city.
    void CreateTeam(const CharacterList& characters);

    const std::vector<Recruit::RecruitTeamPtr>& Teams() const { return teams; }

    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::LoopListView> m_VListS_List;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_New;

private:
    void unsubscribe();

    std::vector<Recruit::RecruitTeamPtr> teams;
    Main::Runtime::RegistFunction m_OnRecruitedChange;
    bool m_Subscribed = false;
};

} // namespace HotfixGamePlay::UI
