// The world map over a small fixture map (4 cities, 3 roads, 2 areas, 6 team markers): the roads
// its markers register, the areas of a new and of a loaded game, unlocking an area, the team
// markers on their cities and roads, zooming and the view's position, following a team.
#include "UIMapTestSupport.h"

#include "HotfixCommon/Config/ConfigByteWriter.h"
#include "HotfixGamePlay/Escort/DartStoreMgr.h"
#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/UI/UIMapFingerScale.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Engine/RectTransform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/UIDrawContext.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace MapTests;
using HotfixGamePlay::Escort::DartStoreMgr;
using HotfixGamePlay::Escort::OnGoingRouteTask;
using HotfixGamePlay::Escort::RouteTask;
using HotfixGamePlay::UI::OpenMapPanelParam;
using HotfixGamePlay::UI::UIMapRoad;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

class UIMapPanelTest : public MapFormTest
{
protected:
    // The place ids of a route from the home city, or none.
    std::optional<std::vector<cfg::GamePlaceRoad>> RouteFromHome(int32_t to)
    {
        auto store = DartStoreMgr::Instance().GetDartStore(H);
        store->RefreshRoads();
        return store->GetDartRoads(to);
    }
    // Where the marker stands, from the map's centre in map units.
    Vector2 OnMap(const Platform::Engine::Component& marker) const
    {
        auto map = Map();
        const auto local = map->m_Trans_Map->InverseTransformPoint(marker.transform()->position());
        const auto centre = map->m_Trans_Map->rect().center();
        return {local.x - centre.x, local.y - centre.y};
    }
    // The map point in the middle of the view, from the map's centre in map units.
    Vector2 ViewCentre() const
    {
        auto map = Map();
        const auto view = map->m_SRect_Map->viewRect().center();
        const auto local = map->m_Trans_Map->InverseTransformPoint({view.x, view.y, 0});
        const auto centre = map->m_Trans_Map->rect().center();
        return {local.x - centre.x, local.y - centre.y};
    }
    // The wheel turned with the mouse over the middle of the map's view.
    void Wheel(float notches) const
    {
        const auto view = std::static_pointer_cast<Platform::Engine::RectTransform>(Map()->m_SRect_Map->transform());
        const Vector2 middle = Platform::UI::WorldRectOf(*view).center();
        Platform::Engine::InputEvent move;
        move.Type = Platform::Engine::InputEventType::MouseMove;
        move.Position = Platform::Engine::Input::FromScreenTopLeft(middle);
        Platform::Engine::Input::QueueEvent(move);
        Platform::Engine::InputEvent wheel;
        wheel.Type = Platform::Engine::InputEventType::MouseWheel;
        wheel.Delta = {0.0f, notches};
        Platform::Engine::Input::QueueEvent(wheel);
    }
};

TEST_F(UIMapPanelTest, TheMarkersAreCollectedAndEachRoadIsRegisteredOnceWithItsHeight)
{
    FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapCities().size(), 4u);
    EXPECT_EQ(map->MapRoads().size(), 3u);
    EXPECT_EQ(map->MapAreas().size(), 2u);
    EXPECT_EQ(map->MapTeams().size(), 6u);
    EXPECT_EQ(CityMarker(B)->cityName->text(), Place(B)->Name) << "the name label shows the place's name";

    const auto& roads = cfg::TbPlace::Roads();
    ASSERT_EQ(roads.size(), 3u);
    EXPECT_EQ((std::vector<float>{roads[0].length, roads[1].length, roads[2].length}),
              (std::vector<float>{120.0f, 100.0f, 80.0f}));
    EXPECT_EQ(roads[1].fromId, B) << "registered as the marker lists its cities";
    EXPECT_EQ(roads[1].toId, A);

    // Road markers made again, in either order, or with another number of ids add nothing.
    struct Case
    {
        std::vector<int32_t> cities;
        size_t roadsAfter;
    };
    for (const auto& c :
         std::vector<Case>{{{H, A}, 3}, {{A, H}, 3}, {{C, B}, 3}, {{H}, 3}, {{H, A, B}, 3}, {{H, C}, 4}}) {
        auto go = Platform::Engine::GameObject::Create("Road", nullptr, Platform::Engine::TransformKind::Rect);
        go->SetActive(false);
        auto road = go->AddComponent<UIMapRoad>();
        road->cities = c.cities;
        go->SetActive(true);
        EXPECT_EQ(roads.size(), c.roadsAfter) << c.cities.size() << " ids from " << c.cities.front();
        Platform::Engine::GameObject::DestroyImmediate(go);
    }
    EXPECT_EQ(roads.back().length, 100.0f) << "a made road's length is its rectangle's height";
}

