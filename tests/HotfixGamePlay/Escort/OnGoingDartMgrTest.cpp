// Journeys on the small test map: the saved form of trips and escorts (member order, the escort's
// kind kept, ids out before writing and records back after reading, a broken journey refused
// with its reason), binding saved journeys to loaded teams, clearing, travel by scaled frame time
// road by road up to the destination, a frozen or stopped frame, the points where an escort's
// encounters and reward plug in, and the days estimate.
#include "HotfixGamePlay/Escort/OnGoingDartMgr.h"
#include "EscortTestSupport.h"
#include "HotfixGamePlay/Messenger/EventName.h"
#include "Main.Runtime/Messenger/MessengerComponent.h"
#include "Platform/Engine/Time.h"

namespace EscortTests {
namespace {

using HotfixFramework::Runtime::Json::JsonValue;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixFramework::Runtime::Json::SaveJsonError;
using HotfixGamePlay::EventName;
using HotfixGamePlay::Escort::DartTask;
using HotfixGamePlay::Escort::OnGoingDartMgr;
using HotfixGamePlay::Escort::OnGoingDartTask;
using HotfixGamePlay::Escort::OnGoingRouteTask;
using HotfixGamePlay::Escort::OnGoingRouteTaskPtr;
using HotfixGamePlay::Escort::RouteTask;
using HotfixGamePlay::Recruit::RecruitTeam;
using HotfixGamePlay::Recruit::RecruitTeamPtr;
using HotfixGamePlay::Recruit::TeamState;
using Platform::Core::Object;
using Platform::Engine::Engine;

using Tasks = std::vector<OnGoingRouteTaskPtr>;

// Records where the escort's encounter check and reward are reached.
class ProbeMgr : public OnGoingDartMgr
{
public:
    struct Check
    {
        int32_t roadIdx;
        float roadPos;
        bool flagAtEntry;
    };
    std::vector<Check> Checks;
    int Generated = 0;
    int Rewarded = 0;
    // The check starts an encounter once the position passes this (negative: never).
    float EncounterAt = -1.0f;

protected:
    void genDartBattle(OnGoingRouteTask&) override { ++Generated; }
    void updateBattles(OnGoingRouteTask& task, bool& eventTriggered) override
    {
        Checks.push_back({task.curRoadIdx, task.curRoadPos, eventTriggered});
        if (EncounterAt >= 0.0f && !eventTriggered && task.curRoadPos > EncounterAt) {
            eventTriggered = true;
        }
    }
    void onDartArrived(OnGoingRouteTask&) override { ++Rewarded; }
};

class OnGoingDartMgrTest : public EscortTest
{
protected:
    void SetUp() override
    {
        EscortTest::SetUp();
        HotfixGamePlay::Escort::RegisterEscortSaveTypes();
        Tables->TbDartRule =
            ItemsTests::MakeTable<cfg::TbDartRule>(nlohmann::json::array({DartRuleRow(3, 2, 1, 2, 100, 200, 1)}));
        m_MessengerRoot = Platform::Engine::GameObject::Create("Messenger");
        Messenger = m_MessengerRoot->AddComponent<Main::Runtime::MessengerComponent>();
        Notice = Main::Runtime::RegistFunction::FromCallable([this](const Object&) {
            ++RecruitedChanges;
            return Object();
        });
        Messenger->RegisterEvent(EventName::GAME_RECRUITED_CHANGE, Notice);
    }

    void TearDown() override
    {
        Platform::Engine::Time::SetTimeScale(1.0f);
        Messenger.reset();
        m_MessengerRoot.reset();
        EscortTest::TearDown();
    }

    static RecruitTeamPtr Team(int64_t id)
    {
        auto team = std::make_shared<RecruitTeam>();
        team->teamId = id;
        return team;
    }

    // 1 -10- 2 -10- 3, as the route from city 1 to city 3.
    static std::vector<cfg::GamePlaceRoad> TwoRoads() { return {{1, 2, 10.0f}, {2, 3, 10.0f}}; }

