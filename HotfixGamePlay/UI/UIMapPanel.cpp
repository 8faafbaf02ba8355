// The world map form.
#include "HotfixGamePlay/UI/UIMapPanel.h"

#include "HotfixCommon/Constant/ConstantUI.h"
#include "HotfixFramework.Runtime/Base/GameEntry.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/LifeEngine.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/UIMapArea.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/UI/UIMapFingerScale.h"
#include "HotfixGamePlay/UI/UIMapRoad.h"
#include "HotfixGamePlay/UI/UIMapTeam.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIRuntime.h"

#include <fmt/format.h>

#include <algorithm>

namespace HotfixGamePlay::UI {

using HotfixFramework::Runtime::GameEntry;
using HotfixFramework::Runtime::UIExtension;
using Main::Runtime::RegistFunction;
using Main::Runtime::UIButtonSuper;
using Platform::Core::Object;
using Platform::Engine::Vector2;

// Decides which markers the world map shows, where the view stands and how far it is zoomed.
// OnInit collects the markers and assigns cities to areas; each opening or refocus goes through
// openOrRefocus, which can reload the areas, moves the view and binds the team markers. While the
// form is open, messenger events rerun refreshAreaView and updateDartTeams. Scrolling records the
// shown point in mapCenter, and ZoomBy uses it to keep that point in the middle at the new
// mapScale. LateUpdate chooses between wheel, pinch and following a team.
UIMapPanel::~UIMapPanel()
{
    unsubscribe();
}

std::vector<std::string> UIMapPanel::BindKinds() const
{
    // Same order as the indexes 0 to 4 in GetBindComponents; change both together.
    return {"Platform.UI.Text", "Platform.UI.ScrollRect", "Platform.Engine.RectTransform", "Platform.UI.Text",
            "Main.Runtime.UIButtonSuper"};
}

void UIMapPanel::GetBindComponents(Platform::Engine::GameObject& go)
{
    auto tool = go.GetComponent<Main::Runtime::ComponentAutoBindTool>();
    if (!tool) {
        return;
    }
    m_TxtM_Title = tool->GetBindComponent<Platform::UI::Text>(0);
    m_SRect_Map = tool->GetBindComponent<Platform::UI::ScrollRect>(1);
    m_Trans_Map = tool->GetBindComponent<Platform::Engine::RectTransform>(2);
    m_TxtM_Basic = tool->GetBindComponent<Platform::UI::Text>(3);
    m_Btn_Close = tool->GetBindComponent<UIButtonSuper>(4);
}

void UIMapPanel::OnInit(const Object& userData)
{
    UIFixBaseForm::OnInit(userData);
    if (auto go = gameObject()) {
        GetBindComponents(*go);
    }
    if (auto map = m_Trans_Map ? m_Trans_Map->gameObject() : nullptr) {
        // The true takes in inactive markers as well; those hidden now may be shown later by
        // refreshAreaView or updateDartTeams.
        mapCities = map->GetComponentsInChildren<UIMapCity>(true);
        mapRoads = map->GetComponentsInChildren<UIMapRoad>(true);
        mapTeams = map->GetComponentsInChildren<UIMapTeam>(true);
        mapAreas = map->GetComponentsInChildren<UIMapArea>(true);
    }
    std::weak_ptr<UIMapPanel> weak = std::static_pointer_cast<UIMapPanel>(shared_from_this());
    if (m_SRect_Map) {
        fingerScale = m_SRect_Map->GetComponent<UIMapFingerScale>();
        m_SRect_Map->onValueChanged().AddListener([weak](Vector2 p) {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->onMapPosChanged(p);
            }
        });
        // A zoom before the view first moves keeps the point the view shows.
        onMapPosChanged(m_SRect_Map->normalizedPosition());
    }
    // Needs mapCities filled. It sets each city's uiArea, on which the visibility of cities and
    // roads rests.
    for (const auto& area : mapAreas) {
        area->InitAreas(this, mapCities, mapRoads);
    }
    if (m_Btn_Close) {
        m_Btn_Close->onClick().AddListener([weak]() {
            if (auto self = weak.lock(); self && Platform::Engine::IsAlive(self)) {
                self->Btn_CloseEvent();
            }
        });
    }
    auto self = weak.lock();
    // Bound once and kept, so that unsubscribe passes the same handlers that OnOpen registered.
    m_OnTeamChanged = RegistFunction::Bind(self, &UIMapPanel::onTeamChanged);
    m_OnAreaUnlock = RegistFunction::Bind(self, &UIMapPanel::refreshAreaView);
}