TEST_F(UIMapPanelTest, RoadsLoadedWithTheTablesAreNotRegisteredAgainByTheMap)
{
    FixtureGame();
    // The road file as the tables bring it: two of the map's three roads, one in the other order.
    cfg::ConfigByteWriter writer;
    writer.WriteSize(2);
    for (const auto& road : {cfg::GamePlaceRoad{H, A, 300.0f}, cfg::GamePlaceRoad{C, B, 80.0f}}) {
        writer.WriteInt(road.fromId);
        writer.WriteInt(road.toId);
        writer.WriteFloat(road.length);
    }
    cfg::ConfigByteBuffer file(writer.TakeBytes(), "roads.bytes");
    ASSERT_EQ(cfg::TbPlace::AddRoads(file), 2);
    ASSERT_TRUE(RouteFromHome(A)) << "escorts find their routes before any map is made";

    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapRoads().size(), 3u);
    const auto& roads = cfg::TbPlace::Roads();
    ASSERT_EQ(roads.size(), 3u) << "only the road missing from the file is added";
    EXPECT_EQ(roads[0].length, 300.0f) << "the file's length stays";
    EXPECT_EQ(roads[2].fromId, B);
    EXPECT_EQ(roads[2].toId, A);
}

TEST_F(UIMapPanelTest, ANewGameOpensOnlyTheHomeAreaAndTheRouteGraphKeepsOpenRoads)
{
    auto engine = FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapAreas()[0]->placesIds, (std::vector<int32_t>{H, A}));
    EXPECT_EQ(map->MapAreas()[1]->placesIds, (std::vector<int32_t>{B, C}));
    ASSERT_EQ(engine->mapAreaStates.size(), 2u) << "every area has a state";
    EXPECT_TRUE(engine->mapAreaStates.at(1).active);
    EXPECT_FALSE(engine->mapAreaStates.at(2).active);

    EXPECT_TRUE(Shown(CityMarker(H)));
    EXPECT_TRUE(Shown(CityMarker(A)));
    EXPECT_TRUE(Shown(CityMarker(B))) << "the first city beyond the border shows with its road";
    EXPECT_FALSE(Shown(CityMarker(C)));
    const auto& roads = map->MapRoads();
    EXPECT_EQ((std::vector<bool>{Shown(roads[0]), Shown(roads[1]), Shown(roads[2])}),
              (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(map->MapAreas()[1]->image->raycastTarget()) << "a closed area swallows clicks";
    EXPECT_FALSE(map->MapAreas()[0]->image->raycastTarget());

    EXPECT_TRUE(map->IsPlaceInActiveArea(A));
    EXPECT_FALSE(map->IsPlaceInActiveArea(B));
    auto toA = RouteFromHome(A);
    ASSERT_TRUE(toA);
    EXPECT_EQ(toA->size(), 1u);
    EXPECT_FALSE(RouteFromHome(B)) << "a road into a closed area is no route";
}

TEST_F(UIMapPanelTest, AnAreaUnlockShowsItsCitiesAndRoadsAndRenewsTheRouteGraph)
{
    auto engine = FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    auto store = DartStoreMgr::Instance().GetDartStore(H);
    EXPECT_FALSE(store->GetDartRoads(C));

    map->MapAreas()[1]->SetAreaActive(true);
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_AREA_UNLOCK, Object());
    EXPECT_TRUE(Shown(CityMarker(C)));
    EXPECT_TRUE(Shown(map->MapRoads()[2]));
    EXPECT_TRUE(engine->mapAreaStates.at(2).active);
    auto route = store->GetDartRoads(C);
    ASSERT_TRUE(route) << "the store made before the unlock has the new roads";
    ASSERT_EQ(route->size(), 3u);
    EXPECT_FLOAT_EQ(OnGoingRouteTask::RouteLength(*route), 300.0f);

    // Closed again and redrawn without the event: the handler is gone once the map is closed.
    map->Close(true, 0.0f, nullptr);
    Frames(1);
    map->MapAreas()[1]->SetAreaActive(false);
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_AREA_UNLOCK, Object());
    EXPECT_TRUE(Shown(map->FindMapCity(Place(C)))) << "no redraw while closed";
}

