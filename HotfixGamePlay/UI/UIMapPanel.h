// The world map (UIMapPanel, id 36): a scrollable, zoomable picture with the cities, the roads,
// the map areas the agency has opened and the markers of its teams. It stays open behind the main
// game screen for the whole of a game. The map's layout (every marker's place, size and ids) is
// data of its object template; the form reads it through the marker components. While it is open
// the escort route graph keeps only the roads whose two cities lie in open areas.
#pragma once

#include "HotfixCommon/Config/GamePlace.h"
#include "HotfixCommon/Config/GamePlaceRoad.h"
#include "HotfixFramework.Runtime/UI/UIFixBaseForm.h"
#include "HotfixGamePlay/Escort/MapAreaView.h"
#include "HotfixGamePlay/UI/OpenMapPanelParam.h"
#include "Main.Runtime/Messenger/RegistFunction.h"
#include "Main.Runtime/UI/ComponentAutoBindTool.h"
#include "Platform/Engine/Geometry.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Engine {
class RectTransform;
}
namespace Platform::UI {
class Text;
class ScrollRect;
} // namespace Platform::UI
namespace Platform::Tween {
class Tweener;
}
namespace Main::Runtime {
class UIButtonSuper;
}

namespace HotfixGamePlay::UI {

class UIMapArea;
class UIMapCity;
class UIMapRoad;
class UIMapTeam;
class UIMapFingerScale;

class UIMapPanel : public HotfixFramework::Runtime::UIFixBaseForm,
                   public Main::Runtime::IBindComponents,
                   public Escort::IMapAreaView
{
public:
    static constexpr const char* TypeName = "HotfixGamePlay.UI.UIMapPanel";
    static constexpr float minMapScale = 0.3f;
    static constexpr float maxMapScale = 1.5f;
    // Zoom per wheel notch.
    static constexpr float WheelZoomStep = 0.2f;
    // Seconds a move of the view takes.
    static constexpr float MoveViewSeconds = 0.4f;

    UIMapPanel() = default;
    UIMapPanel(const UIMapPanel& other) : UIFixBaseForm(other) {}
    ~UIMapPanel() override;

    std::vector<std::string> BindKinds() const override;
    void GetBindComponents(Platform::Engine::GameObject& go) override;

    void OnInit(const Platform::Core::Object& userData) override;
    void OnOpen(const Platform::Core::Object& userData) override;
    void OnRefocus(const Platform::Core::Object& userData) override;
    void OnClose(bool isShutdown, const Platform::Core::Object& userData) override;
    // The zoom and the following of a team, after every per-frame step of the frame.
    void LateUpdate() override;

    void Btn_CloseEvent();

    // The first city marker of the place (none for no place); cached per place id, misses too.
    std::shared_ptr<UIMapCity> FindMapCity(const std::shared_ptr<cfg::GamePlace>& place);
    // The first road marker joining the road's two places in either order (none for no road);
    // cached per (from, to) pair, misses too.
    std::shared_ptr<UIMapRoad> FindMapRoad(const std::shared_ptr<cfg::GamePlaceRoad>& road);
    const std::vector<std::shared_ptr<UIMapCity>>& MapCities() const { return mapCities; }
    const std::vector<std::shared_ptr<UIMapRoad>>& MapRoads() const { return mapRoads; }
    const std::vector<std::shared_ptr<UIMapTeam>>& MapTeams() const { return mapTeams; }
    const std::vector<std::shared_ptr<UIMapArea>>& MapAreas() const { return mapAreas; }
    // Moves the view to the followed marker, then to the home city.
    void MoveViewToTeamPos();
    // Opens the area of the place's city marker and redraws the areas.
    void UnlockCityArea(const std::shared_ptr<cfg::GamePlace>& place);

    // The route graph's question: whether the place's city marker lies in an open area.
    bool IsPlaceInActiveArea(int32_t placeId) const override;

    // The view's position and zoom.
    float MapScale() const { return mapScale; }
    Platform::Engine::Vector2 MapCenter() const { return mapCenter; }
    const std::shared_ptr<UIMapTeam>& FollowTeam() const { return followTeam; }
    const std::shared_ptr<OpenMapPanelParam>& Param() const { return param; }
    // Zooms by `delta` (clamped to the scale limits) around the point at the view's centre.
    void ZoomBy(float delta);
    // The normalised scroll position that puts the point (x, y) of the map, taken from the map's
    // centre in unscaled map units, in the middle of the view at scale `s`. An axis on which the
    // scaled map is not larger than the view gives 0.5.
    Platform::Engine::Vector2 NormalizedPositionFor(Platform::Engine::Vector2 fromCentre, float s) const;

    std::shared_ptr<Platform::UI::Text> m_TxtM_Title;
    std::shared_ptr<Platform::UI::ScrollRect> m_SRect_Map;
    std::shared_ptr<Platform::Engine::RectTransform> m_Trans_Map;
    std::shared_ptr<Platform::UI::Text> m_TxtM_Basic;
    std::shared_ptr<Main::Runtime::UIButtonSuper> m_Btn_Close;

private:
    void openOrRefocus(const Platform::Core::Object& userData);
    void reloadAreas();
    Platform::Core::Object refreshAreaView(const Platform::Core::Object& sender);
    Platform::Core::Object onTeamChanged(const Platform::Core::Object& sender);
    void updateDartTeams();
    void onMapPosChanged(Platform::Engine::Vector2 p);
    void onMapScaleUpdate();
    // Tweens the view to the marker's object (a city, road or team marker).
    void moveViewTo(const Platform::Engine::Component& marker);
    void stopViewMove();
    // Whether the top-most UI graphic under the mouse belongs to the map's view.
    bool pointerOverMap() const;
    void unsubscribe();
    // The map's and the view's sizes in their own units.
    Platform::Engine::Vector2 mapSize() const;
    Platform::Engine::Vector2 viewSize() const;

    std::shared_ptr<OpenMapPanelParam> param;
    std::vector<std::shared_ptr<UIMapCity>> mapCities;
    std::vector<std::shared_ptr<UIMapRoad>> mapRoads;
    std::vector<std::shared_ptr<UIMapTeam>> mapTeams;
    std::vector<std::shared_ptr<UIMapArea>> mapAreas;
    float mapScale = 1.0f;
    Platform::Engine::Vector2 mapCenter;
    std::shared_ptr<UIMapFingerScale> fingerScale;
    std::shared_ptr<UIMapTeam> followTeam;
    std::map<int32_t, std::shared_ptr<UIMapCity>> _placeDict;
    std::map<std::pair<int32_t, int32_t>, std::shared_ptr<UIMapRoad>> _roadDict;
    std::shared_ptr<Platform::Tween::Tweener> m_ViewMove;
    Main::Runtime::RegistFunction m_OnTeamChanged;
    Main::Runtime::RegistFunction m_OnAreaUnlock;
    bool m_Subscribed = false;
};

} // namespace HotfixGamePlay::UI
