// Running a node's events: history before the effect, branch follow-ups inserted next, the text
// with its placeholders, the failure rule, and triggers with their ordering and environments.
#include "LifeDataTestSupport.h"

#include "HotfixGamePlay/Life/EventNode.h"

namespace LifeDataTests {
namespace {

using HotfixGamePlay::Life::EventTriggerHelper;

class EventRunTest : public LifeTest
{
protected:
    nlohmann::json EventRows() override
    {
        return nlohmann::json::array({
            EventRow(100, "Record@a", "甲{$Effect}"),
            EventRow(101, "Record@b", "乙"),
            EventRow(102, "Record@c", "丙"),
            // A branch over five follow-ups; the answer under "b200" picks one.
            EventRow(200, "Record@root", "根", "(Answer@b200)", {301, 302, 303, 304, 305}),
            EventRow(301, "Record@f0"),
            EventRow(302, "Record@f1"),
            EventRow(303, "Record@f2"),
            EventRow(304, "Record@f3"),
            EventRow(305, "Record@f4"),
            // A follow-up id the table lacks adds nothing.
            EventRow(210, "Record@lost", "", "(Answer@b210)", {999, 301}),
            // A branch expression that is never run: the branch list is empty.
            EventRow(220, "Record@lonely", "", "(Record@branchRan)", {}),
            EventRow(230, "", "空{$Effect}"),
            // The effect waits for the test.
            EventRow(240, "Hold@x", "等"),
            // The effect triggers another event on the same node.
            EventRow(250, "Trigger@101", "套"),
            EventRow(260, "Record@bad", "", "(Answer@bad)", {301}),
            EventRow(270, "Record@deadly", "", "", {}, 0, "", "", -1),
            EventRow(280, "Record@env", "{$who}来了，{$missing}"),
            // A team's event with a follow-up, and another team's; their texts name the team.
            EventRow(500, "Record@teamA", "{$team}见", "(Answer@b500)", {510}),
            EventRow(501, "Record@teamB", "{$team}见"),
            EventRow(510, "Record@followA"),
        });
    }

    Task<void> Process() { return Node().ProcessEvent(); }
};

TEST_F(EventRunTest, HistoryIsRecordedBeforeTheEffectAtTheClocksMonth)
{
    State->Clock->Reset({0, 3}, State->Clock->minutes);
    Node().AddEvent(Event(100));
    auto run = Process();
    ASSERT_TRUE(run.IsSucceeded());
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].History, (std::map<int32_t, int32_t>{{100, 3}}));

    // Again seven months later: the record moves forward.
    State->Clock->Reset({0, 7}, State->Clock->minutes);
    Node().AddEvent(Event(100));
    ASSERT_TRUE(Process().IsSucceeded());
    EXPECT_EQ(Life().Events().at(100), 7);
    EXPECT_EQ(Node().ProcessedCount, 2);
    EXPECT_FALSE(Node().Processing());
}

TEST_F(EventRunTest, EffectSeesTheNodeEnvironmentAndDescriptionButWritesOnlyItsCopy)
{
    Node().Environment()->Set("who", Object("镖师"));
    Node().AddEvent(Event(100));
    ASSERT_TRUE(Process().IsSucceeded());
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_TRUE(g_Seen[0].Environment.Get("who") == Object("镖师"));
    // The text as stored, placeholders not filled.
    EXPECT_TRUE(g_Seen[0].Environment.Get("$description") == Object("甲{$Effect}"));
    EXPECT_FALSE(Node().Environment()->Contains("writtenByEffect"));
    EXPECT_FALSE(Node().Environment()->Contains("$description"));
    EXPECT_TRUE(Node().Events()[0]->EffectResult() == Object("a"));
}

