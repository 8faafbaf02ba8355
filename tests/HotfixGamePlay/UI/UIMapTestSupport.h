// Test support for the world map and the city card: a small map template (4 cities, 3 roads,
// 2 areas, 6 team markers) built around the running game's home city, stand-ins that record the
// forms the map and the card open and the toasts they show, and a command recorder for the
// menus the card runs by name.
#pragma once

#include "../Life/LifeEngineTestSupport.h"

#include "HotfixCommon/Config/Tables.h"
#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/UICityDetail.h"
#include "HotfixGamePlay/UI/UIMapArea.h"
#include "HotfixGamePlay/UI/UIMapCity.h"
#include "HotfixGamePlay/UI/UIMapPanel.h"
#include "HotfixGamePlay/UI/UIMapRoad.h"
#include "HotfixGamePlay/UI/UIMapTeam.h"
#include "Main.Runtime/Messenger/MessengerInfo.h"
#include "Main.Runtime/UI/UIButtonSuper.h"
#include "Platform/UI/Image.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace MapTests {

using namespace LifeEngineTests;
using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::UIExtension;
using HotfixGamePlay::UI::UICityDetail;
using HotfixGamePlay::UI::UIMapPanel;
using EUIFormId = ConstantUI::EUIFormId;

// A form the map or the card opens: it records the form's name and the argument of every opening
// and refocus.
class OpenedForm : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    // Static, so all forms built from this type write to one list and the entries keep the order
    // in which different forms were opened. Each pair is the form object's name and its argument.
    // The list outlives a test, which is why the fixture empties it in both WriteTemplates and
    // TearDown.
    static inline std::vector<std::pair<std::string, Object>> Opened;
    OpenedForm() = default;
    OpenedForm(const OpenedForm& other) : UIFixBaseForm(other) {}
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        // Recorded after the base class has handled the opening. A form without a game object is
        // recorded under an empty name, so the opening still counts.
        Opened.emplace_back(gameObject() ? gameObject()->name() : "", userData);
    }
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Opened.emplace_back(gameObject() ? gameObject()->name() : "", userData);
    }
    // The names alone, in order and with repeats: a form opened once and then refocused appears
    // twice, so a comparison with a one-name list also proves that nothing was opened again.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& [name, arg] : Opened) {
            names.push_back(name);
        }
        return names;
    }
};

// The toast's stand-in: the texts shown, in order.
class ToastRecorder : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    static inline std::vector<std::string> Texts;
    ToastRecorder() = default;
    ToastRecorder(const ToastRecorder& other) : UIFixBaseForm(other) {}
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        auto bag = userData.As<Main::Runtime::MessengerInfo>();
        // A "?" stands for an argument that is no MessengerInfo or whose first parameter is not a
        // string. Such a toast still adds an entry, so a test that compares the texts fails on it
        // instead of missing it.
        Texts.push_back(bag && bag->param1.Is<std::string>() ? bag->param1.Get<std::string>() : "?");
    }
    // A toast shown while the form is still open arrives as a refocus; passing it through OnOpen
    // adds its text as a further entry.
    void OnRefocus(const Object& userData) override { OnOpen(userData); }
};

// A menu command: records its name and arguments and answers null.
class CommandRecorder : public HotfixGamePlay::Expression::CommandResolver
{
public:
    struct Call
    {
        std::string name;
        Platform::Core::ObjectListPtr args;
    };
    // Shared by all recorders, so calls to different commands stand in one list in the order they
    // ran; the name in each entry tells them apart.
    static inline std::vector<Call> Calls;
    explicit CommandRecorder(std::string name) : m_Name(std::move(name)) {}
    // The co_return makes this a coroutine, so the call is recorded when the task's body runs.
    // Taking the arguments by value keeps them alive in the coroutine until then.
    Platform::Tasks::Task<Object> Resolve(std::string arg, Platform::Core::ObjectListPtr args,
                                          Platform::Core::EnvPtr env) override
    {
        (void)arg;
        (void)env;
        Calls.push_back({m_Name, std::move(args)});
        co_return Object();
    }

private:
    // The name this recorder was registered under. It is fixed at construction, because Resolve is
    // not told which command it is answering for.
    std::string m_Name;
};