void UIMapPanel::OnOpen(const Object& userData)
{
    UIFixBaseForm::OnOpen(userData);
    // Drops a registration left from an earlier opening, so that no event is handled twice.
    unsubscribe();
    if (auto messenger = GameEntry::Messenger()) {
        messenger->RegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnTeamChanged);
        messenger->RegisterEvent(EventName::GAME_AREA_UNLOCK, m_OnAreaUnlock);
        m_Subscribed = true;
    }
    openOrRefocus(userData);
}

void UIMapPanel::OnRefocus(const Object& userData)
{
    UIFixBaseForm::OnRefocus(userData);
    openOrRefocus(userData);
}

void UIMapPanel::OnClose(bool isShutdown, const Object& userData)
{
    UIFixBaseForm::OnClose(isShutdown, userData);
    unsubscribe();
    // A move still running would go on shifting the map after the form has closed.
    stopViewMove();
}

void UIMapPanel::unsubscribe()
{
    // OnOpen, OnClose and the destructor all come here; the flag makes every call after the first
    // do nothing.
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    if (auto messenger = GameEntry::Messenger()) {
        messenger->UnRegisterEvent(EventName::GAME_RECRUITED_CHANGE, m_OnTeamChanged);
        messenger->UnRegisterEvent(EventName::GAME_AREA_UNLOCK, m_OnAreaUnlock);
    }
}

void UIMapPanel::openOrRefocus(const Object& userData)
{
    // Without a new parameter the last one is kept: its team is looked for again below, but the
    // areas are not reloaded.
    if (auto given = userData.As<OpenMapPanelParam>()) {
        param = given;
        // Forgets the team of the previous opening before the view is moved.
        followTeam = nullptr;
        if (param->reload) {
            reloadAreas();
        }
        // The wheel zooms the map; it does not scroll it.
        if (m_SRect_Map) {
            m_SRect_Map->SetScrollSensitivity(0.0f);
        }
    }
    MoveViewToTeamPos();
    // Must run before the search below, which compares the teams bound here.
    updateDartTeams();
    followTeam = nullptr;
    if (param && param->dartTeam) {
        for (const auto& marker : mapTeams) {
            // A hidden marker keeps its old team, so a match counts only on an active one.
            if (marker->team == param->dartTeam && marker->gameObject() && marker->gameObject()->activeSelf()) {
                followTeam = marker;
                break;
            }
        }
    }
}

void UIMapPanel::Btn_CloseEvent()
{
    // The map stays open behind the main game screen.
    if (auto ui = GameEntry::UI()) {
        UIExtension::OpenOrRefocusUIForm(*ui, HotfixCommon::EUIFormId::UIGameRoot);
    }
}

std::shared_ptr<UIMapCity> UIMapPanel::FindMapCity(const std::shared_ptr<cfg::GamePlace>& place)
{
    if (!place) {
        return nullptr;
    }
    if (auto it = _placeDict.find(place->Id); it != _placeDict.end()) {
        return it->second;
    }
    std::shared_ptr<UIMapCity> found;
    for (const auto& city : mapCities) {
        if (city->placeID == place->Id) {
            found = city;
            break;
        }
    }
    // A miss is stored as null too, so a place without a marker is searched for only once.
    _placeDict[place->Id] = found;
    return found;
}

