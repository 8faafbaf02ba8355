// The main game screen over a fixture game: its texts, the month slider, the pause toggle, the
// buttons and its one subscription to the life engine's change announcement.
#include "../Life/LifeEngineTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "HotfixGamePlay/Life/SubPropertyType.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "HotfixGamePlay/Recruit/RecruitStore.h"
#include "HotfixGamePlay/UI/UIGameListWidgets.h"
#include "HotfixGamePlay/UI/UIGameRoot.h"
#include "Platform/Engine/Render/Color.h"
#include "Platform/UI/Controls/Slider.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LoopList/LoopListView.h"
#include "Platform/UI/Text/Text.h"

namespace {

using namespace LifeEngineTests;
using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::UIExtension;
using HotfixGamePlay::UI::UIGameRoot;
using EUIFormId = ConstantUI::EUIFormId;

// A form the screen opens: it records the argument of every opening and refocus.
class OpenedForm : public HotfixFramework::Runtime::UIFixBaseForm
{
public:
    // Static because the framework creates the forms from the registered type name and the tests
    // hold no pointer to them. It outlives each test, so it has to be cleared between tests. Each
    // entry is the name of the form's game object and the argument it received.
    static inline std::vector<std::pair<std::string, Object>> Opened;
    // Declaring the copy constructor below removes the implicit default one, so it is asked for
    // here.
    OpenedForm() = default;
    OpenedForm(const OpenedForm& other) : UIFixBaseForm(other) {}
    void OnOpen(const Object& userData) override
    {
        UIFixBaseForm::OnOpen(userData);
        // One class stands behind five prefabs, so the object's name is what tells the forms
        // apart. A form without an object is recorded under an empty name.
        Opened.emplace_back(gameObject() ? gameObject()->name() : "", userData);
    }
    // Recorded just like an opening: pressing a button whose form is already open adds an entry
    // here as well.
    void OnRefocus(const Object& userData) override
    {
        UIFixBaseForm::OnRefocus(userData);
        Opened.emplace_back(gameObject() ? gameObject()->name() : "", userData);
    }
};

class UIGameRootTest : public LifeEngineTest
{
protected:
    void WriteTemplates() override
    {
        OpenedForm::Opened.clear();
        // This name must equal the component type written into the prefabs below, or they would
        // not get the recorder.
        Platform::Framework::ComponentFactory::Instance().Register<OpenedForm>("Tests.UI.OpenedForm");
        const std::string root = "BaseAssets/UI/UIForms/UIGameRoot/UIGameRoot.prefab.json";
        WriteAsset(root, ShippedLayout(root));
        // One entry for each form that EachButtonOpensItsFormWithItsArgument expects; a new button
        // in that test needs its form added here.
        for (auto id : {EUIFormId::UIDartBasePlace, EUIFormId::UIRecruitedTeam, EUIFormId::UIRecruitedNPC,
                        EUIFormId::UIMapPanel, EUIFormId::UIInventoryPanel}) {
            const std::string name(ConstantUI::FormIdName(id));
            // The name is used for the folder, the file and the object, as in
            // UIMapPanel/UIMapPanel.prefab.json. The object's name is what the recorder stores and
            // the tests compare.
            WriteAsset("BaseAssets/UI/UIForms/" + name + "/" + name + ".prefab.json",
                       R"({"name": ")" + name + R"(", "rect": {}, "components": [{"type": "Tests.UI.OpenedForm"}]})");
        }
    }
    void TearDown() override
    {
        // The recorded arguments can refer to teams, characters and the inventory of the game, so
        // they are released before the base class tears the game down.
        OpenedForm::Opened.clear();
        LifeEngineTest::TearDown();
    }
    // Opens the screen, gives it one frame and looks it up. The result is null when the form is
    // not open or is of another class, so callers assert it before use.
    std::shared_ptr<UIGameRoot> Open()
    {
        UIExtension::OpenUIForm(*UI, EUIFormId::UIGameRoot);
        Frames(1);
        return std::dynamic_pointer_cast<UIGameRoot>(UIExtension::GetUIForm(*UI, EUIFormId::UIGameRoot));
    }
    // The fixture game: 王大锤's agency with 1 team of 2, 3 hired fighters of 4, prestige 35.
    std::shared_ptr<LifeEngine> FixtureGame()
    {
        // Everything here is written straight into the game's data without an announcement. Tests
        // therefore call this before Open(), so that the screen reads the finished state when it
        // first draws.
        auto engine = NewGame();
        engine->lifeData()->name = "王大锤";
        engine->lifeData()->property->GetProperty(HotfixGamePlay::Life::SubPropertyType::Prestige)->SetValue(35);
        auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
        engine->lifeRecruit()->Teams().push_back(team);
        engine->dartBaseConfig()->horseLevel = 2;
        engine->dartBaseConfig()->roomLevel = 1;
        auto& hired = engine->lifeRecruit()->RecruitedCharacters();
        // EXPECT and not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The count matters: 1 character at the start plus the 2 added below give
        // the 3 that the screen shows.
        EXPECT_EQ(hired.size(), 1u) << "the player";
        // Enters the player again instead of making new characters. That is enough for a count,
        // but the three entries are not three different people.
        hired.push_back(hired.front());
        hired.push_back(hired.front());
        return engine;
    }
};

TEST_F(UIGameRootTest, TheScreenShowsTheRunningGameAndRedrawsOnEachAnnouncedChange)
{
    auto engine = FixtureGame();
    auto screen = Open();
    ASSERT_TRUE(screen);
    // The agency takes the player's name without its first character: 王大锤 gives 大锤镖局.
    EXPECT_EQ(screen->m_TxtM_Name->text(), "大锤镖局");
    EXPECT_EQ(screen->m_TxtM_Money->text(), "金钱  3000") << "two blanks after the word";
    EXPECT_EQ(screen->m_TxtM_Earn->text(), "威望 35");
    EXPECT_EQ(screen->m_TxtM_Guanzhi->text(), "镖队 1/2");
    EXPECT_EQ(screen->m_TxtM_Influence->text(), "镖师 3/4");
    EXPECT_EQ(screen->m_TxtM_Time->text(), "武德一年一月");
    // The place may be missing when there is no current position, so it is fetched with a guard
    // and asserted before its name is read.
    const auto place = engine->lifeData()->current ? engine->lifeData()->current->Place : nullptr;
    ASSERT_TRUE(place);
    EXPECT_EQ(screen->m_TxtM_CurPlace->text(), "地点 " + place->Name);

    // Changes show at the next announcement, not before.
    engine->lifeData()->name.clear();
    // Year and month count from zero: {10, 10} is shown as the eleventh year and the eleventh
    // month, just as a new game reads year one, month one.
    engine->lifeTime()->Reset({10, 10}, 0);
    engine->lifeData()->property->GetProperty(HotfixGamePlay::Life::SubPropertyType::Prestige)->SetValue(36);
    engine->AfterLifeChange.Invoke("test");
    // With an empty name only the fixed word for the agency is left.
    EXPECT_EQ(screen->m_TxtM_Name->text(), "镖局");
    EXPECT_EQ(screen->m_TxtM_Time->text(), "武德十一年十一月");
    EXPECT_EQ(screen->m_TxtM_Earn->text(), "威望 36");

    // A new team or a hire is announced to the forms, not as a life change: the counts follow it.
    engine->lifeRecruit()->Teams().push_back(std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>());
    // The two counts move in opposite directions, teams from 1 to 2 and fighters from 3 to 2, so
    // neither label can pass with its old text or with the other's change.
    engine->lifeRecruit()->RecruitedCharacters().pop_back();
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE);
    EXPECT_EQ(screen->m_TxtM_Guanzhi->text(), "镖队 2/2");
    EXPECT_EQ(screen->m_TxtM_Influence->text(), "镖师 2/4");
    // The shared pointer keeps the screen object alive after closing, which is why its label can
    // still be read below.
    screen->Close();
    Frames(2);
    // There is one team again, so a handler that was still subscribed would write 1/2 over the
    // 2/2.
    engine->lifeRecruit()->Teams().pop_back();
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_RECRUITED_CHANGE);
    EXPECT_EQ(screen->m_TxtM_Guanzhi->text(), "镖队 2/2") << "a closed screen keeps no handler";
}

