// The city card over the fixture map: the panels and notices of the home city, of another open
// city and of a city in a closed area; opening an area; sending an idle team there (its journey's
// length and speed, the refusals and their notices); the buildings' commands and their rows.
#include "UIMapTestSupport.h"

#include "HotfixGamePlay/Escort/OnGoingRouteTask.h"
#include "HotfixGamePlay/Escort/RouteTask.h"
#include "Platform/UI/Text/Text.h"

namespace {

using namespace MapTests;
using HotfixGamePlay::Escort::OnGoingRouteTask;
using HotfixGamePlay::Recruit::TeamState;

// These tests open the city card from the fixture map and watch what leaves it: notices,
// dialogues, opened forms, commands and journeys. Act presses the card's action button and Choose
// answers the dialogue that this may open, so a journey takes Act followed by Choose. The
// recorders for toasts, forms and commands keep their entries until cleared, so the tests either
// clear them or compare counts and last entries.
class UICityDetailTest : public MapFormTest
{
protected:
    std::shared_ptr<LifeEngine> Game()
    {
        auto engine = FixtureGame();
        // Game time is stopped so that it does not run on while the tests step through frames.
        engine->lifeTime()->SetStopped(true);
        return engine;
    }
    static std::string Text(const std::shared_ptr<Platform::UI::Text>& label)
    {
        // A missing label reads differently from an empty one, so an expectation of "" also proves
        // that the label exists.
        return label ? label->text() : "<none>";
    }
    // Clicks the notice's action and lets the dialogue open.
    void Act(const std::shared_ptr<UICityDetail>& card)
    {
        // A failed ASSERT returns from this helper only. The tests therefore check the dialogue
        // themselves before they read its line.
        ASSERT_TRUE(card && card->m_Btn_EmptyAction);
        card->m_Btn_EmptyAction->onClick().Invoke();
        Frames(2);
    }
    // Chooses the option and lets its action run (one frame after the choice).
    void Choose(size_t option)
    {
        auto dialog = Dialog();
        ASSERT_TRUE(dialog);
        dialog->Choose(option);
        Frames(3);
    }
};

TEST_F(UICityDetailTest, ThePanelsAndNoticesFollowTheAgencysPresenceAndTheArea)
{
    auto engine = Game();
    auto map = OpenMap();
    ASSERT_TRUE(map);
    struct Case
    {
        std::string what;
        // Runs just before the card is opened. Teams added here stay for the later cases, so the
        // cases depend on their order: the two without teams must come first.
        std::function<void()> arrange;
        int32_t city;
        bool baseShown;
        bool buildings;
        std::string tip;
        std::string action;
    };
    const std::string closed = std::string("区域未解锁\n 解锁条件: ") + EastDescription;
    // The home city shows its buildings even without a team, another city needs a team there, and
    // a closed area hides them in spite of one. The action offers managing teams while there are
    // none at all, and travelling as soon as one exists anywhere.
    std::vector<Case> cases = {
        {"home without teams", [] {}, H, true, true, "没有队伍在该城市", "管理镖队"},
        {"another city, no team at all", [] {}, A, false, false, "没有队伍在该城市", "管理镖队"},
        {"another city, a team elsewhere", [&] { AddTeam(H); }, A, false, false, "没有队伍在该城市", "前往"},
        {"another city, a team there", [&] { AddTeam(A); }, A, false, true, "没有队伍在该城市", "前往"},
        {"a closed area, a team there", [&] { AddTeam(B); }, B, false, false, closed, "解锁该区域"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        auto card = OpenCard(c.city);
        ASSERT_TRUE(card);
        EXPECT_EQ(Text(card->m_TxtM_Title), Place(c.city)->Name);
        EXPECT_EQ(Text(card->m_TxtM_Name), Place(c.city)->Name);
        EXPECT_EQ(Text(card->m_TxtM_Type), "");
        EXPECT_EQ(Text(card->m_TxtM_Description), Place(c.city)->Description);
        EXPECT_EQ(Shown(card->m_Btn_BiaoJu), c.baseShown);
        EXPECT_EQ(Shown(card->m_Trans_SubPlaces), c.buildings);
        EXPECT_EQ(Shown(card->m_Trans_EmptyPlace), !c.buildings);
        // Tip and action are compared even where the empty panel is hidden, so the card has to
        // fill both labels in each case.
        EXPECT_EQ(Text(card->m_TxtM_EmptyTip), c.tip);
        EXPECT_EQ(Text(card->m_TxtM_EmptyAction), c.action);
        // Closed before the next case adds its team, so that the next card is built from the new
        // situation.
        card->m_Btn_Close->onClick().Invoke();
        Frames(2);
    }
}

TEST_F(UICityDetailTest, TheMartialHallShowsWhereTheCityHasChallenges)
{
    auto engine = Game();
    auto map = OpenMap();
    // Replaces the whole table while the map is already open, so the card has to look up the
    // records when it is shown. The single record belongs to one city, which leaves the other
    // without a martial hall.
    Tables->TbPlaceChallenge = MakeTable<cfg::TbPlaceChallenge>(
        nlohmann::json::parse(R"([{"Id": 1, "BattleId": [], "PlaceId": )" + std::to_string(A) +
                              R"(, "Level": 1, "FirstAward": "", "Award": ""}])"));
    auto card = OpenCard(A);
    ASSERT_TRUE(card);
    EXPECT_TRUE(Shown(card->m_Btn_Wuguan));
    card->m_Btn_Close->onClick().Invoke();
    Frames(2);
    card = OpenCard(H);
    ASSERT_TRUE(card);
    EXPECT_FALSE(Shown(card->m_Btn_Wuguan)) << "a city without challenge records";

    // A click on another city while the card is open shows that city.
    CityMarker(A)->btn->onClick().Invoke();
    Frames(1);
    // The open card is reused for the other city; no second one is created.
    EXPECT_EQ(Card(), card);
    EXPECT_EQ(Text(card->m_TxtM_Name), Place(A)->Name);
    // The building buttons must follow the change of city as well as the texts: the hall appears
    // and the agency's base goes.
    EXPECT_TRUE(Shown(card->m_Btn_Wuguan));
    EXPECT_FALSE(Shown(card->m_Btn_BiaoJu));
}

// However many buildings a city shows, each row stands together in the middle of the card: the
// agency's base missing outside the home city, or the martial hall missing, leaves no empty place.
TEST_F(UICityDetailTest, TheShownBuildingsStandTogetherInTheMiddleOfTheirRows)
{
    auto engine = Game();
    auto map = OpenMap();
    // Away from home the buildings are shown only with a team present, and without them there
    // would be no rows to measure.
    AddTeam(A);
    for (bool challenges : {false, true}) {
        SCOPED_TRACE(challenges);
        // With both cities this gives the top row three forms: the base without the hall, neither
        // of them, and the hall without the base.
        Tables->TbPlaceChallenge = MakeTable<cfg::TbPlaceChallenge>(
            nlohmann::json::parse(challenges ? R"([{"Id": 1, "BattleId": [], "PlaceId": )" + std::to_string(A) +
                                                   R"(, "Level": 1, "FirstAward": "", "Award": ""}])"
                                             : std::string("[]")));
        for (int32_t city : {H, A}) {
            SCOPED_TRACE(city);
            auto card = OpenCard(city);
            ASSERT_TRUE(card);
            ASSERT_TRUE(Shown(card->m_Trans_SubPlaces));
            // One more frame lets the layout settle with the current set of buttons before the
            // rectangles are read.
            Frames(1);
            const auto panel = Platform::UI::WorldRectOf(*card->m_Trans_SubPlaces);
            // The left edge plus half the width: a panel at x 100 with a width of 400 has its
            // middle at 300.
            const float middle = panel.x + panel.width / 2;
            const auto top = FormTests::MiddleOfShown({card->m_Btn_BiaoJu, card->m_Btn_Wuguan, card->m_Btn_Yizhan});
            const auto bottom =
                FormTests::MiddleOfShown({card->m_Btn_ShangHui, card->m_Btn_TiejiangPu, card->m_Btn_Yaolu});
            // Both results may be absent and are dereferenced below, so they are tested first.
            ASSERT_TRUE(top && bottom);
            // One unit of tolerance absorbs rounding in the layout.
            EXPECT_NEAR(*top, middle, 1.0f);
            EXPECT_NEAR(*bottom, middle, 1.0f);
            card->m_Btn_Close->onClick().Invoke();
            Frames(2);
        }
    }
}

TEST_F(UICityDetailTest, TheBuildingsRunTheirCommandsWithThePlaceAndTheTeamsHere)
{
    auto engine = Game();
    auto map = OpenMap();
    auto here = AddTeam(H);
    // A second team elsewhere shows that the card lists, and passes on, only the teams in its own
    // city.
    AddTeam(A);
    auto card = OpenCard(H);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Teams().size(), 1u);
    struct Case
    {
        std::shared_ptr<Main::Runtime::UIButtonSuper> button;
        std::string command;
        // True for commands that receive two arguments, the place id and the list of teams here.
        // The two forge commands receive none.
        bool withPlace;
    };
    for (const auto& c : std::vector<Case>{{card->m_Btn_Wuguan, "OpenMartialMenu", true},
                                           {card->m_Btn_Yizhan, "OpenYizhanMenu", true},
                                           {card->m_Btn_ShangHui, "OpenTradingMenu", true},
                                           {card->m_Btn_TiejiangPu, "OpenForgeEquipMenu", false},
                                           {card->m_Btn_Yaolu, "OpenForgeMedicineMenu", false}}) {
        SCOPED_TRACE(c.command);
        // The record is shared by all the buttons, so it is emptied first and the single call
        // found below must come from this click.
        CommandRecorder::Calls.clear();
        c.button->onClick().Invoke();
        Frames(1);
        ASSERT_EQ(CommandRecorder::Calls.size(), 1u);
        EXPECT_EQ(CommandRecorder::Calls[0].name, c.command);
        const auto& args = CommandRecorder::Calls[0].args;
        if (!c.withPlace) {
            EXPECT_FALSE(args);
            // There is no argument list to unpack here, and the checks below would dereference
            // null.
            continue;
        }
        ASSERT_TRUE(args);
        ASSERT_EQ(args->size(), 2u);
        EXPECT_TRUE((*args)[0].Is<int32_t>()) << "a boxed 32-bit place id";
        EXPECT_EQ((*args)[0].Get<int32_t>(), H);
        ASSERT_TRUE((*args)[1].Is<Platform::Core::ObjectList>());
        ASSERT_EQ((*args)[1].ListPtr()->size(), 1u);
        // Compares the object itself, so the command must be handed the live team and not a copy.
        EXPECT_EQ((*(*args)[1].ListPtr())[0].As<HotfixGamePlay::Recruit::RecruitTeam>(), here);
    }
    // Checked before at() is used, which throws for a missing key.
    ASSERT_TRUE(engine->mapCityStates.contains(H)) << "the martial hall makes the city's state";
    EXPECT_EQ(engine->mapCityStates.at(H).challengeLevel, 0);

    OpenedForm::Opened.clear();
    // The agency's base opens a form directly, with a null argument, instead of running a command.
    card->m_Btn_BiaoJu->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(OpenedForm::Names(), std::vector<std::string>{"UIDartBasePlace"});
    EXPECT_TRUE(OpenedForm::Opened[0].second.IsNull());
}

TEST_F(UICityDetailTest, OpeningTheAreaWantsItsConditionAndThenShowsItOnTheMap)
{
    auto engine = Game();
    auto map = OpenMap();
    // With a team in the game the action reads as travel once the area is open. Without one it
    // would offer managing teams, and the last check would fail.
    AddTeam(H);
    auto card = OpenCard(B);
    ASSERT_TRUE(card);
    Act(card);
    // A refusal shows one toast and changes nothing: the area stays inactive and its city stays
    // hidden.
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"不满足解锁条件"});
    EXPECT_FALSE(engine->mapAreaStates.at(2).active);
    EXPECT_FALSE(Shown(CityMarker(C)));

    // An empty condition always holds.
    CityMarker(B)->uiArea->areaUnlockExpression.clear();
    // The same card and the same button are used again, so the condition has to be evaluated at
    // the click and not when the card was opened.
    Act(card);
    EXPECT_EQ(ToastRecorder::Texts.back(), "解锁成功");
    EXPECT_TRUE(engine->mapAreaStates.at(2).active);
    EXPECT_TRUE(Shown(CityMarker(C))) << "the map redraws at once";
    EXPECT_TRUE(Shown(map->MapRoads()[2]));
    // The open card changes too: the notice about the closed area gives way to the ordinary one
    // without reopening.
    EXPECT_EQ(Text(card->m_TxtM_EmptyTip), "没有队伍在该城市");
    EXPECT_EQ(Text(card->m_TxtM_EmptyAction), "前往");
}