TEST_F(EventRunTest, BranchResultsPickTheirFollowUp)
{
    struct Case
    {
        Object Answer;
        std::string FollowUp; // empty: none
    };
    const std::vector<Case> cases = {
        {Object(true), "f1"},       {Object(false), "f0"},
        {Object(2.5), "f2"},        {Object(3.5), "f4"},
        {Object("1"), "f1"},        {Object(int32_t{4}), "f4"},
        {Object(int64_t{3}), "f3"}, {Object(int32_t{5}), ""},
        {Object(int32_t{-1}), ""},  {Object(), ""},
        {Object(" 2 "), "f2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer.DebugString());
        g_Seen.clear();
        g_Answers["b200"] = c.Answer;
        Node().AddEvent(Event(200));
        Platform::Core::LogCapture log;
        ASSERT_TRUE(Process().IsSucceeded());
        std::vector<std::string> expected = {"root"};
        if (!c.FollowUp.empty()) {
            expected.push_back(c.FollowUp);
            EXPECT_TRUE(log.Contains(Platform::Core::LogType::Log, "EventBranch "));
        }
        EXPECT_EQ(SeenTags(), expected);
        EXPECT_EQ(static_cast<size_t>(Node().ProcessedCount), Node().Events().size());
    }
}

TEST_F(EventRunTest, FollowUpRunsBeforeEventsAlreadyWaitingAndTheDebugLineNamesIt)
{
    g_Answers["b200"] = Object(int32_t{1});
    Node().AddEvent(Event(200));
    Node().AddEvent(Event(101));
    Platform::Core::LogCapture log;
    ASSERT_TRUE(Process().IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"root", "f1", "b"}));
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Log, "EventBranch 1 302"));
    ASSERT_EQ(Node().Events().size(), 3u);
    EXPECT_EQ(Node().Events()[1]->Event()->Id, 302);
    EXPECT_EQ(Node().Events()[1]->Life().get(), &Node());
}

TEST_F(EventRunTest, MissingFollowUpAndEmptyBranchListAddNothing)
{
    g_Answers["b210"] = Object(int32_t{0});
    Node().AddEvent(Event(210));
    Node().AddEvent(Event(220));
    ASSERT_TRUE(Process().IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"lost", "lonely"}));
    EXPECT_EQ(Node().Events().size(), 2u);
}

TEST_F(EventRunTest, EmptyRunCompletesAtOnceAndChangesNothing)
{
    ASSERT_TRUE(Process().IsSucceeded());
    EXPECT_EQ(Node().ProcessedCount, 0);
    EXPECT_FALSE(Node().Processing());
    EXPECT_TRUE(Life().Events().empty());
    EXPECT_EQ(Node().Description(), "无事发生");
}

// A branch whose result is no index fails the run. The failed event keeps what it did (its history
// record, its effect) but is not run again by the next run, and the node is free for that run.
TEST_F(EventRunTest, FailedEventIsNotRepeatedAndTheTriggerFails)
{
    g_Answers["bad"] = Object("不是数字");
    Node().AddEvent(Event(101));
    Platform::Core::LogCapture log;
    auto first = EventTriggerHelper::Trigger(Event(260));
    ASSERT_TRUE(first.IsFaulted());
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Error, "event 260"));
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"b", "bad"}));
    EXPECT_EQ(Node().ProcessedCount, 2);
    EXPECT_FALSE(Node().Processing());
    EXPECT_EQ(Life().Events().count(260), 1u);

    // The next trigger runs only its own event.
    auto second = EventTriggerHelper::Trigger(Event(102));
    ASSERT_TRUE(second.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"b", "bad", "c"}));
    EXPECT_EQ(second.Result()->Event()->Id, 102);
}

TEST_F(EventRunTest, ListBranchResultFailsToo)
{
    g_Answers["bad"] = Object(Platform::Core::ObjectList{Object(int32_t{0})});
    auto run = EventTriggerHelper::Trigger(Event(260));
    EXPECT_TRUE(run.IsFaulted());
    EXPECT_FALSE(Node().Processing());
}

TEST_F(EventRunTest, DescriptionFillsPlaceholdersAndWritesEffect)
{
    Node().Environment()->Set("$who", Object("镖师"));
    auto e = Node().AddEvent(Event(280));
    EXPECT_EQ(e->Description(), "镖师来了，{$missing}");
    EXPECT_TRUE(Node().Environment()->Contains("$Effect"));
    EXPECT_TRUE(Node().Environment()->Get("$Effect").IsNull());

    // An empty effect leaves the result none, so "$Effect" stays as written.
    auto empty = Node().AddEvent(Event(230));
    ASSERT_TRUE(Process().IsSucceeded());
    EXPECT_TRUE(empty->EffectResult().IsNull());
    EXPECT_EQ(empty->Description(), "空{$Effect}");

    // The node's text joins its events' texts and leaves the last effect result in "$Effect".
    auto first = Node().AddEvent(Event(100));
    ASSERT_TRUE(Process().IsSucceeded());
    Node().Environment()->Set("$Effect", Object("旧"));
    EXPECT_EQ(Node().Description(), "镖师来了，{$missing} 空{$Effect} 甲a");
    EXPECT_TRUE(Node().Environment()->Get("$Effect") == Object("a"));
    EXPECT_EQ(first->Description(), "甲a");
}

