// A team marker of the world map: it stands on the city where its escort team is, or moves along
// the straight line between the two cities of the road the team travels; a click opens the team's
// menu.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Engine/Component.h"

#include <memory>

namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIMapPanel;

class UIMapTeam : public Platform::Engine::Component
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapTeam";

    UIMapTeam() = default;
    // A copy is bound again by its map.
    UIMapTeam(const UIMapTeam& other) : Component(other) {}

    Recruit::RecruitTeamPtr team;
    // The form the marker belongs to (it outlives its markers).
    std::weak_ptr<UIMapPanel> map;
    std::shared_ptr<Main::Runtime::UIButtonSuper> btn;

    void BindTeam(Recruit::RecruitTeamPtr value) { team = std::move(value); }
    void BindMapView(const std::shared_ptr<UIMapPanel>& value) { map = value; }

    // Finds the button (on the object or below it) and listens to its click.
    void Awake() override;
    // Puts the marker where its team is (only while shown).
    void Update() override;
    // Places the marker now: on the team's city, else on its road a share of the way from the
    // road's first city to its second as far as the journey has come on it, else where it was.
    void UpdatePosition();
    // Runs the team menu command with the marker's team, not awaited.
    void onTeamClick();

private:
    // What the last placing looked up on the map, kept while the team stands on the same city or
    // travels the same road of the same map (a map's cities do not change while it is open): the
    // marker is placed every frame.
    struct Placing
    {
        const UIMapPanel* View = nullptr;
        std::shared_ptr<cfg::GamePlace> Place;
        std::shared_ptr<cfg::GamePlaceRoad> Road;
        // The city's transform for a place; the road's two cities' for a road (null when the map
        // has none: the marker stays where it is).
        std::shared_ptr<Platform::Engine::Transform> At;
        std::shared_ptr<Platform::Engine::Transform> From;
        std::shared_ptr<Platform::Engine::Transform> To;
    };
    Placing m_Placing;
};

} // namespace HotfixGamePlay::UI