TEST_F(UIGameRootTest, TheSliderFollowsTheRunningClockAndThePauseToggleFlipsIt)
{
    auto engine = FixtureGame();
    auto screen = Open();
    ASSERT_TRUE(screen);
    // Stopped explicitly, so the label has a known start and the clock does not move before the
    // test sets it.
    engine->lifeTime()->SetStopped(true);
    Frames(1);
    EXPECT_EQ(screen->m_TxtM_NextMonth->text(), "暂停");

    // Half a month: the slider's 0.5 for 21600 minutes means a full month of 43200, which is 30
    // days of 1440 minutes. It is set while the clock is stopped, so no time is added before the
    // click.
    engine->lifeTime()->Reset(engine->lifeTime()->Time(), 21600);
    screen->m_Btn_NextMonth->onClick().Invoke();
    EXPECT_FALSE(engine->lifeTime()->Stopped());
    EXPECT_EQ(screen->m_TxtM_NextMonth->text(), "速x1") << "at once";
    // The screen's step reads the clock before the clock's own step of the frame.
    Frames(1);
    EXPECT_FLOAT_EQ(screen->m_Slider_Time->value(), 0.5f);

    screen->m_Btn_NextMonth->onClick().Invoke();
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    EXPECT_EQ(screen->m_TxtM_NextMonth->text(), "暂停");
    // This would put the slider at about 0.69 (30000 / 43200) if it were still following the
    // clock.
    engine->lifeTime()->minutes = 30000;
    Frames(3);
    EXPECT_FLOAT_EQ(screen->m_Slider_Time->value(), 0.5f) << "a stopped clock leaves the slider alone";

    // Whoever changes the clock, the label follows within a frame.
    engine->lifeTime()->SetStopped(false);
    // The clock was started without the button and without an announcement, so the label can only
    // have been brought up to date by the screen's own frame step.
    Frames(1);
    EXPECT_EQ(screen->m_TxtM_NextMonth->text(), "速x1");
}