TEST_F(UIMapPanelTest, ALoadedGameTakesItsStoredAreasAndTheHomeAreaIsAlwaysOpen)
{
    auto engine = FixtureGame();
    struct Case
    {
        std::map<int32_t, bool> stored;
        bool westOpen;
        bool eastOpen;
    };
    for (const auto& c : std::vector<Case>{{{}, true, false},
                                           {{{2, true}}, true, true},
                                           {{{1, false}, {2, false}}, true, false},
                                           {{{2, false}}, true, false}}) {
        engine->mapAreaStates.clear();
        for (const auto& [id, active] : c.stored) {
            engine->mapAreaStates[id] = {id, active};
        }
        auto map = OpenMap();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->MapAreas()[0]->isAreaActive, c.westOpen);
        EXPECT_EQ(map->MapAreas()[1]->isAreaActive, c.eastOpen);
        ASSERT_EQ(engine->mapAreaStates.size(), 2u);
        EXPECT_EQ(engine->mapAreaStates.at(2).active, c.eastOpen);
        EXPECT_EQ(Shown(CityMarker(C)), c.eastOpen);
    }
    // An argument without the reload leaves the areas as they are.
    engine->mapAreaStates[2] = {2, true};
    auto keep = std::make_shared<OpenMapPanelParam>();
    auto map = OpenMap(keep);
    EXPECT_FALSE(map->MapAreas()[1]->isAreaActive);
}

TEST_F(UIMapPanelTest, ACityOnAnAreaBorderBelongsToNoArea)
{
    FixtureGame();
    Cities[1].x = 0.0f; // A on the line between the two areas
    auto map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->MapAreas()[0]->placesIds, (std::vector<int32_t>{H}));
    EXPECT_EQ(map->MapAreas()[1]->placesIds, (std::vector<int32_t>{B, C}));
    EXPECT_FALSE(CityMarker(A)->uiArea);
    EXPECT_FALSE(map->IsPlaceInActiveArea(A));
    EXPECT_TRUE(Shown(CityMarker(A))) << "shown by its road from the home city";
}