    std::shared_ptr<RouteTask> Trip(int32_t from, int32_t to) const
    {
        auto trip = std::make_shared<RouteTask>();
        trip->From = Tables->TbPlace->Get(from);
        trip->To = Tables->TbPlace->Get(to);
        return trip;
    }

    std::shared_ptr<DartTask> Commission(int32_t from, int32_t to) const
    {
        auto trip = std::make_shared<DartTask>();
        trip->From = Tables->TbPlace->Get(from);
        trip->To = Tables->TbPlace->Get(to);
        trip->Rule = Tables->TbDartRule->Get(3);
        trip->DartValue = 150;
        return trip;
    }

    std::shared_ptr<Main::Runtime::MessengerComponent> Messenger;
    Main::Runtime::RegistFunction Notice;
    int RecruitedChanges = 0;

private:
    std::shared_ptr<Platform::Engine::GameObject> m_MessengerRoot;
};

TEST_F(OnGoingDartMgrTest, JourneysAreSavedInOrderWithTheEscortKindAndTeamId)
{
    auto trip = OnGoingRouteTask::Create(Trip(1, 2), Team(41), {{1, 2, 10.0f}});
    auto escort = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(1, 3), Team(77), TwoRoads());
    escort->curRoadIdx = 1;
    escort->curRoadCompleted = true;
    escort->curRoadPos = 2.5f;
    escort->curPos = 12.5f;
    Tasks tasks{trip, escort};

    const auto written = SaveJson::ToJson(tasks);
    // The team's id is taken when written; the team itself is not.
    EXPECT_EQ(written, JsonValue::parse(R"([
        {"routeTask": {"fromID": 1, "toID": 2},
         "roads": [{"fromId": 1, "toId": 2, "length": 10}],
         "teamId": 41, "speed": 30, "totalLength": 10},
        {"<>RealType": "HotfixGamePlay.Escort.OnGoingDartTask",
         "<>Object": {
            "routeTask": {"<>RealType": "HotfixGamePlay.Escort.DartTask",
                          "<>Object": {"fromID": 1, "toID": 3, "dartRuleID": 3, "DartValue": 150}},
            "roads": [{"fromId": 1, "toId": 2, "length": 10}, {"fromId": 2, "toId": 3, "length": 10}],
            "teamId": 77, "curRoadIdx": 1, "curRoadCompleted": true, "curRoadPos": 2.5, "curPos": 12.5,
            "speed": 30, "totalLength": 20}}
    ])"))
        << written.dump(1);

    const auto read = SaveJson::Read<Tasks>(SaveJson::Write(tasks), "GameSave.Save_1");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0]->IsDart());
    EXPECT_EQ(typeid(*read[0]->routeTask), typeid(RouteTask));
    const auto loaded = std::dynamic_pointer_cast<OnGoingDartTask>(read[1]);
    ASSERT_NE(loaded, nullptr);
    const auto commission = std::dynamic_pointer_cast<DartTask>(loaded->routeTask);
    ASSERT_NE(commission, nullptr);
    // The records are the tables' own again.
    EXPECT_EQ(commission->From, Tables->TbPlace->Get(1));
    EXPECT_EQ(commission->To, Tables->TbPlace->Get(3));
    EXPECT_EQ(commission->Rule, Tables->TbDartRule->Get(3));
    EXPECT_EQ(commission->DartValue, 150);
    EXPECT_EQ(loaded->team, nullptr);
    EXPECT_EQ(loaded->teamId, 77);
    ASSERT_EQ(loaded->roads.size(), 2u);
    EXPECT_EQ(loaded->roads[1]->fromId, 2);
    EXPECT_EQ(loaded->roads[1]->toId, 3);
    EXPECT_EQ(loaded->roads[1]->length, 10.0f);
    EXPECT_EQ(loaded->curRoadIdx, 1);
    EXPECT_TRUE(loaded->curRoadCompleted);
    EXPECT_EQ(loaded->curRoadPos, 2.5f);
    EXPECT_EQ(loaded->curPos, 12.5f);
    EXPECT_EQ(loaded->speed, 30.0f);
    EXPECT_EQ(loaded->totalLength, 20.0f);
}

