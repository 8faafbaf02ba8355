// One escort commission's card in the commission form: the estimated days, the cargo's kind, the
// danger level, the route with the reward and the penalty, and a button that asks whether the
// team takes it. Taking it starts the team's journey; a commission whose city the roads do not
// reach, or a team already on its way, starts nothing.
#pragma once

#include "HotfixGamePlay/Escort/RouteTask.h"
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

class Dart_Item : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Dart_Item";
    static constexpr const char* MenuTitle = "操作";
    static constexpr const char* TakeChoice = "接镖";
    static constexpr const char* SetOff = "镖队出发!";
    static constexpr const char* NoRoute = "没有线路可以到达该城市";

    Dart_Item() = default;
    // A copy (a card made from the template) binds its own widgets.
    Dart_Item(const Dart_Item&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;

    void BindDartTask(const std::shared_ptr<Escort::DartTask>& task, const Recruit::RecruitTeamPtr& team);

    const std::shared_ptr<Escort::DartTask>& dartTask() const { return _dartTask; }
    const Recruit::RecruitTeamPtr& team() const { return _team; }

    std::shared_ptr<Platform::UI::Text> m_TxtM_Type;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_DartDescription;
    std::shared_ptr<Platform::UI::Text> m_TxtM_DartLevel;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Description;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Explore;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Explore;

    // The commission's route from its city, none when the roads do not reach its destination.
    static std::vector<cfg::GamePlaceRoad> DartRoads(const Escort::DartTask& task);
    // "<b>[name x count]</b>" for each reward, joined with one blank.
    static std::string dartRewardText(const Escort::DartTask& task);
    // "<b>[money x value]</b>": the cargo's value in the wallet's default money.
    static std::string dartPunishText(const Escort::DartTask& task);

    int32_t getDartDays() const;
    void showMenuDialog();
    // Starts the journey; true when the team set off.
    bool BeginDart();
    // The route on the world map, the commission and team lists closed.
    void ViewDartMap();
    void Btn_ExploreEvent();

private:
    void ensureBound();

    bool m_Bound = false;
    std::shared_ptr<Escort::DartTask> _dartTask;
    Recruit::RecruitTeamPtr _team;
};

} // namespace HotfixGamePlay::UI