TEST_F(UIGameRootTest, EachButtonOpensItsFormWithItsArgument)
{
    auto engine = FixtureGame();
    auto screen = Open();
    ASSERT_TRUE(screen);
    struct Case
    {
        std::shared_ptr<Main::Runtime::UIButtonSuper> button;
        std::string form;
    };
    for (const auto& c : std::vector<Case>{{screen->m_Btn_Canye, "UIDartBasePlace"},
                                           {screen->m_Btn_Team, "UIRecruitedTeam"},
                                           {screen->m_Btn_Menke, "UIRecruitedNPC"},
                                           {screen->m_Btn_Explore, "UIMapPanel"},
                                           {screen->m_Btn_Kufang, "UIInventoryPanel"}}) {
        SCOPED_TRACE(c.form);
        // Cleared for each case, so a size of 1 below means that this one press opened exactly one
        // form.
        OpenedForm::Opened.clear();
        ASSERT_TRUE(c.button);
        c.button->onClick().Invoke();
        Frames(1);
        ASSERT_EQ(OpenedForm::Opened.size(), 1u);
        EXPECT_EQ(OpenedForm::Opened[0].first, c.form);
    }
    // The arguments, taken again from a refocus of each form.
    const auto argOf = [&](const std::shared_ptr<Main::Runtime::UIButtonSuper>& button) {
        // The loop above left all five forms open, so each press now reaches OnRefocus. The newest
        // record is the one wanted. When nothing was recorded an empty Object is returned, since
        // back() on an empty vector is undefined.
        OpenedForm::Opened.clear();
        button->onClick().Invoke();
        Frames(1);
        return OpenedForm::Opened.empty() ? Object() : OpenedForm::Opened.back().second;
    };
    EXPECT_TRUE(argOf(screen->m_Btn_Canye).IsNull());
    EXPECT_TRUE(argOf(screen->m_Btn_Explore).IsNull());
    auto teams = argOf(screen->m_Btn_Team);
    // Asserted because the list is dereferenced on the next lines.
    ASSERT_TRUE(teams.Is<Platform::Core::ObjectList>());
    ASSERT_EQ(teams.ListPtr()->size(), 1u);
    // The very team of the running game, not a copy of it: the form works on the game's own data.
    EXPECT_EQ((*teams.ListPtr())[0].As<HotfixGamePlay::Recruit::RecruitTeam>(), engine->lifeRecruit()->Teams()[0]);
    auto hired = argOf(screen->m_Btn_Menke);
    ASSERT_TRUE(hired.Is<Platform::Core::ObjectList>());
    // The player entered three times by FixtureGame.
    EXPECT_EQ(hired.ListPtr()->size(), 3u);
    EXPECT_EQ(argOf(screen->m_Btn_Kufang).As<HotfixGamePlay::Items::ItemInventory>(),
              engine->lifeData()->knapsackInventory);
}