TEST_F(OnGoingDartMgrTest, ABrokenSavedJourneyFailsTheReadNamingWhatIsWrong)
{
    const std::string good =
        R"("routeTask": {"fromID": 1, "toID": 2}, "roads": [{"fromId": 1, "toId": 2, "length": 10}])";
    ASSERT_NO_THROW(SaveJson::Read<Tasks>("[{" + good + "}]", "GameSave.Save_1"));
    struct Case
    {
        std::string json;
        std::string named;
    };
    const std::vector<Case> cases = {
        {R"([{"routeTask": {"fromID": 1, "toID": 77}, "roads": []}])", "77"},
        {R"([{"<>RealType": "HotfixGamePlay.Escort.OnGoingDartTask", "<>Object": {"routeTask":
            {"<>RealType": "HotfixGamePlay.Escort.DartTask", "<>Object": {"fromID": 1, "toID": 2, "dartRuleID": 99}}}}])",
         "99"},
        {R"([{"routeTask": {"fromID": 1, "toID": 2}, "roads": [{"fromId": 1, "toId": 2}, {"fromId": 2, "toId": 88}]}])",
         "roads[1] names the place 88"},
        {R"([{"routeTask": {"fromID": 1, "toID": 2}, "roads": [null]}])", "roads[0] is null"},
        {R"([{"roads": [{"fromId": 1, "toId": 2}]}])", "no routeTask"},
        {R"([{)" + good + R"(, "curRoadIdx": -1}])", "curRoadIdx -1"},
        {R"([{"<>RealType": "HotfixGamePlay.Escort.Unknown", "<>Object": {}}])", "HotfixGamePlay.Escort.Unknown"},
    };
    for (const auto& c : cases) {
        try {
            SaveJson::Read<Tasks>(c.json, "GameSave.Save_1");
            ADD_FAILURE() << "read without error: " << c.json;
        } catch (const SaveJsonError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("GameSave.Save_1[0]"), std::string::npos) << what;
            EXPECT_NE(what.find(c.named), std::string::npos) << what;
        }
    }
}

TEST_F(OnGoingDartMgrTest, SavedJourneysBindToTheirTeamsByIdAndTheRestAreDropped)
{
    auto first = OnGoingRouteTask::Create(Trip(1, 3), Team(41), TwoRoads());
    first->curRoadIdx = 1;
    first->curRoadPos = 2.5f;
    first->curPos = 12.5f;
    auto orphan = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(1, 2), Team(99), {{1, 2, 10.0f}});
    auto second = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(1, 3), Team(77), TwoRoads());
    // A second journey for a team that has one already is refused.
    auto twice = OnGoingRouteTask::Create(Trip(2, 3), Team(41), {{2, 3, 10.0f}});
    Tasks saved{first, orphan, second, twice};
    auto read = SaveJson::Read<Tasks>(SaveJson::Write(saved), "GameSave.Save_1");

    // The loaded teams stand where the team's own load put them (no road, the home city).
    auto team41 = Team(41);
    auto team77 = Team(77);
    for (const auto& team : {team41, team77}) {
        team->curPlace = Tables->TbPlace->Get(1);
    }
    ProbeMgr mgr;
    mgr.OnLoadFromJson(read, {Team(5), team77, team41});

    ASSERT_EQ(mgr.AllTasks(), (Tasks{read[0], read[2]}));
    EXPECT_EQ(read[0]->team, team41);
    EXPECT_EQ(read[2]->team, team77);
    EXPECT_EQ(read[1]->team, nullptr);
    EXPECT_EQ(read[3]->team, nullptr);
    EXPECT_EQ(mgr.getOngoingTask(team41), read[0]);
    EXPECT_EQ(mgr.getOngoingTask(team77), read[2]);
    // The escort draws its encounters again; the plain trip has none.
    EXPECT_EQ(mgr.Generated, 1);
    // Each team is back on its journey: 41 on its second road, 77 at the start of its first.
    EXPECT_EQ(team41->curState, TeamState::Moving);
    EXPECT_EQ(team41->curRoad, read[0]->roads[1]);
    EXPECT_EQ(team41->curPlace, nullptr);
    EXPECT_EQ(team77->curState, TeamState::Moving);
    EXPECT_EQ(team77->curRoad, nullptr);
    EXPECT_EQ(team77->curPlace, Tables->TbPlace->Get(1));
}