TEST_F(UIMapPanelTest, TeamMarkersStandOnTheirCitiesAndMoveAlongTheirRoads)
{
    auto engine = FixtureGame();
    engine->lifeTime()->SetStopped(true);
    auto atHome = AddTeam(H);
    auto travelling = AddTeam(H);
    auto reversed = AddTeam(A);
    auto map = OpenMap();
    ASSERT_TRUE(map);
    const auto& markers = map->MapTeams();
    EXPECT_EQ((std::vector<bool>{Shown(markers[0]), Shown(markers[1]), Shown(markers[2]), Shown(markers[3]),
                                 Shown(markers[4]), Shown(markers[5])}),
              (std::vector<bool>{true, true, true, false, false, false}))
        << "with 3 teams and 6 markers, markers 4 to 6 are hidden";
    EXPECT_EQ(markers[0]->team, atHome);
    const Vector2 home = OnMap(*CityMarker(H));
    const Vector2 a = OnMap(*CityMarker(A));
    const Vector2 b = OnMap(*CityMarker(B));
    EXPECT_NEAR(OnMap(*markers[0]).x, home.x, 0.01f);
    EXPECT_NEAR(OnMap(*markers[0]).y, home.y, 0.01f);

    // On the road H-A of 120: at 30 a quarter of the way, at 150 on A.
    auto trip = std::make_shared<RouteTask>();
    trip->From = Place(H);
    trip->To = Place(A);
    trip->fromID = H;
    trip->toID = A;
    auto journey = OnGoingRouteTask::Create(trip, travelling, {cfg::GamePlaceRoad{H, A, 120.0f}});
    ASSERT_TRUE(engine->onGoingDartMgr()->addTask(journey));
    // On the road A-B, which its marker lists as B-A.
    auto back = std::make_shared<RouteTask>();
    back->fromID = A;
    back->toID = B;
    back->From = Place(A);
    back->To = Place(B);
    auto other = OnGoingRouteTask::Create(back, reversed, {cfg::GamePlaceRoad{A, B, 100.0f}});
    ASSERT_TRUE(engine->onGoingDartMgr()->addTask(other));
    struct Case
    {
        float pos;
        float otherPos;
        float share;
        float otherShare;
    };
    for (const auto& c : std::vector<Case>{{30, 50, 0.25f, 0.5f}, {150, 0, 1.0f, 0.0f}, {0, 100, 0.0f, 1.0f}}) {
        // Where the journey manager puts a team under way (the clock stands, so it moves nobody).
        for (auto& [team, trip] : {std::pair{travelling, journey}, std::pair{reversed, other}}) {
            team->curPlace = nullptr;
            team->curRoad = trip->CurrentRoad();
        }
        journey->curRoadPos = c.pos;
        other->curRoadPos = c.otherPos;
        Frames(1);
        const Vector2 at = OnMap(*markers[1]);
        EXPECT_NEAR(at.x, home.x + (a.x - home.x) * c.share, 0.01f) << c.pos;
        EXPECT_NEAR(at.y, home.y + (a.y - home.y) * c.share, 0.01f) << c.pos;
        const Vector2 on = OnMap(*markers[2]);
        EXPECT_NEAR(on.x, a.x + (b.x - a.x) * c.otherShare, 0.01f) << c.otherPos;
        EXPECT_NEAR(on.y, a.y + (b.y - a.y) * c.otherShare, 0.01f) << c.otherPos;
    }

    // A team neither in a city of the map nor on a road of it stays where its marker was.
    const Vector2 before = OnMap(*markers[0]);
    atHome->curPlace = nullptr;
    Frames(1);
    EXPECT_NEAR(OnMap(*markers[0]).x, before.x, 0.01f);

    // A fourth team shows the fourth marker once the team list changes.
    AddTeam(B);
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE, Object());
    EXPECT_TRUE(Shown(markers[3]));
    EXPECT_NEAR(OnMap(*markers[3]).x, b.x, 0.01f);
}

TEST_F(UIMapPanelTest, TheWheelZoomsWithinItsLimitsAroundTheViewsCentre)
{
    FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    Frames(40); // the move to the home city is over
    struct Case
    {
        float from;
        float notches;
        float to;
    };
    for (const auto& c :
         std::vector<Case>{{1.0f, 1, 1.2f}, {1.4f, 1, 1.5f}, {1.5f, 3, 1.5f}, {0.4f, -1, 0.3f}, {0.3f, -2, 0.3f}}) {
        map->ZoomBy(c.from - map->MapScale());
        ASSERT_FLOAT_EQ(map->MapScale(), c.from);
        Wheel(c.notches);
        Frames(1);
        EXPECT_FLOAT_EQ(map->MapScale(), c.to) << c.from << " by " << c.notches;
        EXPECT_FLOAT_EQ(map->m_Trans_Map->localScale().x, c.to);
        EXPECT_FLOAT_EQ(map->m_Trans_Map->localScale().y, c.to);
    }

    // Zooming in and out keeps the point at the view's centre where it is.
    map->ZoomBy(1.0f - map->MapScale());
    map->m_SRect_Map->SetNormalizedPosition({0.4f, 0.6f});
    const Vector2 before = ViewCentre();
    for (float notches : {1.0f, 1.0f, -2.0f}) {
        Wheel(notches);
        Frames(1);
        EXPECT_NEAR(ViewCentre().x, before.x, 0.5f) << map->MapScale();
        EXPECT_NEAR(ViewCentre().y, before.y, 0.5f) << map->MapScale();
    }
}