std::shared_ptr<UIMapRoad> UIMapPanel::FindMapRoad(const std::shared_ptr<cfg::GamePlaceRoad>& road)
{
    if (!road) {
        return nullptr;
    }
    // The key keeps the direction: 3 to 7 and 7 to 3 are two cache entries, though both lead to
    // the same marker.
    const std::pair key{road->fromId, road->toId};
    if (auto it = _roadDict.find(key); it != _roadDict.end()) {
        return it->second;
    }
    std::shared_ptr<UIMapRoad> found;
    for (const auto& marker : mapRoads) {
        const auto& ids = marker->cities;
        // The ends match in either order; a marker that does not name exactly two cities never
        // matches.
        if (ids.size() == 2 &&
            ((ids[0] == road->fromId && ids[1] == road->toId) || (ids[0] == road->toId && ids[1] == road->fromId))) {
            found = marker;
            break;
        }
    }
    _roadDict[key] = found;
    return found;
}

bool UIMapPanel::IsPlaceInActiveArea(int32_t placeId) const
{
    for (const auto& city : mapCities) {
        if (city->placeID == placeId) {
            // A marker outside every area counts as closed, as does a place without a marker.
            return city->uiArea && city->uiArea->isAreaActive;
        }
    }
    return false;
}

void UIMapPanel::MoveViewToTeamPos()
{
    if (followTeam) {
        moveViewTo(*followTeam);
    }
    auto engine = Life::LifeEngine::GetInstance();
    const auto home = engine ? engine->bornPlace() : nullptr;
    // A null home gives a null city, so home is only read below when it exists.
    if (auto city = FindMapCity(home)) {
        // A note of where the view went, not a warning: it happens at every start.
        Platform::Core::Log::Info(fmt::format("Move View To City {0}", home->Name));
        moveViewTo(*city);
    }
}

void UIMapPanel::reloadAreas()
{
    auto engine = Life::LifeEngine::GetInstance();
    for (const auto& area : mapAreas) {
        // An area without a recorded state is closed, and SetAreaActive then records it as such.
        bool active = false;
        if (engine) {
            if (auto it = engine->mapAreaStates.find(area->areaID); it != engine->mapAreaStates.end()) {
                active = it->second.active;
            }
        }
        area->SetAreaActive(active);
    }
    // The home city's area is always open.
    UnlockCityArea(engine ? engine->bornPlace() : nullptr);
}

void UIMapPanel::UnlockCityArea(const std::shared_ptr<cfg::GamePlace>& place)
{
    if (auto city = FindMapCity(place); city && city->uiArea) {
        city->uiArea->SetAreaActive(true);
    }
    // Runs even when the place has no marker, so reloadAreas always ends with the markers brought
    // up to date.
    refreshAreaView(Object());
}

Object UIMapPanel::refreshAreaView(const Object&)
{
    const auto open = [](const std::shared_ptr<UIMapCity>& city) {
        return city && city->uiArea && city->uiArea->isAreaActive;
    };
    // Cities go first, by their own area alone; the roads may then show more. With A open and B
    // closed, this pass hides B and the road A-B shows it again. The other order would leave B
    // hidden.
    for (const auto& city : mapCities) {
        city->gameObject()->SetActive(open(city));
    }
    auto tables = Items::ItemConfig::Tables();
    for (const auto& road : mapRoads) {
        std::shared_ptr<UIMapCity> ends[2];
        if (road->cities.size() == 2 && tables && tables->TbPlace) {
            for (size_t i = 0; i < 2; ++i) {
                // The lenient look-up lets one bad road be logged while the rest are still
                // handled; its missing end counts as closed.
                auto place = tables->TbPlace->GetOrDefault(road->cities[i]);
                if (!place) {
                    Platform::Core::Log::Error(fmt::format("The road marker '{}' names the place {}, which the place "
                                                           "table lacks",
                                                           road->name(), road->cities[i]));
                }
                ends[i] = FindMapCity(place);
            }
        }
        const bool shown = open(ends[0]) || open(ends[1]);
        road->gameObject()->SetActive(shown);
        // A shown road shows both of its cities, so the first city beyond an open area is seen.
        for (const auto& end : ends) {
            if (shown && end) {
                end->gameObject()->SetActive(true);
            }
        }
    }
    Escort::DartStoreMgr::Instance().RefreshRoads();
    return Object();
}