TEST_F(UIGameRootTest, ReopeningLeavesExactlyOneSubscription)
{
    auto engine = NewGame();
    // Other parts of the game may listen to the same announcement, so the test compares with the
    // count before the opening and not with a fixed number.
    const size_t before = engine->AfterLifeChange.Count();
    auto screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(engine->AfterLifeChange.Count(), before + 1);
    // Several rounds make a leak add up: one handler left behind by a closing would already break
    // the comparison with `before` in the first round.
    for (int i = 0; i < 3; ++i) {
        screen->Close();
        Frames(2);
        // The form must really be gone, or the next Open() would not test a fresh opening.
        ASSERT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UIGameRoot));
        EXPECT_EQ(engine->AfterLifeChange.Count(), before);
        screen = Open();
        ASSERT_TRUE(screen);
        EXPECT_EQ(engine->AfterLifeChange.Count(), before + 1);
    }
}

// The label of each shown row of a screen list.
std::vector<std::string> Labels(const std::shared_ptr<Platform::UI::LoopListView>& list)
{
    std::vector<std::string> labels;
    // Runs over the total count and not just the rows on screen, so the result has one entry for
    // each row of data. A null list gives an empty result.
    for (int i = 0; list && i < list->ItemTotalCount(); ++i) {
        auto item = list->GetShownItemByItemIndex(i);
        auto label =
            item && item->gameObject() ? item->gameObject()->GetComponentInChildren<Platform::UI::Text>(true) : nullptr;
        // A row that is not laid out, or has no text, keeps its position under this marker, so a
        // comparison fails visibly instead of shifting the later labels.
        labels.push_back(label ? label->text() : "<not shown>");
    }
    return labels;
}

TEST_F(UIGameRootTest, TheCommandListShowsThePlacesAndTheGlobalCommandsThatPassTheirCondition)
{
    // The table is replaced before the game and the screen exist. Command 2 has a condition that
    // yields the number 1, which does not count as true, while command 4 has a comparison that
    // does. Command 3 is not global and can appear only through the place. An empty condition
    // passes.
    Tables->TbCommand = MakeTable<cfg::TbCommand>(nlohmann::json::parse(R"([
        {"Id": 1, "Name": "歇脚", "IsGlobal": 1, "Description": "", "Expression": "", "Condition": ""},
        {"Id": 2, "Name": "数不作真", "IsGlobal": 1, "Description": "", "Expression": "", "Condition": "1"},
        {"Id": 3, "Name": "打听", "IsGlobal": 0, "Description": "", "Expression": "", "Condition": ""},
        {"Id": 4, "Name": "恒真", "IsGlobal": 1, "Description": "", "Expression": "", "Condition": "TimeYear>=0"}
    ])"));
    auto engine = FixtureGame();
    auto place = engine->lifeData()->current->Place;
    // Deliberately not in the order of the ids, so the labels show that the place's own order is
    // kept. Command 1 is also global and is therefore listed twice: 3, 1 from the place, then 1, 4
    // from the table.
    place->Commands = {3, 1};
    auto screen = Open();
    ASSERT_TRUE(screen && screen->GameCurCommand);
    // The rows beyond the first ones show once the list has laid out.
    Frames(1);
    EXPECT_EQ(Labels(screen->m_HListS_CurCommands), (std::vector<std::string>{"打听", "歇脚", "歇脚", "恒真"}))
        << "the place's commands in their order, then the global ones; a number is no true";
}