// Where the fixture puts things (map units from the map's centre).
struct FixtureCity
{
    int32_t id;
    float x;
    float y;
};

// A test calls FixtureGame first and OpenMap after it: the map template is built from the city ids
// and positions that FixtureGame fills in. Before that call the ids are 0 and the city list is
// empty. Map, Card, CityMarker and OpenCard then work on the forms that are open.
class MapFormTest : public LifeEngineTest
{
protected:
    // The two areas, each 1000 wide and centred at x -500 and 500, exactly cover this width: the
    // west one from -1000 to 0, the east one from 0 to 1000.
    static constexpr float MapWidth = 2000.0f;
    static constexpr float MapHeight = 1200.0f;
    // The markers are named Team_1 to Team_6 and start inactive.
    static constexpr int TeamMarkers = 6;
    // The west area (1) opens with an empty condition, the east one (2) wants five teams.
    static constexpr const char* EastCondition = "TeamCount>=5";
    static constexpr const char* EastDescription = "拥有5支镖队";

    void WriteTemplates() override
    {
        OpenedForm::Opened.clear();
        ToastRecorder::Texts.clear();
        CommandRecorder::Calls.clear();
        auto& factory = Platform::Framework::ComponentFactory::Instance();
        // The registered names must match the "type" strings in the templates below, which refer
        // to a component by name only.
        factory.Register<OpenedForm>("Tests.Map.OpenedForm");
        factory.Register<ToastRecorder>("Tests.Map.Toast");
        // One recording type serves all these forms. Folder, file and root object all take the
        // form's name, and the root object's name is what OpenedForm::Names later gives back.
        for (auto id : {EUIFormId::UIGameRoot, EUIFormId::UIRecruitedTeam, EUIFormId::UIDartBasePlace}) {
            const std::string name(ConstantUI::FormIdName(id));
            WriteAsset("BaseAssets/UI/UIForms/" + name + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Tests.Map.OpenedForm"}]})");
        }
        WriteAsset("BaseAssets/UI/UIForms/UIToast/UIToastForm.prefab.json",
                   R"({"name": "UIToastForm", "rect": {}, "components": [{"type": "Tests.Map.Toast"}]})");
        const std::string card = "BaseAssets/UI/UIForms/UICityDetail/UICityDetail.prefab.json";
        WriteAsset(card, ShippedLayout(card));
        // These ids are static and outlast a test. Back at 0, none of them can be taken for a form
        // that an earlier test had open.
        UIExtension::m_UIToastFormID = 0;
        UIExtension::m_UILoadingFormId = 0;
        UIExtension::m_UILoadingOneFormId = 0;
        UIExtension::m_UIDialogFormId = 0;
    }

    void SetUp() override
    {
        // The road list lives for the process: each test starts from its own map's roads.
        m_SavedRoads = cfg::TbPlace::Roads();
        // The copy is taken first; in the other order it would be empty and TearDown would have no
        // roads to put back.
        cfg::TbPlace::Roads().clear();
        LifeEngineTest::SetUp();
        using HotfixGamePlay::Expression::ExpressionCommandResolver;
        // Each menu command gets a recorder of its own, all writing to CommandRecorder::Calls.
        for (const char* name : {"OpenMartialMenu", "OpenYizhanMenu", "OpenTradingMenu", "OpenForgeEquipMenu",
                                 "OpenForgeMedicineMenu", "OpenTeamMenu"}) {
            ExpressionCommandResolver::Register(name, std::make_shared<CommandRecorder>(name));
        }
    }