TEST_F(UICityDetailTest, SendingATeamStartsItsJourneyAlongTheOpenRoads)
{
    auto engine = Game();
    auto map = OpenMap();
    // Opens the area directly, without the card. The flag is set before the event is sent, so
    // whoever handles the event already finds the area active.
    map->MapAreas()[1]->SetAreaActive(true);
    Messenger->SendEvent(HotfixGamePlay::EventName::GAME_AREA_UNLOCK, Object());
    auto team = AddTeam(H, "甲队");
    auto card = OpenCard(C);
    ASSERT_TRUE(card);
    Act(card);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->title, "移动镖队");
    EXPECT_EQ(dialog->Line->text, "选择队伍前往" + Place(C)->Name);
    // The single idle team is the only choice, and its text is the team's name.
    ASSERT_EQ(dialog->Line->choices.size(), 1u);
    EXPECT_EQ(dialog->Line->choices[0].text, "甲队");
    EXPECT_FALSE(dialog->Line->autoSelection);
    Choose(0);

    auto journey = engine->onGoingDartMgr()->getOngoingTask(team);
    ASSERT_TRUE(journey);
    // The destination has no direct road here: the journey chains three, and its length is their
    // sum.
    EXPECT_EQ(journey->roads.size(), 3u);
    EXPECT_FLOAT_EQ(journey->totalLength, 300.0f) << "120 + 100 + 80";
    EXPECT_FLOAT_EQ(journey->speed, 30.0f);
    EXPECT_EQ(journey->routeTask->fromID, H);
    EXPECT_EQ(journey->routeTask->toID, C);
    // The team counts as moving as soon as the journey is registered, which also takes it out of
    // later offers of idle teams.
    EXPECT_EQ(team->curState, TeamState::Moving);
    EXPECT_EQ(ToastRecorder::Texts.back(), "镖队出发");
    ASSERT_FALSE(OpenedForm::Opened.empty());
    EXPECT_EQ(OpenedForm::Opened.back().first, "UIRecruitedTeam");
    auto shown = OpenedForm::Opened.back().second;
    ASSERT_TRUE(shown.Is<Platform::Core::ObjectList>());
    // The team list opens with a list argument that holds one team.
    EXPECT_EQ(shown.ListPtr()->size(), 1u);
}