TEST_F(UIGameRootTest, ThePlaceListsParentAndSubPlacesAndAClickSelectsThenDeselects)
{
    auto engine = FixtureGame();
    auto screen = Open();
    ASSERT_TRUE(screen && screen->GameSubPlace && screen->GameNearbyCharacters && screen->GameCurEvent);
    EXPECT_EQ(screen->GameNearbyCharacters->lifeData(), engine->lifeData()) << "all four lists are bound";
    const auto place = engine->lifeData()->current->Place;
    // Built from the place table in the order the list must have: the parent first, when there is
    // one, then the sub-places.
    std::vector<std::string> expected;
    if (auto parent = Tables->TbPlace->GetOrDefault(place->Parent)) {
        expected.push_back(parent->Name);
    }
    for (const auto& sub : Tables->TbPlace->FinsSubPlaces(place->Id)) {
        expected.push_back(sub->Name);
    }
    // Also guarantees that row 0, which is clicked below, exists.
    ASSERT_FALSE(expected.empty()) << "the home city of the fixture has places around it";
    EXPECT_EQ(Labels(screen->m_HListS_SubPlaces), expected);

    auto row = screen->m_HListS_SubPlaces->GetShownItemByItemIndex(0);
    ASSERT_TRUE(row);
    auto button = row->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>();
    ASSERT_TRUE(button);
    button->onClick().Invoke();
    ASSERT_TRUE(engine->selectedPlace());
    // Row 0 and the first entry of subPlaces must be the same place, since a click selects by the
    // row's position.
    EXPECT_EQ(engine->selectedPlace(), screen->GameSubPlace->subPlaces[0]);
    Frames(2);
    // Fetched again, because the redraw after the selection may have put another row object at
    // this index.
    row = screen->m_HListS_SubPlaces->GetShownItemByItemIndex(0);
    EXPECT_EQ(row->gameObject()->GetComponent<Platform::UI::Image>()->color(),
              (Platform::Engine::Color{1.0f, 0.932f, 0.0f, 1.0f}))
        << "redrawn highlighted after the announcement";
    row->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>()->onClick().Invoke();
    EXPECT_FALSE(engine->selectedPlace()) << "a second click deselects";
}