    void TearDown() override
    {
        // The recorded arguments may hold objects of this test's game, so the static lists let go
        // of them before the base class takes the game down.
        OpenedForm::Opened.clear();
        ToastRecorder::Texts.clear();
        CommandRecorder::Calls.clear();
        LifeEngineTest::TearDown();
        // Last, once the base teardown is over, so the roads of the fixture map do not reach the
        // next test.
        cfg::TbPlace::Roads() = m_SavedRoads;
    }

    // A new game whose home city is the fixture's first city; the other three are the next
    // cities of the place table. West: home (H) and A; east: B and C. Roads H-A 120, B-A 100 (listed
    // against the travel order H, A, B, C), B-C 80.
    std::shared_ptr<LifeEngine> FixtureGame()
    {
        auto engine = NewGame();
        const int32_t home = engine->bornPlace()->Id;
        std::vector<int32_t> others;
        // Counts up from 10001 and steps over the home city. With home 10002 the others are 10001,
        // 10003 and 10004, which become A, B and C. The loop does not ask the table, so it relies
        // on these ids being there.
        for (int32_t id = 10001; others.size() < 3; ++id) {
            if (id != home) {
                others.push_back(id);
            }
        }
        H = home;
        A = others[0];
        B = others[1];
        C = others[2];
        // The sign of x decides the area: H and A are negative and lie in the west, B and C
        // positive and in the east. A marker is 100 by 60, so even C, reaching x 750 and y -330,
        // is well inside the map.
        Cities = {{H, -300, 150}, {A, -200, -200}, {B, 300, 100}, {C, 700, -300}};
        return engine;
    }