Object UIMapPanel::onTeamChanged(const Object&)
{
    updateDartTeams();
    return Object();
}

void UIMapPanel::updateDartTeams()
{
    auto engine = Life::LifeEngine::GetInstance();
    // With no running game the list is empty, which hides every team marker.
    const std::vector<Recruit::RecruitTeamPtr> none;
    const auto& teams = engine && engine->lifeRecruit() ? engine->lifeRecruit()->Teams() : none;
    auto self = std::static_pointer_cast<UIMapPanel>(shared_from_this());
    for (size_t i = 0; i < mapTeams.size(); ++i) {
        const auto& marker = mapTeams[i];
        // Markers and teams pair up by index: with three markers and five teams, only the first
        // three teams are shown.
        if (i < teams.size()) {
            marker->gameObject()->SetActive(true);
            marker->BindTeam(teams[i]);
            marker->BindMapView(self);
            // Placed at once, so the view can be moved to it in this frame.
            marker->UpdatePosition();
        } else {
            // It keeps its old team.
            marker->gameObject()->SetActive(false);
        }
    }
}

Vector2 UIMapPanel::mapSize() const
{
    // The size before scaling; callers multiply it by the scale themselves.
    return m_Trans_Map ? m_Trans_Map->rect().size() : Vector2{};
}

Vector2 UIMapPanel::viewSize() const
{
    if (!m_SRect_Map) {
        return {};
    }
    // The viewport is what the player sees through; the scroll view's own rectangle stands in when
    // there is none.
    if (const auto& viewport = m_SRect_Map->viewport()) {
        return viewport->rect().size();
    }
    auto* own = dynamic_cast<Platform::Engine::RectTransform*>(m_SRect_Map->transform().get());
    return own ? own->rect().size() : Vector2{};
}

void UIMapPanel::onMapPosChanged(Vector2 p)
{
    if (!m_Trans_Map) {
        return;
    }
    const float s = m_Trans_Map->localScale().x;
    const Vector2 map = mapSize();
    const Vector2 view = viewSize();
    // The scale is a divisor below; at zero or less the last mapCenter is kept.
    if (s <= 0.0f) {
        return;
    }
    // An axis on which the map is not larger than the view does not scroll: its middle is shown.
    mapCenter.x = map.x * s > view.x ? (p.x * (map.x * s - view.x) + view.x * 0.5f) / s : map.x * 0.5f;
    // The result is in unscaled map units from the lower edge. For a map 1000 high, a view of 400,
    // scale 2 and p.y 0.25: (0.25 x 1600 + 200) / 2 = 300.
    mapCenter.y = map.y * s > view.y ? (p.y * (map.y * s - view.y) + view.y * 0.5f) / s : map.y * 0.5f;
}

Vector2 UIMapPanel::NormalizedPositionFor(Vector2 fromCentre, float s) const
{
    const Vector2 map = mapSize();
    const Vector2 view = viewSize();
    // (W x s - w) is 0 or negative when the scaled map is not larger than the view.
    const auto axis = [s](float x, float length, float viewLength) {
        const float room = length * s - viewLength;
        // With no room to scroll, the middle is returned, which also avoids dividing by zero.
        if (room <= 0.0f || s <= 0.0f) {
            return 0.5f;
        }
        // The inverse of onMapPosChanged, with x measured from the map's centre. The point 300 of
        // a length of 1000 is -200: (-200 + 500 - 100) x 2 / 1600 = 0.25. Nothing is clamped here,
        // so a point closer to an edge than half a view gives a value outside 0 to 1.
        return (x + length * 0.5f - viewLength * 0.5f / s) * s / room;
    };
    return {axis(fromCentre.x, map.x, view.x), axis(fromCentre.y, map.y, view.y)};
}