// A life refresh builds again only the rows whose data or highlight changed: one that changed
// nothing leaves every row as it is, a new order of a place's commands builds the
// moved rows alone, and a new selection redraws the selected row. Each shown row's label is
// overwritten first: a row built again shows its own text again.
TEST_F(UIGameRootTest, ALifeRefreshRedrawsOnlyTheRowsThatChanged)
{
    Tables->TbCommand = MakeTable<cfg::TbCommand>(nlohmann::json::parse(R"([
        {"Id": 1, "Name": "歇脚", "IsGlobal": 1, "Description": "", "Expression": "", "Condition": ""},
        {"Id": 3, "Name": "打听", "IsGlobal": 0, "Description": "", "Expression": "", "Condition": ""},
        {"Id": 4, "Name": "恒真", "IsGlobal": 1, "Description": "", "Expression": "", "Condition": ""}
    ])"));
    auto engine = FixtureGame();
    auto place = engine->lifeData()->current->Place;
    place->Commands = {3, 1};
    auto screen = Open();
    ASSERT_TRUE(screen && screen->GameCurCommand && screen->GameSubPlace);
    // All rows have to be laid out before they are marked; `mark` passes over a row that is not
    // shown, and its old label would then look like a redraw.
    Frames(2);
    const auto commands = screen->m_HListS_CurCommands;
    const auto places = screen->m_HListS_SubPlaces;
    ASSERT_EQ(Labels(commands), (std::vector<std::string>{"打听", "歇脚", "歇脚", "恒真"}));
    // Kept from before the marking, which overwrites the texts, to recognise the redrawn first row
    // later.
    const std::vector<std::string> placeLabels = Labels(places);
    ASSERT_FALSE(placeLabels.empty()) << "the home city of the fixture has places around it";
    // Writes to the text component behind the list's back. The list does not know of it, so a star
    // that is still there proves that the row was not built again.
    auto mark = [](const std::shared_ptr<Platform::UI::LoopListView>& list) {
        for (int i = 0; i < list->ItemTotalCount(); ++i) {
            if (auto item = list->GetShownItemByItemIndex(i)) {
                item->gameObject()->GetComponentInChildren<Platform::UI::Text>(true)->SetText("*");
            }
        }
    };
    // The announcement followed by one frame, in which a list could rebuild its rows.
    auto refresh = [&] {
        engine->AfterLifeChange.Invoke("test");
        Frames(1);
    };

    mark(commands);
    mark(places);
    refresh();
    EXPECT_EQ(Labels(commands), (std::vector<std::string>{"*", "*", "*", "*"}));
    EXPECT_EQ(Labels(places), std::vector<std::string>(placeLabels.size(), "*"));

    // Swaps the place's two commands. Rows 0 and 1 now hold other data and are rebuilt; rows 2 and
    // 3 still hold the global commands 1 and 4 and keep their stars.
    place->Commands = {1, 3};
    refresh();
    EXPECT_EQ(Labels(commands), (std::vector<std::string>{"歇脚", "打听", "*", "*"}));
    EXPECT_EQ(Labels(places), std::vector<std::string>(placeLabels.size(), "*"));

    // Rows 0 and 1 got their own texts back from the swap, so the commands are starred again. The
    // places still carry their first stars.
    mark(commands);
    // No refresh() is needed here: selecting a place makes the screen redraw by itself.
    places->GetShownItemByItemIndex(0)->gameObject()->GetComponent<Main::Runtime::UIButtonSuper>()->onClick().Invoke();
    Frames(2);
    auto placeRow = places->GetShownItemByItemIndex(0);
    EXPECT_EQ(placeRow->gameObject()->GetComponent<Platform::UI::Image>()->color(),
              (Platform::Engine::Color{1.0f, 0.932f, 0.0f, 1.0f}));
    // The first place row has its name back in place of the star, so it was built again and not
    // merely recoloured.
    EXPECT_EQ(Labels(places).front(), placeLabels.front());
    EXPECT_EQ(Labels(commands), (std::vector<std::string>{"*", "*", "*", "*"})) << "no command changed";
}

// A queued event's row names the event (the row is a button, and a button without a label
// reads as broken).
TEST_F(UIGameRootTest, AQueuedEventsRowShowsTheEventsName)
{
    auto engine = FixtureGame();
    const auto& events = Tables->TbEvent->DataList();
    ASSERT_FALSE(events.empty());
    // Queued directly and before the screen opens. The id is taken from the first row of the event
    // table, so the expected name does not depend on particular table contents.
    engine->lifeData()->forecastedEvent().push_back(
        HotfixGamePlay::Life::GameForecastedEvent{events.front()->Id, nullptr});
    auto screen = Open();
    ASSERT_TRUE(screen && screen->GameCurEvent);
    // Refreshes this one list directly instead of announcing a life change; the frame after it
    // lets the row be laid out.
    screen->GameCurEvent->Refresh();
    Frames(1);
    // The whole list is compared, so the queued event must give exactly one row.
    EXPECT_EQ(Labels(screen->m_HListS_Events), std::vector<std::string>{events.front()->Name});
}

} // namespace