TEST_F(OnGoingDartMgrTest, AddingRefusesASecondJourneyAndJourneysWithoutTeamTripOrRoads)
{
    OnGoingDartMgr mgr;
    auto team = Team(41);
    auto journey = OnGoingRouteTask::Create(Trip(1, 3), team, TwoRoads());
    EXPECT_TRUE(mgr.addTask(journey));
    EXPECT_FALSE(mgr.addTask(OnGoingRouteTask::Create(Trip(1, 2), team, {{1, 2, 10.0f}})));
    EXPECT_FALSE(mgr.addTask(OnGoingRouteTask::Create(Trip(1, 2), nullptr, {{1, 2, 10.0f}})));
    EXPECT_FALSE(mgr.addTask(OnGoingRouteTask::Create(nullptr, Team(42), {{1, 2, 10.0f}})));
    EXPECT_FALSE(mgr.addTask(OnGoingRouteTask::Create(Trip(1, 2), Team(43), {})));
    EXPECT_FALSE(mgr.addTask(nullptr));
    EXPECT_EQ(mgr.AllTasks(), Tasks{journey});
    EXPECT_EQ(journey->totalLength, 20.0f);
    EXPECT_EQ(journey->speed, 30.0f);
}

TEST_F(OnGoingDartMgrTest, ATeamTravelsRoadByRoadToItsDestinationAndIsIdleThereAFrameLater)
{
    OnGoingDartMgr mgr;
    auto team = Team(41);
    auto journey = OnGoingRouteTask::Create(Trip(1, 3), team, TwoRoads());
    ASSERT_TRUE(mgr.addTask(journey));
    EXPECT_EQ(team->curState, TeamState::Moving);
    EXPECT_EQ(team->curPlace, Tables->TbPlace->Get(1));
    EXPECT_EQ(team->curRoad, nullptr);

    struct Step
    {
        int32_t roadIdx;
        float roadPos;
        float pos;
        int32_t onRoad;  // index of the team's road, -1 for none
        int32_t atPlace; // id of the team's place, 0 for none
    };
    // 30 units a second, 0.25 s a frame: 7.5 units a frame over two roads of 10.
    const std::vector<Step> steps = {
        {0, 7.5f, 7.5f, 0, 0},
        {1, 5.0f, 15.0f, 1, 0},
        {2, 2.5f, 22.5f, -1, 3},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        bool flag = false;
        mgr.Update(0.25f, flag);
        EXPECT_FALSE(flag) << "frame " << i;
        EXPECT_EQ(journey->curRoadIdx, steps[i].roadIdx) << "frame " << i;
        EXPECT_EQ(journey->curRoadPos, steps[i].roadPos) << "frame " << i;
        EXPECT_EQ(journey->curPos, steps[i].pos) << "frame " << i;
        EXPECT_EQ(team->curRoad, steps[i].onRoad < 0 ? nullptr : journey->roads[steps[i].onRoad]) << "frame " << i;
        EXPECT_EQ(team->curPlace, steps[i].atPlace == 0 ? nullptr : Tables->TbPlace->Get(steps[i].atPlace))
            << "frame " << i;
    }
    // Complete: dropped at once, handed over a frame later.
    EXPECT_TRUE(mgr.AllTasks().empty());
    EXPECT_EQ(mgr.getOngoingTask(team), nullptr);
    EXPECT_EQ(team->curState, TeamState::Moving);
    EXPECT_EQ(RecruitedChanges, 0);
    Engine::StepFrame();
    EXPECT_EQ(team->curState, TeamState::Idle);
    EXPECT_EQ(team->curPlace, Tables->TbPlace->Get(3));
    EXPECT_EQ(RecruitedChanges, 1);
    // Further frames change nothing.
    bool flag = false;
    mgr.Update(0.25f, flag);
    Engine::StepFrame();
    EXPECT_EQ(RecruitedChanges, 1);
    EXPECT_EQ(journey->curPos, 22.5f);
}