TEST_F(EventRunTest, DescriptionEffectIsSeenByALaterEffect)
{
    auto first = Node().AddEvent(Event(100));
    ASSERT_TRUE(Process().IsSucceeded());
    (void)first->Description();
    Node().AddEvent(Event(101));
    ASSERT_TRUE(Process().IsSucceeded());
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_TRUE(g_Seen[1].Environment.Get("$Effect") == Object("a"));
}

TEST_F(EventRunTest, BranchSeesFilledDescriptionAndEffect)
{
    // The branch's environment: "$description" filled, "$Effect" the effect result.
    g_Answers["b200"] = Object(int32_t{0});
    Tables->TbEvent = ItemsTests::MakeTable<cfg::TbEvent>(nlohmann::json::array(
        {EventRow(400, "Answer@e", "值{$Effect}", "(Record@branch)", {301}), EventRow(301, "Record@f0")}));
    g_Answers["e"] = Object(int32_t{9});
    Node().AddEvent(Tables->TbEvent->Get(400));
    Platform::Core::LogCapture log;
    auto run = Process();
    // "branch" is no index: the run fails, after the branch saw its inputs.
    EXPECT_TRUE(run.IsFaulted());
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_TRUE(g_Seen[0].Environment.Get("$description") == Object("值9"));
    EXPECT_TRUE(g_Seen[0].Environment.Get("$Effect") == Object(int32_t{9}));
    EXPECT_TRUE(Node().Environment()->Get("$Effect") == Object(int32_t{9}));
}

TEST_F(EventRunTest, IsDeathLooksForEventTypeMinusOne)
{
    Node().AddEvent(Event(100));
    EXPECT_FALSE(Node().IsDeath());
    Node().AddEvent(Event(270));
    EXPECT_TRUE(Node().IsDeath());
}

TEST_F(EventRunTest, TriggerRunsOlderWaitingEventsFirstAndGivesItsOwnNode)
{
    Node().AddEvent(Event(101));
    Node().AddEvent(Event(102));
    auto t = EventTriggerHelper::Trigger(Event(100));
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(t.Result().get(), Node().Events()[2].get());

    // Triggering none runs nothing new and gives the last finished event.
    auto none = EventTriggerHelper::Trigger(nullptr);
    ASSERT_TRUE(none.IsSucceeded());
    EXPECT_EQ(none.Result().get(), Node().Events()[2].get());
}

TEST_F(EventRunTest, TriggerWithoutGameGivesNone)
{
    EXPECT_TRUE(EventTriggerHelper::Trigger(nullptr).Result() == nullptr);
    State->Life->current = nullptr;
    auto env = Platform::Core::MakeEnv({{"exploreTeam", Object(int32_t{1})}});
    EXPECT_TRUE(EventTriggerHelper::Trigger(Event(100), env).Result() == nullptr);
    State->Life = nullptr;
    EXPECT_TRUE(EventTriggerHelper::Trigger(Event(100)).Result() == nullptr);
    HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
    EXPECT_TRUE(EventTriggerHelper::Trigger(Event(100)).Result() == nullptr);
    EXPECT_TRUE(g_Seen.empty());
    // The node overload needs a node, not a game.
    EXPECT_TRUE(EventTriggerHelper::Trigger(std::shared_ptr<HotfixGamePlay::Life::IEventTrigger>(), nullptr).Result() ==
                nullptr);
}

TEST_F(EventRunTest, TriggerWithEnvironmentLaysItOverTheNodeAndLeavesTheNodeAlone)
{
    Node().Environment()->Set("exploreTeam", Object("旧队"));
    Node().Environment()->Set("keep", Object(int32_t{1}));
    auto env = Platform::Core::MakeEnv({{"exploreTeam", Object("新队")}});
    ASSERT_TRUE(EventTriggerHelper::Trigger(Event(100), env).IsSucceeded());
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_TRUE(g_Seen[0].Environment.Get("exploreTeam") == Object("新队"));
    EXPECT_TRUE(g_Seen[0].Environment.Get("keep") == Object(int32_t{1}));
    EXPECT_TRUE(Node().Environment()->Get("exploreTeam") == Object("旧队"));
    // A later event without entries of its own reads the node's.
    ASSERT_TRUE(EventTriggerHelper::Trigger(Event(101)).IsSucceeded());
    ASSERT_EQ(g_Seen.size(), 2u);
    EXPECT_TRUE(g_Seen[1].Environment.Get("exploreTeam") == Object("旧队"));
}