TEST_F(UICityDetailTest, ATeamThatCannotGoIsToldWhy)
{
    auto engine = Game();
    auto map = OpenMap();
    // No idle team: the only one is on its way (and has no place).
    auto moving = AddTeam(H);
    // Only the state is set and no journey is registered, so the state alone must keep the team
    // from being offered.
    moving->curState = TeamState::Moving;
    auto card = OpenCard(A);
    ASSERT_TRUE(card);
    Act(card);
    EXPECT_EQ(ToastRecorder::Texts, std::vector<std::string>{"没有空闲的镖队"});

    // An idle team without a current place is no choice at all.
    AddTeam(0);
    Act(card);
    EXPECT_EQ(ToastRecorder::Texts.back(), "没有空闲的镖队");
    // The text is the same as before, so the count proves that the second click gave a toast of
    // its own.
    EXPECT_EQ(ToastRecorder::Texts.size(), 2u);

    // The only idle team stands in this very city.
    auto here = AddTeam(A);
    Act(card);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    // The moving team and the one without a place are still in the game, yet only the third is
    // offered.
    ASSERT_EQ(Dialog()->Line->choices.size(), 1u);
    Choose(0);
    // A team already in the city is still offered. The refusal comes after the choice, when no
    // route from the city to itself is found, and no journey is registered.
    EXPECT_EQ(ToastRecorder::Texts.back(), "没有线路可以到达该城市");
    EXPECT_FALSE(engine->onGoingDartMgr()->getOngoingTask(here));
}