TEST_F(OnGoingDartMgrTest, AFrameLeavesAtMostOneRoadAndAnExactEndStandsAtTheNextCity)
{
    OnGoingDartMgr mgr;
    auto fast = Team(1);
    auto exact = Team(2);
    auto quick = OnGoingRouteTask::Create(Trip(1, 3), fast, TwoRoads());
    auto even = OnGoingRouteTask::Create(Trip(1, 3), exact, TwoRoads());
    even->speed = 10.0f;
    mgr.addTask(quick);
    mgr.addTask(even);

    bool flag = false;
    mgr.Update(1.0f, flag);
    // 30 units in one frame: only the first road is left, the rest carries over.
    EXPECT_EQ(quick->curRoadIdx, 1);
    EXPECT_EQ(quick->curRoadPos, 20.0f);
    EXPECT_EQ(fast->curRoad, quick->roads[1]);
    // Exactly the road's length: at the next road's start, which is a city, not on a road.
    EXPECT_EQ(even->curRoadIdx, 1);
    EXPECT_EQ(even->curRoadPos, 0.0f);
    EXPECT_EQ(exact->curRoad, nullptr);
    EXPECT_EQ(exact->curPlace, Tables->TbPlace->Get(2));

    mgr.Update(0.5f, flag);
    EXPECT_EQ(mgr.AllTasks(), Tasks{even});
    EXPECT_EQ(exact->curRoad, even->roads[1]);
    EXPECT_EQ(fast->curPlace, Tables->TbPlace->Get(3));
    EXPECT_EQ(quick->curRoadIdx, 2);
}

TEST_F(OnGoingDartMgrTest, StoppedScaledTimeAndBattlesMoveNothing)
{
    OnGoingDartMgr mgr;
    auto fighting = Team(1);
    auto travelling = Team(2);
    auto frozen = OnGoingRouteTask::Create(Trip(1, 3), fighting, TwoRoads());
    auto moving = OnGoingRouteTask::Create(Trip(1, 3), travelling, TwoRoads());
    mgr.addTask(frozen);
    mgr.addTask(moving);
    fighting->curState = TeamState::Attack;

    // The frame time is the engine's scaled one.
    Engine::StepFrame();
    bool flag = false;
    mgr.Update(flag);
    const float step = 30.0f * Platform::Engine::Time::deltaTime();
    ASSERT_GT(step, 0.0f);
    EXPECT_FLOAT_EQ(moving->curRoadPos, step);
    EXPECT_EQ(frozen->curRoadPos, 0.0f);
    EXPECT_EQ(fighting->curState, TeamState::Attack);
    EXPECT_EQ(fighting->curPlace, Tables->TbPlace->Get(1));

    // Time scale 0: the frame time is 0 and nothing moves, while the journeys stay.
    Platform::Engine::Time::SetTimeScale(0.0f);
    Engine::StepFrame();
    ASSERT_EQ(Platform::Engine::Time::deltaTime(), 0.0f);
    const float before = moving->curRoadPos;
    for (int i = 0; i < 5; ++i) {
        mgr.Update(flag);
    }
    EXPECT_EQ(moving->curRoadPos, before);
    EXPECT_EQ(moving->curPos, before);
    EXPECT_EQ(travelling->curRoad, moving->roads[0]);
    EXPECT_EQ(mgr.AllTasks().size(), 2u);
    EXPECT_FALSE(flag);
}