void UIMapPanel::onMapScaleUpdate()
{
    if (!m_SRect_Map) {
        return;
    }
    // mapCenter counts from the lower left corner, while NormalizedPositionFor counts from the
    // centre, so half the map is taken off.
    const Vector2 map = mapSize();
    m_SRect_Map->SetNormalizedPosition(
        NormalizedPositionFor({mapCenter.x - map.x * 0.5f, mapCenter.y - map.y * 0.5f}, mapScale));
}

void UIMapPanel::ZoomBy(float delta)
{
    // Zooming by hand ends the following of a team until the form is opened or refocused with one.
    followTeam = nullptr;
    // A move of the view aimed at the old scale would end elsewhere.
    stopViewMove();
    mapScale = std::clamp(mapScale + delta, minMapScale, maxMapScale);
    if (m_Trans_Map) {
        // Applied before the position is set: onMapPosChanged reads the scale from this transform
        // when the scroll view reports a change.
        m_Trans_Map->SetLocalScale({mapScale, mapScale, 1.0f});
    }
    onMapScaleUpdate();
}

void UIMapPanel::moveViewTo(const Platform::Engine::Component& marker)
{
    if (!m_SRect_Map || !m_Trans_Map || !marker.transform()) {
        return;
    }
    // Goes through the map's own space, so the current scroll and zoom drop out; taking off the
    // rectangle's centre makes the pivot irrelevant.
    const auto local = m_Trans_Map->InverseTransformPoint(marker.transform()->position());
    const auto centre = m_Trans_Map->rect().center();
    const Vector2 target = NormalizedPositionFor({local.x - centre.x, local.y - centre.y}, mapScale);
    // Two moves at once would both write the position, so the old one ends before the new start is
    // read.
    stopViewMove();
    const Vector2 start = m_SRect_Map->normalizedPosition();
    std::weak_ptr<Platform::UI::ScrollRect> scroll = m_SRect_Map;
    // A straight blend: from 0.2 to 0.6, t = 0.5 gives 0.4. The scroll view is held weakly, so the
    // tween does not keep it alive.
    m_ViewMove = Platform::Tween::Tween::To(0.0f, 1.0f, MoveViewSeconds, [scroll, start, target](float t) {
        if (auto view = scroll.lock(); view && Platform::Engine::IsAlive(view)) {
            view->SetNormalizedPosition({start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t});
        }
    });
}

void UIMapPanel::stopViewMove()
{
    if (m_ViewMove) {
        m_ViewMove->Kill();
        m_ViewMove.reset();
    }
}

bool UIMapPanel::pointerOverMap() const
{
    auto* runtime = Platform::UI::UIRuntime::Current();
    auto view = m_SRect_Map ? m_SRect_Map->gameObject() : nullptr;
    if (runtime == nullptr || !view) {
        return false;
    }
    // Only the topmost hit counts, so a form lying over the map keeps the wheel to itself.
    const auto hit = runtime->RaycastTop(Platform::Engine::Input::mousePosition());
    return hit && hit->gameObject && hit->gameObject->IsChildOf(*view);
}

void UIMapPanel::LateUpdate()
{
    if (!Available()) {
        return;
    }
    const bool dragging = fingerScale && fingerScale->_isDragging;
    // The map stays open behind the other forms: a wheel turned over one of them (a dialogue's
    // list of choices) is that form's, not a zoom of the map.
    const float wheel = Platform::Engine::Input::mouseScrollDelta().y;
    // One source acts per frame: the wheel over the map, then the pinch, then the following. A
    // wheel turned elsewhere falls through to the other two.
    if (wheel != 0.0f && pointerOverMap()) {
        ZoomBy(wheel * WheelZoomStep);
    } else if (fingerScale && fingerScale->scale != 0.0f) {
        ZoomBy(fingerScale->scale);
    } else if (followTeam && !dragging) {
        // A new move every frame, so the view chases a moving team.
        moveViewTo(*followTeam);
    }
    // Checked last, so a drag also stops a move started earlier; otherwise the tween would pull
    // the map against the finger.
    if (dragging) {
        followTeam = nullptr;
        stopViewMove();
    }
}

} // namespace HotfixGamePlay::UI