// Two teams' events triggered while another event's effect waits: each, its follow-up and its text
// read the team it was triggered for, even once the caller's map is emptied, and the node keeps
// its own entries.
TEST_F(EventRunTest, EventsQueuedBehindAWaitKeepTheTeamTheyWereTriggeredFor)
{
    Node().Environment()->Set("$team", Object("本局"));
    Node().Environment()->Set("keep", Object(int32_t{1}));
    g_Answers["b500"] = Object(int32_t{0});
    auto held = EventTriggerHelper::Trigger(Event(240));
    ASSERT_FALSE(held.IsCompleted());
    auto envA = Platform::Core::MakeEnv({{"$team", Object("甲队")}, {"exploreTeam", Object("甲队")}});
    auto envB = Platform::Core::MakeEnv({{"$team", Object("乙队")}, {"exploreTeam", Object("乙队")}});
    auto a = EventTriggerHelper::Trigger(Event(500), envA);
    auto b = EventTriggerHelper::Trigger(Event(501), envB);
    envA->Clear();
    ASSERT_TRUE(a.IsSucceeded());
    ASSERT_TRUE(b.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"hold:x"}));

    Hold->Sources.at(0).TrySetResult(Object(int32_t{1}));
    ASSERT_TRUE(held.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"hold:x", "teamA", "followA", "teamB"}));
    const std::vector<std::string> teams = {"", "甲队", "甲队", "乙队"};
    for (size_t i = 1; i < g_Seen.size(); ++i) {
        SCOPED_TRACE(g_Seen[i].Tag);
        EXPECT_TRUE(g_Seen[i].Environment.Get("exploreTeam") == Object(teams[i]));
        EXPECT_TRUE(g_Seen[i].Environment.Get("keep") == Object(int32_t{1}));
    }
    EXPECT_EQ(a.Result()->Description(), "甲队见");
    EXPECT_EQ(b.Result()->Description(), "乙队见");
    EXPECT_TRUE(Node().Environment()->Get("$team") == Object("本局"));
    EXPECT_FALSE(Node().Environment()->Contains("exploreTeam"));
}

class Named : public HotfixGamePlay::Life::IEventTrigger
{
public:
    explicit Named(std::shared_ptr<cfg::GameEvent> e) : m_Event(std::move(e)) {}
    std::shared_ptr<cfg::GameEvent> GetEvent() override { return m_Event; }

private:
    std::shared_ptr<cfg::GameEvent> m_Event;
};

TEST_F(EventRunTest, TriggerOnANodeUsesTheTriggersEvent)
{
    auto other = LifeNode::CreateEmptyNode();
    auto t = EventTriggerHelper::Trigger(std::make_shared<Named>(Event(101)), other);
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(t.Result()->Event()->Id, 101);
    EXPECT_EQ(other->Events().size(), 1u);
    EXPECT_TRUE(Node().Events().empty());
    EXPECT_EQ(other->AddEventByTrigger(std::make_shared<Named>(nullptr)), nullptr);
}

// A trigger while another event's effect waits: the new event is left to the run under way, runs
// once, after the waiting one, and nothing runs twice.
TEST_F(EventRunTest, SecondTriggerDuringAWaitIsLeftToTheRunningRun)
{
    auto first = EventTriggerHelper::Trigger(Event(240));
    ASSERT_FALSE(first.IsCompleted());
    EXPECT_TRUE(Node().Processing());
    auto second = EventTriggerHelper::Trigger(Event(101));
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"hold:x"}));
    ASSERT_EQ(Hold->Sources.size(), 1u);
    Hold->Sources[0].TrySetResult(Object(int32_t{1}));
    ASSERT_TRUE(first.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"hold:x", "b"}));
    EXPECT_EQ(Node().ProcessedCount, 2);
    EXPECT_TRUE(Node().Events()[0]->EffectResult() == Object(int32_t{1}));
    EXPECT_TRUE(second.IsCompleted());
}

// An effect that triggers an event on its own node does not wait for itself.
TEST_F(EventRunTest, EffectTriggeringOnItsOwnNodeDoesNotHang)
{
    auto t = EventTriggerHelper::Trigger(Event(250));
    ASSERT_TRUE(t.IsSucceeded());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Node().ProcessedCount, 2);
    EXPECT_FALSE(Node().Processing());
}

TEST_F(EventRunTest, SetEffectResultReplacesTheResult)
{
    auto e = Node().AddEvent(Event(230));
    e->SetEffectResult(Object(int32_t{3}));
    EXPECT_TRUE(e->EffectResult() == Object(int32_t{3}));
    // An empty effect keeps what was set.
    auto result = e->DoEffect();
    ASSERT_TRUE(result.IsSucceeded());
    EXPECT_TRUE(result.Result() == Object(int32_t{3}));
}

} // namespace
} // namespace LifeDataTests