TEST_F(OnGoingDartMgrTest, EscortsReachTheirEncounterCheckBeforeTheRoadChangesAndTheirRewardOnArrival)
{
    ProbeMgr mgr;
    auto escortTeam = Team(1);
    auto tripTeam = Team(2);
    auto escort = OnGoingRouteTask::Create<OnGoingDartTask>(Commission(1, 2), escortTeam, {{1, 2, 10.0f}});
    auto trip = OnGoingRouteTask::Create(Trip(1, 2), tripTeam, {{1, 2, 10.0f}});
    mgr.addTask(escort);
    mgr.addTask(trip);
    EXPECT_EQ(mgr.Generated, 1);

    mgr.EncounterAt = 4.0f;
    bool flag = false;
    mgr.Update(0.2f, flag); // 6 units: the encounter at 4 is passed
    EXPECT_TRUE(flag);
    mgr.Update(0.2f, flag); // 12 units: the check sees the road's end before the road changes
    ASSERT_EQ(mgr.Checks.size(), 2u);
    EXPECT_EQ(mgr.Checks[0].roadIdx, 0);
    EXPECT_EQ(mgr.Checks[0].roadPos, 6.0f);
    EXPECT_FALSE(mgr.Checks[0].flagAtEntry);
    EXPECT_EQ(mgr.Checks[1].roadIdx, 0);
    EXPECT_EQ(mgr.Checks[1].roadPos, 12.0f);
    EXPECT_TRUE(mgr.Checks[1].flagAtEntry);

    EXPECT_TRUE(mgr.AllTasks().empty());
    EXPECT_EQ(mgr.Rewarded, 0);
    Engine::StepFrame();
    // Only the escort is rewarded; both teams are idle and each arrival is announced.
    EXPECT_EQ(mgr.Rewarded, 1);
    EXPECT_EQ(RecruitedChanges, 2);
    EXPECT_EQ(escortTeam->curState, TeamState::Idle);
    EXPECT_EQ(tripTeam->curState, TeamState::Idle);
}

TEST_F(OnGoingDartMgrTest, ClearForgetsEveryJourneyAndAnArrivalStillDue)
{
    ProbeMgr mgr;
    auto arriving = Team(1);
    auto travelling = Team(2);
    mgr.addTask(OnGoingRouteTask::Create<OnGoingDartTask>(Commission(1, 2), arriving, {{1, 2, 10.0f}}));
    mgr.addTask(OnGoingRouteTask::Create(Trip(1, 3), travelling, TwoRoads()));
    bool flag = false;
    mgr.Update(0.5f, flag); // the first arrives, its hand-over is due next frame
    ASSERT_EQ(mgr.AllTasks().size(), 1u);

    mgr.Clear();
    EXPECT_TRUE(mgr.AllTasks().empty());
    EXPECT_EQ(mgr.getOngoingTask(travelling), nullptr);
    Engine::StepFrame();
    EXPECT_EQ(mgr.Rewarded, 0);
    EXPECT_EQ(RecruitedChanges, 0);
    EXPECT_EQ(arriving->curState, TeamState::Moving);
    // The team is free for a new journey.
    EXPECT_TRUE(mgr.addTask(OnGoingRouteTask::Create(Trip(1, 3), travelling, TwoRoads())));
}

TEST_F(OnGoingDartMgrTest, AnArrivalDueWhenTheManagerIsGoneDoesNothing)
{
    auto team = Team(1);
    {
        ProbeMgr mgr;
        mgr.addTask(OnGoingRouteTask::Create(Trip(1, 2), team, {{1, 2, 10.0f}}));
        bool flag = false;
        mgr.Update(1.0f, flag);
    }
    Engine::StepFrame();
    EXPECT_EQ(team->curState, TeamState::Moving);
    EXPECT_EQ(RecruitedChanges, 0);
}

TEST(OnGoingDartMgrDaysTest, TheEstimateCountsWholeDaysOfTravel)
{
    struct Case
    {
        float length;
        int32_t days;
    };
    // length / 30 seconds x 12 minutes a frame at 60 frames a second: length / 60 game days.
    for (const auto& c : std::vector<Case>{{0.0f, 0}, {59.0f, 0}, {60.0f, 1}, {119.9f, 1}, {300.0f, 5}, {-5.0f, 0}}) {
        EXPECT_EQ(OnGoingDartMgr::EstimateDays(c.length, 12), c.days) << c.length;
    }
    EXPECT_EQ(OnGoingDartMgr::EstimateDays(1e30f, 12), std::numeric_limits<int32_t>::max() / 24);
    EXPECT_EQ(OnGoingDartMgr::EstimateDaysText(300.0f, 12), "预计 5天");
}

} // namespace
} // namespace EscortTests