TEST_F(UIMapPanelTest, AWheelTurnedOverAnotherFormDoesNotZoomTheMapBehindIt)
{
    FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    Frames(40);
    const float before = map->MapScale();
    // A form's panel over the whole screen, above the map (a dialogue's list of choices).
    auto canvas = Platform::Engine::GameObject::Create("Over", nullptr, Platform::Engine::TransformKind::Rect);
    canvas->AddComponent<Platform::UI::Canvas>()->SetSortingOrder(30000);
    auto panel = Platform::Engine::GameObject::Create("Panel", canvas, Platform::Engine::TransformKind::Rect);
    auto rect = std::static_pointer_cast<Platform::Engine::RectTransform>(panel->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    panel->AddComponent<Platform::UI::Image>();
    Frames(1);
    Wheel(-2);
    Frames(1);
    EXPECT_FLOAT_EQ(map->MapScale(), before) << "the wheel belongs to the form on top";

    panel->SetActive(false);
    Frames(1);
    Wheel(-2);
    Frames(1);
    EXPECT_LT(map->MapScale(), before) << "over the map itself the wheel zooms";
}

TEST_F(UIMapPanelTest, AMapNotLargerThanTheViewGetsTheMiddlePosition)
{
    FixtureGame();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    const Vector2 view = map->m_SRect_Map->viewRect().size();
    ASSERT_GT(MapWidth, view.x);
    ASSERT_GT(MapHeight, view.y);
    struct Case
    {
        Vector2 point;
        float scale;
        Vector2 expected;
        bool checkY;
    };
    const float left = -MapWidth / 2 + view.x / 2;
    const float bottom = -MapHeight / 2 + view.y / 2;
    for (const auto& c : std::vector<Case>{
             {{0, 0}, 1.0f, {0.5f, 0.5f}, true},
             {{left, bottom}, 1.0f, {0.0f, 0.0f}, true},
             {{-left, -bottom}, 1.0f, {1.0f, 1.0f}, true},
             {{300, 200}, view.x / MapWidth * 0.999f, {0.5f, 0.0f}, false}, // just narrower than the view
             {{300, 200}, 0.3f, {0.5f, 0.5f}, true},                        // smaller on both axes
         }) {
        const Vector2 p = map->NormalizedPositionFor(c.point, c.scale);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.scale;
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.scale << " at " << c.point.x;
        if (c.checkY) {
            EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.scale << " at " << c.point.y;
        }
    }
    // Zoomed out below the view and moved: the position stays a number.
    map->ZoomBy(-1.0f);
    map->MoveViewToTeamPos();
    Frames(30);
    const Vector2 n = map->m_SRect_Map->normalizedPosition();
    EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
    EXPECT_TRUE(std::isfinite(map->MapCenter().x) && std::isfinite(map->MapCenter().y));
}

TEST_F(UIMapPanelTest, TheViewFollowsTheArgumentsTeamUntilAZoomOrADrag)
{
    auto engine = FixtureGame();
    engine->lifeTime()->SetStopped(true);
    AddTeam(H);
    auto tracked = AddTeam(A);
    auto param = std::make_shared<OpenMapPanelParam>();
    param->reload = true;
    param->dartTeam = tracked;
    auto map = OpenMap(param);
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->FollowTeam());
    EXPECT_EQ(map->FollowTeam()->team, tracked);
    // Each frame starts a new move towards the team: the view closes in on it.
    Frames(120);
    EXPECT_NEAR(ViewCentre().x, OnMap(*CityMarker(A)).x, 1.0f) << "the view rests on the followed team";
    EXPECT_NEAR(ViewCentre().y, OnMap(*CityMarker(A)).y, 1.0f);

    Wheel(1);
    Frames(1);
    EXPECT_FALSE(map->FollowTeam()) << "a zoom stops following";

    // Brought back without an argument (the main screen's map button): the same team again.
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIMapPanel);
    Frames(1);
    ASSERT_TRUE(map->FollowTeam());
    EXPECT_EQ(map->FollowTeam()->team, tracked);

    // A drag of the map stops following; the drag reaches the scroll view.
    const Vector2 before = map->m_SRect_Map->normalizedPosition();
    Platform::UI::PointerEventData drag;
    drag.button = Platform::UI::PointerButton::Left;
    drag.delta = {-200.0f, 0.0f};
    auto finger = map->m_SRect_Map->GetComponent<HotfixGamePlay::UI::UIMapFingerScale>();
    ASSERT_TRUE(finger);
    finger->OnBeginDrag(drag);
    finger->OnDrag(drag);
    Frames(1);
    EXPECT_FALSE(map->FollowTeam());
    finger->OnEndDrag(drag);
    EXPECT_GT(map->m_SRect_Map->normalizedPosition().x, before.x) << "dragged left shows what lies right";

    // A reload without a team follows nothing and rests on the home city.
    auto fresh = std::make_shared<OpenMapPanelParam>();
    fresh->reload = true;
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIMapPanel, Object(fresh));
    Frames(60);
    EXPECT_FALSE(map->FollowTeam());
    EXPECT_NEAR(ViewCentre().x, OnMap(*CityMarker(H)).x, 1.0f);
    EXPECT_NEAR(ViewCentre().y, OnMap(*CityMarker(H)).y, 1.0f);
}