TEST_F(UICityDetailTest, ATeamAlreadyOnItsWayIsNotSentAgainNorToldItSetOff)
{
    auto engine = Game();
    auto map = OpenMap();
    auto team = AddTeam(H);
    auto card = OpenCard(A);
    ASSERT_TRUE(card);
    Act(card);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    // Between the offer and the choice the team sets out elsewhere.
    auto trip = std::make_shared<HotfixGamePlay::Escort::RouteTask>();
    trip->From = Place(H);
    trip->To = Place(A);
    trip->fromID = H;
    trip->toID = A;
    // A journey over one road of 120, registered with the manager directly while the dialogue is
    // still open, so the offer on screen is out of date.
    auto first = OnGoingRouteTask::Create(trip, team, {cfg::GamePlaceRoad{H, A, 120.0f}});
    ASSERT_TRUE(engine->onGoingDartMgr()->addTask(first));
    team->curPlace = Place(H); // as a journey still at its start may show it
    // Taken before the choice, so that forms opened earlier do not count.
    const auto opened = OpenedForm::Opened.size();
    Choose(0);
    // The same object and a count of one show that the first journey was neither replaced nor
    // doubled.
    EXPECT_EQ(engine->onGoingDartMgr()->getOngoingTask(team), first);
    EXPECT_EQ(engine->onGoingDartMgr()->AllTasks().size(), 1u);
    ASSERT_FALSE(ToastRecorder::Texts.empty());
    EXPECT_EQ(ToastRecorder::Texts.back(), "该镖队正在途中");
    EXPECT_EQ(std::count(ToastRecorder::Texts.begin(), ToastRecorder::Texts.end(), "镖队出发"), 0);
    EXPECT_EQ(OpenedForm::Opened.size(), opened) << "no team list for a refused journey";
}

TEST_F(UICityDetailTest, WithoutTeamsTheActionOpensTheTeamListAndAWrongArgumentClosesTheCard)
{
    auto engine = Game();
    auto map = OpenMap();
    auto card = OpenCard(A);
    ASSERT_TRUE(card);
    Act(card);
    ASSERT_EQ(OpenedForm::Names(), std::vector<std::string>{"UIRecruitedTeam"});
    auto arg = OpenedForm::Opened[0].second;
    ASSERT_TRUE(arg.Is<Platform::Core::ObjectList>());
    // With no teams the form still gets a list, an empty one, and not a null argument.
    EXPECT_TRUE(arg.ListPtr()->empty());
    card->m_Btn_Close->onClick().Invoke();
    Frames(2);
    // Makes sure the first card is gone, so the last check speaks only of the one opened next.
    ASSERT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UICityDetail));

    // A string where the card expects its city: the card may be created, but it must have closed
    // itself within the two frames.
    UIExtension::OpenUIForm(*UI, EUIFormId::UICityDetail, Object(std::string("长安")));
    Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(*UI, EUIFormId::UICityDetail));
}

} // namespace