    // The fixture's map template, with the form logic `logic`.
    nlohmann::json MapTemplate(const std::string& logic = UIMapPanel::TypeName) const
    {
        using nlohmann::json;
        // With both anchors and the pivot at 0.5, the position is the offset from the parent's
        // centre and sizeDelta is the plain size.
        const auto centred = [](float x, float y, float w, float h) {
            return json{{"anchorMin", {0.5, 0.5}},
                        {"anchorMax", {0.5, 0.5}},
                        {"pivot", {0.5, 0.5}},
                        {"anchoredPosition", {x, y}},
                        {"sizeDelta", {w, h}}};
        };
        // Fills the parent. The four groups under Trans_Map use it, so they share the map's centre
        // and their children's positions can be read as map positions.
        const auto stretch = json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
        json areas = json::array();
        // In these initialiser lists nlohmann makes an object of a list whose elements are all
        // pairs led by a string, and an array of any other. A single component therefore needs one
        // more pair of braces to stay an array of one object.
        areas.push_back({{"name", "Area_West"},
                         {"rect", centred(-500, 0, 1000, MapHeight)},
                         {"components",
                          {{{"type", "Platform.UI.Image"}},
                           {{"type", "HotfixGamePlay.UI.UIMapArea"},
                            {"properties", {{"areaID", 1}, {"areaName", "西"}, {"areaUnlockExpression", ""}}}}}}});
        areas.push_back({{"name", "Area_East"},
                         {"rect", centred(500, 0, 1000, MapHeight)},
                         {"components",
                          {{{"type", "Platform.UI.Image"}},
                           {{"type", "HotfixGamePlay.UI.UIMapArea"},
                            {"properties",
                             {{"areaID", 2},
                              {"areaName", "东"},
                              {"areaUnlockExpression", EastCondition},
                              {"areaUnlockDescription", EastDescription}}}}}}});
        json roads = json::array();
        for (const auto& [a, b, length] :
             std::vector<std::tuple<int32_t, int32_t, float>>{{H, A, 120.0f}, {B, A, 100.0f}, {B, C, 80.0f}}) {
            // The length is given only by the height of the rect and is independent of where the
            // cities stand: H and A are about 364 units apart, yet their road is 120. The name
            // follows the listed order, so the middle road is found under B's id first, then A's.
            roads.push_back(
                {{"name", "Road_" + std::to_string(a) + "_" + std::to_string(b)},
                 {"rect", centred(0, 0, 8, length)},
                 {"components", {{{"type", "HotfixGamePlay.UI.UIMapRoad"}, {"properties", {{"cities", {a, b}}}}}}}});
        }
        json cities = json::array();
        for (const auto& city : Cities) {
            // The label has the same name as the form's own TxtM_Basic. The form's binding is not
            // confused by it, since its path starts at the form's root.
            cities.push_back({{"name", "City_" + std::to_string(city.id)},
                              {"rect", centred(city.x, city.y, 100, 60)},
                              {"components",
                               {{{"type", "Platform.UI.Image"}},
                                {{"type", "HotfixFramework.Runtime.UIButtonSuperExt"}},
                                {{"type", "HotfixGamePlay.UI.UIMapCity"}, {"properties", {{"placeID", city.id}}}}}},
                              {"children",
                               {{{"name", "TxtM_Basic"},
                                 {"rect", centred(0, -20, 100, 30)},
                                 {"components", {{{"type", "Platform.UI.Text"}}}}}}}});
        }
        json teams = json::array();
        for (int i = 1; i <= TeamMarkers; ++i) {
            // The marker itself has no size; what can be clicked is its child button, 30 by 30 and
            // set 30 above the marker's position.
            teams.push_back(
                {{"name", "Team_" + std::to_string(i)},
                 {"rect", centred(0, 0, 0, 0)},
                 {"active", false},
                 {"components", {{{"type", "HotfixGamePlay.UI.UIMapTeam"}}}},
                 {"children",
                  {{{"name", "Btn_Team"},
                    {"rect", centred(0, 30, 30, 30)},
                    {"components",
                     {{{"type", "Platform.UI.Image"}}, {{"type", "HotfixFramework.Runtime.UIButtonSuperExt"}}}}}}}});
        }
        // Each path must match the children built below, so a renamed child has to be renamed here
        // too. The close button is bound as UIButtonSuper although the component placed on it is a
        // UIButtonSuperExt.
        json binds = json::array({
            {{"field", "m_TxtM_Title"}, {"path", "TxtM_Title"}, {"kind", "Platform.UI.Text"}},
            {{"field", "m_SRect_Map"}, {"path", "SRect_Map"}, {"kind", "Platform.UI.ScrollRect"}},
            {{"field", "m_Trans_Map"}, {"path", "SRect_Map/Trans_Map"}, {"kind", "Platform.Engine.RectTransform"}},
            {{"field", "m_TxtM_Basic"}, {"path", "TxtM_Basic"}, {"kind", "Platform.UI.Text"}},
            {{"field", "m_Btn_Close"}, {"path", "Btn_Close"}, {"kind", "Main.Runtime.UIButtonSuper"}},
        });
        return json{{"name", "UIMapPanel"},
                    {"rect", stretch},
                    {"components",
                     {{{"type", "Main.Runtime.ComponentAutoBindTool"}, {"properties", {{"m_BindComs", binds}}}},
                      {{"type", logic}}}},
                    {"children",
                     {{{"name", "SRect_Map"},
                       {"rect", stretch},
                       {"components",
                        {{{"type", "Platform.UI.Image"}},
                         {{"type", "HotfixGamePlay.UI.UIMapFingerScale"}, {"properties", {{"scaleSpeed", 0.5}}}},
                         {{"type", "Platform.UI.ScrollRect"},
                          {"properties", {{"content", "Trans_Map"}, {"horizontal", true}, {"vertical", true}}}}}},
                       {"children",
                        {{{"name", "Trans_Map"},
                          {"rect", centred(0, 0, MapWidth, MapHeight)},
                          {"components", {{{"type", "Platform.UI.Image"}}}},
                          {"children",
                           {{{"name", "Areas"}, {"rect", stretch}, {"children", areas}},
                            {{"name", "Roads"}, {"rect", stretch}, {"children", roads}},
                            {{"name", "Cities"}, {"rect", stretch}, {"children", cities}},
                            {{"name", "Teams"}, {"rect", stretch}, {"children", teams}}}}}}}},
                      {{"name", "TxtM_Title"},
                       {"rect", centred(0, 300, 200, 40)},
                       {"components", {{{"type", "Platform.UI.Text"}}}}},
                      {{"name", "TxtM_Basic"},
                       {"rect", centred(0, 260, 200, 40)},
                       {"components", {{{"type", "Platform.UI.Text"}}}}},
                      {{"name", "Btn_Close"},
                       {"rect", centred(600, 0, 50, 50)},
                       {"components",
                        {{{"type", "Platform.UI.Image"}}, {{"type", "HotfixFramework.Runtime.UIButtonSuperExt"}}}}}}}};
    }

