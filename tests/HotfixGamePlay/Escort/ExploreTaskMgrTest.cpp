// Explorations: the saved form (member order, ids out before writing, rule and event looked up
// after reading, a missing id refused by name), binding saved explorations to loaded teams,
// progress by the clock's minutes up to its end and no further, teams in battle standing still,
// the frame's shared flag left alone, the team's return a frame later and clearing at a game's end.
#include "HotfixGamePlay/Escort/ExploreTaskMgr.h"
#include "EscortTestSupport.h"

namespace EscortTests {
namespace {

using HotfixFramework::Runtime::Json::JsonValue;
using HotfixFramework::Runtime::Json::SaveJson;
using HotfixFramework::Runtime::Json::SaveJsonError;
using HotfixGamePlay::Escort::ExploreEvent;
using HotfixGamePlay::Escort::ExploreTaskMgr;
using HotfixGamePlay::Escort::OnGoingExploreTask;
using HotfixGamePlay::Escort::OnGoingExploreTaskPtr;
using HotfixGamePlay::Recruit::RecruitTeam;
using HotfixGamePlay::Recruit::RecruitTeamPtr;
using HotfixGamePlay::Recruit::TeamState;
using Platform::Core::ScriptedRandom;
using Platform::Engine::Engine;

using Explores = std::vector<OnGoingExploreTaskPtr>;

class ExploreTaskMgrTest : public EscortTest
{
protected:
    void SetUp() override
    {
        EscortTest::SetUp();
        ExploreTaskMgr::Instance().Clear();
        Tables->TbEvent = ItemsTests::MakeTable<cfg::TbEvent>(nlohmann::json::array({EventRow(100, 0)}));
        Tables->TbExploreRule = ItemsTests::MakeTable<cfg::TbExploreRule>(nlohmann::json::array({
            ExploreRuleRow(1, 100, 0, 4, 1), ExploreRuleRow(2, 999, 0, 4, 1), // its event is missing
        }));
    }

    void TearDown() override
    {
        ExploreTaskMgr::Instance().Clear();
        EscortTest::TearDown();
    }

    static RecruitTeamPtr Team(int64_t id)
    {
        auto team = std::make_shared<RecruitTeam>();
        team->teamId = id;
        return team;
    }

    OnGoingExploreTaskPtr Exploration(int32_t ruleId, RecruitTeamPtr team) const
    {
        return OnGoingExploreTask::Create(Tables->TbExploreRule->Get(ruleId), std::move(team));
    }

    static ExploreTaskMgr& Mgr() { return ExploreTaskMgr::Instance(); }
};

TEST_F(ExploreTaskMgrTest, AnExplorationIsSavedByIdsAndLooksItsRecordsUpAgain)
{
    auto random = std::make_shared<ScriptedRandom>();
    random->QueueFloat(0.5f);
    Platform::Core::Random::SetDefault(random);
    auto task = Exploration(1, Team(77));
    ASSERT_TRUE(Mgr().addTask(task));
    // The event of its rule, at the drawn position.
    ASSERT_EQ(task->events.size(), 1u);
    EXPECT_EQ(task->events[0]->exploreEvent, Tables->TbEvent->Get(100));
    EXPECT_EQ(task->events[0]->eventPos, 0.5f);
    task->progress = 0.75f;
    task->events[0]->completed = true;
    // The ids written are those of the records at the time of writing.
    task->exploreTask->ruleId = 0;
    task->events[0]->eventId = 0;

    Explores saved{task};
    EXPECT_EQ(SaveJson::ToJson(saved), JsonValue::parse(R"([{
        "exploreTask": {"ruleId": 1},
        "events": [{"eventId": 100, "eventPos": 0.5, "completed": true}],
        "teamId": 77, "progress": 0.75, "exploreSpeed": 3}])"));

    const auto read = SaveJson::Read<Explores>(SaveJson::Write(saved), "GameSave.Save_1");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->exploreTask->rule, Tables->TbExploreRule->Get(1));
    ASSERT_EQ(read[0]->events.size(), 1u);
    EXPECT_EQ(read[0]->events[0]->exploreEvent, Tables->TbEvent->Get(100));
    EXPECT_EQ(read[0]->events[0]->eventPos, 0.5f);
    EXPECT_TRUE(read[0]->events[0]->completed);
    EXPECT_EQ(read[0]->team, nullptr);
    EXPECT_EQ(read[0]->teamId, 77);
    EXPECT_EQ(read[0]->progress, 0.75f);
    EXPECT_EQ(read[0]->exploreSpeed, 3.0f);

    struct Case
    {
        std::string json;
        std::string named;
    };
    const std::vector<Case> broken = {
        {R"([{"exploreTask": {"ruleId": 55}}])", "55"},
        {R"([{"exploreTask": {"ruleId": 1}, "events": [{"eventId": 404}]}])", "404"},
        {R"([{"exploreTask": {"ruleId": 1}, "events": [null]}])", "events[0] is null"},
        {R"([{"teamId": 3}])", "no exploreTask"},
    };
    for (const auto& c : broken) {
        try {
            SaveJson::Read<Explores>(c.json, "GameSave.Save_1");
            ADD_FAILURE() << "read without error: " << c.json;
        } catch (const SaveJsonError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("GameSave.Save_1[0]"), std::string::npos) << what;
            EXPECT_NE(what.find(c.named), std::string::npos) << what;
        }
    }
}

