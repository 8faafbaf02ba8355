// One exploration offer's card: the kind, the event's name and text, the danger level and the
// offer's description, and a button that starts the team's exploration: the offer leaves the
// store, the team list shows the team exploring, and the offers' form closes. A team that explores
// already is refused and the offer stays.
#pragma once

#include "HotfixCommon/Config/GameExploreRule.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::UI {
class Text;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class Explore_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Explore_Item";
    static constexpr const char* AlreadyExploring = "该镖队正在探索中";

    Explore_Item() = default;
    // A copy (a card made from the template) binds its own widgets.
    Explore_Item(const Explore_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    void BindExplore(const std::shared_ptr<cfg::GameExploreRule>& data, const Recruit::RecruitTeamPtr& team);
    // Starts the exploration; true when the team set out.
    static bool onConfirmExplore(const std::shared_ptr<cfg::GameExploreRule>& explore,
                                 const Recruit::RecruitTeamPtr& team);
    void Btn_ExploreEvent();

    const std::shared_ptr<cfg::GameExploreRule>& explore() const { return _explore; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Level;
    std::shared_ptr<Platform::UI::Text> m_TxtM_EvtDescription;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Explore;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Explore;

private:
    void ensureBound();

    bool m_Bound = false;
    std::shared_ptr<cfg::GameExploreRule> _explore;
    Recruit::RecruitTeamPtr _team;
};

} // namespace HotfixGamePlay::UI