    // Opens the fixture map with a new-game argument (reload, no team) unless `param` is given.
    std::shared_ptr<UIMapPanel> OpenMap(std::shared_ptr<HotfixGamePlay::UI::OpenMapPanelParam> param = nullptr)
    {
        // Written at each call, because the template depends on the home city of the game just
        // made.
        WriteAsset("BaseAssets/UI/UIForms/UIMapPanel/UIMapPanel.prefab.json", MapTemplate().dump());
        if (!param) {
            param = std::make_shared<HotfixGamePlay::UI::OpenMapPanelParam>();
            param->reload = true;
        }
        // With the map already open this refocuses it with `param` instead of opening a second
        // one.
        UIExtension::OpenOrRefocusUIForm(*UI, EUIFormId::UIMapPanel, Object(param));
        Frames(1);
        return Map();
    }
    std::shared_ptr<UIMapPanel> Map() const
    {
        // Null when the map is closed, and also when the open form's logic is of another class.
        return std::dynamic_pointer_cast<UIMapPanel>(UIExtension::GetUIForm(*UI, EUIFormId::UIMapPanel));
    }
    std::shared_ptr<UICityDetail> Card() const
    {
        return std::dynamic_pointer_cast<UICityDetail>(UIExtension::GetUIForm(*UI, EUIFormId::UICityDetail));
    }

    std::shared_ptr<cfg::GamePlace> Place(int32_t id) const { return Tables->TbPlace->Get(id); }
    std::shared_ptr<HotfixGamePlay::UI::UIMapCity> CityMarker(int32_t id) const
    {
        // Needs an open map: the result of Map is used without a check.
        return Map()->FindMapCity(Place(id));
    }
    static bool Shown(const std::shared_ptr<Platform::Engine::Component>& c)
    {
        // Looks at the object's own flag only, so a marker under a hidden parent still counts as
        // shown.
        return c && c->gameObject() && c->gameObject()->activeSelf();
    }

    // A team of the agency standing in `place`, idle.
    HotfixGamePlay::Recruit::RecruitTeamPtr AddTeam(int32_t place, const std::string& name = "")
    {
        auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
        team->name = name;
        // A `place` of 0 leaves the team without a current city. The team goes straight into the
        // game's list; nothing here redraws a map that is already open.
        team->curPlace = place ? Place(place) : nullptr;
        Engine()->lifeRecruit()->Teams().push_back(team);
        return team;
    }

    // The city card opened by a click on the city's marker.
    std::shared_ptr<UICityDetail> OpenCard(int32_t id)
    {
        auto city = CityMarker(id);
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is noted
        // here and the null return below ends the call.
        EXPECT_TRUE(city && city->btn);
        if (!city || !city->btn) {
            return nullptr;
        }
        city->btn->onClick().Invoke();
        Frames(1);
        return Card();
    }

    std::vector<FixtureCity> Cities;
    // The ids of home and the three other cities, 0 until FixtureGame has run.
    int32_t H = 0, A = 0, B = 0, C = 0;

private:
    // The process's road list as it was before the test.
    std::vector<cfg::GamePlaceRoad> m_SavedRoads;
};

} // namespace MapTests
