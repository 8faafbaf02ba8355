// One escort team's card in the team list: its name, where it is (a city, or the two cities of
// the road it travels), its state, up to six member views and a bar of the journey or exploration
// under way. The card follows its team every frame while the game clock runs and redraws its texts
// only when the team's place, road or state changes (every frame while it explores).
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
class Image;
class LoopListView;
} // namespace Platform::UI
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class Recruited_Role;

// A plain component of the list's "Recruited_team" template, made and rebound by the list.
class Recruited_team : public Platform::Engine::Component, public Main::Runtime::IBindComponents
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.Recruited_team";
    static constexpr const char* DefaultName = "镖队";
    static constexpr const char* UnknownPlace = "未知地点";
    static constexpr const char* RoadJoin = " ~ ";

    Recruited_team() = default;
    // A copy (a card made from the template) binds its own widgets.
    Recruited_team(const Recruited_team&) : Platform::Engine::Component() {}

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;
    void Awake() override;
    // Follows the team while the game clock runs.
    void Update() override;

    void BindTeam(const Recruit::RecruitTeamPtr& team);
    void refreshContent();
    void updateTeamProgress();
    // The team's city, its road's two cities joined by " ~ ", or "未知地点".
    std::string teamPositionStr() const;

    // Runs the team menu command with the team, not awaited.
    void Btn_DetailEvent();
    // Teams are disbanded through the team menu: nothing.
    void Btn_DismissEvent() {}
    // True when the recruit belongs to a team; nothing calls it.
    static bool isCharacterInvalid(const Recruit::RecruitCharacterPtr& recruit);

    const Recruit::RecruitTeamPtr& Team() const { return recruitTeam; }
    const std::vector<std::shared_ptr<Recruited_Role>>& Roles() const { return roles; }

    std::shared_ptr<Platform::UI::Image> m_Img_Progress;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Name;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Position;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Status;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Detail;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Detail;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Dismiss;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Dismiss;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_Roles;
    std::shared_ptr<Platform::UI::LoopListView> m_HListS_Items;

private:
    void ensureBound();
    void setProgress(float fill);

    Recruit::RecruitTeamPtr recruitTeam;
    // Where the team was last seen on its journey.
    std::shared_ptr<cfg::GamePlace> curPlace;
    std::shared_ptr<cfg::GamePlaceRoad> curRoad;
    std::optional<int32_t> curFromPlaceID;
    // Every member view under the card, hidden ones included, in object order.
    std::vector<std::shared_ptr<Recruited_Role>> roles;
    Recruit::TeamState curState = Recruit::TeamState::Idle;
    bool m_Bound = false;
};

} // namespace HotfixGamePlay::UI