TEST_F(UIMapPanelTest, TheCloseButtonBringsTheMainScreenAndACityOrTeamClickItsForm)
{
    auto engine = FixtureGame();
    auto team = AddTeam(H);
    auto map = OpenMap();
    ASSERT_TRUE(map);
    map->m_Btn_Close->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(OpenedForm::Names(), std::vector<std::string>{"UIGameRoot"});
    EXPECT_TRUE(UIExtension::HasUIForm(*UI, EUIFormId::UIMapPanel)) << "the map stays open behind it";

    auto card = OpenCard(A);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->City(), CityMarker(A));

    map->MapTeams()[0]->btn->onClick().Invoke();
    Frames(1);
    ASSERT_EQ(CommandRecorder::Calls.size(), 1u);
    EXPECT_EQ(CommandRecorder::Calls[0].name, "OpenTeamMenu");
    ASSERT_TRUE(CommandRecorder::Calls[0].args);
    ASSERT_EQ(CommandRecorder::Calls[0].args->size(), 1u);
    EXPECT_EQ((*CommandRecorder::Calls[0].args)[0].As<HotfixGamePlay::Recruit::RecruitTeam>(), team);
}

TEST_F(UIMapPanelTest, TheShippedMapHoldsEveryCityInOneAreaAndEnoughTeamMarkers)
{
    // The shipped template: every city of the place table on the map, each inside exactly one
    // area, joined into one road network, and a marker for each team the stables allow.
    auto engine = NewGame();
    const std::string path = "BaseAssets/UI/UIForms/UIMapPanel/UIMapPanel.prefab.json";
    WriteAsset(path, ShippedLayout(path));
    auto param = std::make_shared<OpenMapPanelParam>();
    param->reload = true;
    UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIMapPanel, Object(param));
    Frames(1);
    auto map = Map();
    ASSERT_TRUE(map);
    std::set<int32_t> cities;
    for (const auto& place : Tables->TbPlace->DataList()) {
        if (place->PlaceType == static_cast<int32_t>(cfg::PlaceType::City)) {
            cities.insert(place->Id);
        }
    }
    std::set<int32_t> onMap;
    for (const auto& city : map->MapCities()) {
        onMap.insert(city->placeID);
        EXPECT_TRUE(city->uiArea) << city->placeID << " lies in no area";
        int areas = 0;
        for (const auto& area : map->MapAreas()) {
            areas += static_cast<int>(std::count(area->placesIds.begin(), area->placesIds.end(), city->placeID));
        }
        EXPECT_EQ(areas, 1) << city->placeID;
    }
    EXPECT_EQ(onMap, cities);
    EXPECT_GE(map->MapTeams().size(), static_cast<size_t>(HotfixGamePlay::Escort::DartBaseConfig::MaxHorseLevel));
    EXPECT_TRUE(Shown(CityMarker(engine->bornPlace()->Id)));
    // With every area open, every city reaches every other.
    for (const auto& area : map->MapAreas()) {
        area->SetAreaActive(true);
    }
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_AREA_UNLOCK, Object());
    auto store = DartStoreMgr::Instance().GetDartStore(engine->bornPlace()->Id);
    for (int32_t id : cities) {
        if (id != engine->bornPlace()->Id) {
            EXPECT_TRUE(store->GetDartRoads(id)) << "no road to " << id;
        }
    }
}

} // namespace