TEST_F(ExploreTaskMgrTest, SavedExplorationsBindToFreeTeamsByIdAndKeepTheirEvent)
{
    auto first = Exploration(1, Team(41));
    auto orphan = Exploration(1, Team(99));
    auto twice = Exploration(1, Team(41));
    auto unmet = Exploration(1, Team(77));
    for (const auto& task : {first, orphan, twice}) {
        auto event = std::make_shared<ExploreEvent>();
        event->exploreEvent = Tables->TbEvent->Get(100);
        event->eventPos = 0.25f;
        event->completed = true;
        task->events.push_back(event);
    }
    first->progress = 0.5f;
    Explores saved{first, orphan, twice, unmet};
    const auto read = SaveJson::Read<Explores>(SaveJson::Write(saved), "save");

    auto team41 = Team(41);
    auto team77 = Team(77);
    Mgr().OnLoadFromJson(read, {team77, team41});
    EXPECT_EQ(Mgr().AllExplore(), (Explores{read[0], read[3]}));
    EXPECT_EQ(Mgr().getOngoingTask(team41), read[0]);
    EXPECT_EQ(read[0]->team, team41);
    EXPECT_EQ(read[1]->team, nullptr);
    // The team had its exploration already: the second stays unbound.
    EXPECT_EQ(read[2]->team, nullptr);
    EXPECT_EQ(team41->curState, TeamState::Explore);
    // The saved event stays as it was; one saved without any gets its rule's event.
    ASSERT_EQ(read[0]->events.size(), 1u);
    EXPECT_EQ(read[0]->events[0]->eventPos, 0.25f);
    EXPECT_TRUE(read[0]->events[0]->completed);
    EXPECT_EQ(read[0]->progress, 0.5f);
    ASSERT_EQ(read[3]->events.size(), 1u);
    EXPECT_FALSE(read[3]->events[0]->completed);
    EXPECT_GE(read[3]->events[0]->eventPos, 0.1f);
    EXPECT_LE(read[3]->events[0]->eventPos, 0.9f);
}

TEST_F(ExploreTaskMgrTest, AddingRefusesASecondExplorationAndGivesNoEventThatTheTablesLack)
{
    auto team = Team(1);
    auto task = Exploration(2, team);
    ASSERT_TRUE(Mgr().addTask(task));
    EXPECT_TRUE(task->events.empty());
    EXPECT_FALSE(Mgr().addTask(Exploration(1, team)));
    EXPECT_FALSE(Mgr().addTask(Exploration(1, nullptr)));
    EXPECT_FALSE(Mgr().addTask(nullptr));
    EXPECT_EQ(Mgr().AllExplore(), Explores{task});
}

TEST_F(ExploreTaskMgrTest, ProgressAdvancesByTheClocksMinutesAndEndsAtOne)
{
    auto team = Team(1);
    auto fighting = Team(2);
    auto task = Exploration(1, team);
    auto frozen = Exploration(1, fighting);
    Mgr().addTask(task);
    Mgr().addTask(frozen);
    fighting->curState = TeamState::Attack;

    // 12 minutes a frame over 3 days: 1/360 a frame in 32-bit floats, first reaching 1 on the
    // 361st frame.
    // The event takes the frame's flag once, in the first frame past its position; the frozen
    // team's event never comes due.
    const float eventPos = task->events.at(0)->eventPos;
    float expected = 0.0f;
    int frames = 0;
    int flagged = 0;
    while (!Mgr().AllExplore().empty() && Mgr().getOngoingTask(team) && frames < 1000) {
        bool flag = false;
        const float before = task->progress;
        Mgr().Update(12, flag);
        ++frames;
        expected = std::min(expected + 12.0f / (3.0f * 24.0f * 60.0f), 1.0f);
        ASSERT_EQ(task->progress, expected) << "frame " << frames;
        ASSERT_EQ(flag, before <= eventPos && eventPos < task->progress) << "frame " << frames;
        flagged += flag ? 1 : 0;
        if (frames < 361) {
            ASSERT_EQ(team->curState, TeamState::Explore);
        }
    }
    EXPECT_EQ(frames, 361);
    EXPECT_EQ(flagged, 1);
    EXPECT_TRUE(task->events.at(0)->completed);
    EXPECT_EQ(task->progress, 1.0f);
    // The team in battle stood still the whole time.
    EXPECT_EQ(frozen->progress, 0.0f);
    EXPECT_EQ(Mgr().AllExplore(), Explores{frozen});

    // Dropped at once, back a frame later.
    EXPECT_EQ(team->curState, TeamState::Explore);
    Engine::StepFrame();
    EXPECT_EQ(team->curState, TeamState::Idle);

    // Twice the minutes, twice the step; the flag set by someone else stays set.
    fighting->curState = TeamState::Explore;
    bool flag = true;
    Mgr().Update(24, flag);
    EXPECT_EQ(frozen->progress, 24.0f / (3.0f * 24.0f * 60.0f));
    EXPECT_TRUE(flag);
}

TEST_F(ExploreTaskMgrTest, ClearForgetsEveryExplorationAndACompletionStillDue)
{
    auto finishing = Team(1);
    auto exploring = Team(2);
    auto almost = Exploration(1, finishing);
    almost->progress = 0.999f;
    Mgr().addTask(almost);
    Mgr().addTask(Exploration(1, exploring));
    bool flag = false;
    Mgr().Update(12, flag);
    ASSERT_EQ(Mgr().AllExplore().size(), 1u);

    Mgr().Clear();
    EXPECT_TRUE(Mgr().AllExplore().empty());
    EXPECT_EQ(Mgr().getOngoingTask(exploring), nullptr);
    Engine::StepFrame();
    // The ended game's team is not touched after the end.
    EXPECT_EQ(finishing->curState, TeamState::Explore);
    EXPECT_TRUE(Mgr().addTask(Exploration(1, exploring)));
}

} // namespace
} // namespace EscortTests
