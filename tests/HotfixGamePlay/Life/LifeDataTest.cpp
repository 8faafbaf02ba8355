// A life over frames and months: one queued event per frame, the continual check every 99 calls,
// the month's forecast replacing the queue, the move to the next node, the new lives, validity
// rules, and the stored form.
#include "LifeDataTestSupport.h"

#include "HotfixGamePlay/Life/LifeSaveTypes.h"
#include "HotfixGamePlay/Life/ObjectSaveJson.h"
#include "HotfixGamePlay/Utils/GameEventHelper.h"
#include "Platform/Core/Random.h"

namespace LifeDataTests {
namespace {

using HotfixFramework::Runtime::Json::SaveJson;
using HotfixGamePlay::Life::GameForecastedEvent;
using HotfixGamePlay::Utils::GameEventHelper;

// A null environment stands for an event queued without entries of its own, as the time triggers
// queue theirs.
GameForecastedEvent Queued(int32_t id, EnvPtr env = nullptr)
{
    GameForecastedEvent e;
    e.id = id;
    e.env = std::move(env);
    return e;
}

// The rows below give the tests known events and triggers. Record leaves a tag in g_Seen, Answer
// returns what g_Answers holds, and Hold waits until the test completes its source.
class LifeDataTest : public LifeTest
{
protected:
    // Events 3 and 5 are unique. Events 4 and 6 let a test choose the result of their conditions,
    // and event 7 blocks the events behind it.
    nlohmann::json EventRows() override
    {
        return nlohmann::json::array({
            EventRow(1, "Record@one"),
            EventRow(2, "Record@two"),
            EventRow(3, "Record@three", "", "", {}, 1),
            EventRow(4, "Record@four", "", "", {}, 0, "", "(Answer@include4)"),
            // Unique, with conditions that act: they must not run once the event is in the history.
            EventRow(5, "", "", "", {}, 1, "(Record@exclude5)", "(Record@include5)"),
            EventRow(6, "", "", "", {}, 0, "(Answer@exclude6)", "(Answer@include6)"),
            EventRow(7, "Hold@x"),
        });
    }
    // A row gives its id, the month index, the event, the probability and whether the continual
    // check may use it. The index is year times 12 plus month, so year 1, month 0 is 12.
    nlohmann::json TimeTriggerRows() override
    {
        return nlohmann::json::array({
            // Month index 0.
            TimeTriggerRow(10, 0, 1, 0.5f, 1),
            TimeTriggerRow(11, 0, 2, 0.5f, 0),
            TimeTriggerRow(12, 0, 3, 1.0f, 1),
            // Month index 12: year 1, month 0.
            TimeTriggerRow(20, 12, 4, 1.0f, 1),
            TimeTriggerRow(21, 12, 2, 0.0f, 1),
        });
    }

    // Replaces the process-wide random source with a queue of prepared draws. Tests keep the
    // pointer to add draws later and to check that none is left over, which proves how many were
    // taken.
    std::shared_ptr<Platform::Core::ScriptedRandom> Script()
    {
        auto r = std::make_shared<Platform::Core::ScriptedRandom>();
        Platform::Core::Random::SetDefault(r);
        return r;
    }

    // One running frame: the clock's flag starts clear.
    bool Frame()
    {
        // The result tells whether this frame took an entry from the queue. That includes an entry
        // whose id is unknown, which uses up the frame although no event starts.
        bool flag = false;
        Life().Update(*State->Clock, flag);
        return flag;
    }
};

TEST_F(LifeDataTest, UpdateStartsOneQueuedEventPerFrame)
{
    Life().forecastedEvent().push_back(Queued(1));
    Life().forecastedEvent().push_back(Queued(2));

    bool flag = true;
    Life().Update(*State->Clock, flag);
    EXPECT_TRUE(g_Seen.empty()) << "the flag was set: nothing starts";
    EXPECT_EQ(Life().forecastedEvent().size(), 2u);
    EXPECT_EQ(Life().CheckForecastTick(), 1) << "the call is still counted";

    EXPECT_TRUE(Frame());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"one"}));
    EXPECT_TRUE(Frame());
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"one", "two"}));
    // With the queue empty the flag stays clear, so the clock is not held up by a frame without
    // events.
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Life().forecastedEvent().empty());
}

TEST_F(LifeDataTest, UnknownQueuedIdIsDroppedWithItsEntries)
{
    // No row has the id 999. The entry is still taken and uses its frame, but its characters must
    // reach neither the node nor the event after it.
    Life().forecastedEvent().push_back(Queued(999, Platform::Core::MakeEnv({{"characters", Object("众人")}})));
    Life().forecastedEvent().push_back(Queued(1, Platform::Core::MakeEnv({{"who", Object(int32_t{7})}})));
    EXPECT_TRUE(Frame());
    EXPECT_TRUE(g_Seen.empty());
    EXPECT_FALSE(Node().Environment()->Contains("characters"));
    EXPECT_TRUE(Node().Events().empty());

    EXPECT_TRUE(Frame());
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_TRUE(g_Seen[0].Environment.Get("who") == Object(int32_t{7}));
    EXPECT_FALSE(g_Seen[0].Environment.Contains("characters"));
    // The entries were visible to the event while it ran and are gone from the node afterwards, so
    // they cannot leak into later events.
    EXPECT_FALSE(Node().Environment()->Contains("who"));
}

// The recruit upkeep queues a team's place events with that team's entries; started on later
// frames while an earlier event still waits, each reads its own team.
TEST_F(LifeDataTest, QueuedTeamEventsBehindAWaitEachReadTheirOwnTeam)
{
    // Event 7 starts and waits. The next two frames take events 1 and 2 from the queue, but both
    // have to stand behind it.
    Life().forecastedEvent().push_back(Queued(7));
    Life().forecastedEvent().push_back(Queued(1, Platform::Core::MakeEnv({{"exploreTeam", Object("甲队")}})));
    Life().forecastedEvent().push_back(Queued(2, Platform::Core::MakeEnv({{"exploreTeam", Object("乙队")}})));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(Frame());
    }
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"hold:x"}));
    ASSERT_EQ(Hold->Sources.size(), 1u);
    // Completing the wait runs both events within this call, with no frame in between. By then
    // both have long left the queue, so each must have kept its own entries: a shared environment
    // would show the second team twice.
    Hold->Sources[0].TrySetResult(Object());
    ASSERT_EQ(SeenTags(), (std::vector<std::string>{"hold:x", "one", "two"}));
    EXPECT_TRUE(g_Seen[1].Environment.Get("exploreTeam") == Object("甲队"));
    EXPECT_TRUE(g_Seen[2].Environment.Get("exploreTeam") == Object("乙队"));
}

TEST_F(LifeDataTest, ContinualCheckRunsEvery99thCall)
{
    auto script = Script();
    // No draw is prepared for these calls, since the first check is due only at call 99.
    for (int call = 1; call <= 98; ++call) {
        Frame();
    }
    EXPECT_TRUE(Life().forecastedEvent().empty()) << "no check before the 99th call";
    // Trigger 10 passes (0.25 < 0.5, continual), 11 is not continual, 12 (unique, not yet run) passes.
    script->QueueFloat(0.25f).QueueFloat(0.25f).QueueFloat(0.0f);
    Frame();
    // Both entries are still there after the call that added them; the first of them starts on the
    // next frame.
    ASSERT_EQ(Life().forecastedEvent().size(), 2u);
    EXPECT_EQ(Life().forecastedEvent()[0].id, 1);
    EXPECT_EQ(Life().forecastedEvent()[1].id, 3);
    EXPECT_TRUE(Life().forecastedEvent()[0].env == nullptr);
    // Three draws for three triggers: one is taken for trigger 11 as well, although it is not
    // continual. Skipping that draw would shift the values for every trigger after it.
    EXPECT_EQ(script->PendingFloats(), 0u);

    // Event 1 and event 3 run on the next frames; at the 198th call 3 is unique and in the
    // history (no draw is tested against it), 1 may be queued again.
    for (int call = 100; call <= 197; ++call) {
        Frame();
    }
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"one", "three"}));
    // The draws go to triggers 10, 11 and 12 in that order. Trigger 12 passes with 0.0, yet its
    // event 3 is kept out by the history.
    script->QueueFloat(0.75f).QueueFloat(0.0f).QueueFloat(0.0f);
    Frame();
    EXPECT_TRUE(Life().forecastedEvent().empty()) << "0.75 is not below 0.5; 3 is unique and done";
    EXPECT_EQ(script->PendingFloats(), 0u);
    EXPECT_EQ(Life().CheckForecastTick(), 198);
}

TEST_F(LifeDataTest, ProbabilityZeroNeverPassesAndOnePassesBelowOne)
{
    // Year 1, month 0 gives month index 12, so only triggers 20 and 21 are drawn.
    State->Clock->Reset({1, 0}, State->Clock->minutes);
    auto script = Script();
    // Event 4 is valid only if its inclusion does not give false. With the answer fixed to true,
    // the draw alone decides in this test.
    g_Answers["include4"] = Object(true);
    // Trigger 20 (probability 1) with a draw of exactly 1 fails; 21 (probability 0) with 0 fails.
    script->QueueFloat(1.0f).QueueFloat(0.0f);
    // A draw has to be strictly below the probability: 1.0 is not below 1.0, and 0.0 is not below
    // 0.0. With 0.999 trigger 20 passes, so a probability of 1 fails only on a draw of exactly 1.
    Life().DoForecast(*State->Clock);
    EXPECT_TRUE(Life().forecastedEvent().empty());
    script->QueueFloat(0.999f).QueueFloat(0.0f);
    Life().DoForecast(*State->Clock);
    ASSERT_EQ(Life().forecastedEvent().size(), 1u);
    EXPECT_EQ(Life().forecastedEvent()[0].id, 4);
}

TEST_F(LifeDataTest, DoForecastReplacesTheQueueAndAppendsTheNextNode)
{
    State->Clock->Reset({1, 0}, State->Clock->minutes);
    Node().Place = Tables->TbPlace->Get(5);
    Life().forecastedEvent().push_back(Queued(1));
    Life().forecastedEvent().push_back(Queued(2));
    auto script = Script();
    // The number 3 is not a boolean true, but an inclusion rejects only a real false, so event 4
    // is queued.
    g_Answers["include4"] = Object(int32_t{3});
    // Trigger 20 passes with 0.0 below 1. Trigger 21 has probability 0 and fails with 0.5, so one
    // event remains.
    script->QueueFloat(0.0f).QueueFloat(0.5f);
    const auto before = Life().current;
    Life().DoForecast(*State->Clock);
    // Month index 12's triggers, with the left-overs of the last month gone.
    ASSERT_EQ(Life().forecastedEvent().size(), 1u);
    EXPECT_EQ(Life().forecastedEvent()[0].id, 4);
    ASSERT_NE(before->Next, nullptr);
    EXPECT_EQ(before->Next->Prev, before);
    // The appended node takes over the current node's place, so the life stays at place 5 in the
    // coming month.
    EXPECT_EQ(before->Next->Place->Id, 5);
    EXPECT_EQ(Life().current, before) << "the forecast does not move the life";

    // An inclusion that gives false keeps the event out.
    g_Answers["include4"] = Object(false);
    // The same draws as before, so only the changed answer can empty the queue; the event 4 of the
    // first forecast is gone too.
    script->QueueFloat(0.0f).QueueFloat(0.5f);
    Life().DoForecast(*State->Clock);
    EXPECT_TRUE(Life().forecastedEvent().empty());
}

TEST_F(LifeDataTest, DoNextClearsTheEnvironmentAndMovesOn)
{
    // The move needs a node to go to, and the forecast or NextNode has to append it first. Without
    // one the returned task is faulted and nothing is thrown at the caller.
    EXPECT_TRUE(Life().DoNext().IsFaulted()) << "no next node yet";
    Node().Environment()->Set("$Effect", Object(int32_t{1}));
    auto script = Script();
    // The clock is at month index 0, which has three triggers and so takes three draws. With 0.9
    // the two of probability 0.5 fail and trigger 12 passes; the test itself needs only the node
    // that the forecast appends.
    script->QueueFloat(0.9f).QueueFloat(0.9f).QueueFloat(0.9f);
    Life().DoForecast(*State->Clock);
    // Kept before the move, because current names another node afterwards and the node left behind
    // is the one to inspect.
    const auto left = Life().current;
    auto next = Life().DoNext();
    ASSERT_TRUE(next.IsSucceeded());
    EXPECT_TRUE(left->Environment()->Empty());
    EXPECT_EQ(Life().current, left->Next);
    EXPECT_EQ(Life().current->Prev, left);

    // NextNode appends without moving.
    const auto appended = Life().NextNode();
    EXPECT_EQ(Life().current->Next, appended);
    EXPECT_EQ(appended->Prev, Life().current);
    EXPECT_NE(Life().current, appended);
}

// The month's end lets go of what the node's finished events were triggered with (a team, whose
// members' lives hold those events); an event still running or waiting keeps its own.
TEST_F(LifeDataTest, TheMonthsEndDropsTheTriggerEntriesOfFinishedEventsOnly)
{
    // Gives each event a team of its own, so the text seen later tells whose environment was used.
    const auto team = [](const char* name) { return Platform::Core::MakeEnv({{"exploreTeam", Object(name)}}); };
    const auto left = Life().current;
    ASSERT_TRUE(HotfixGamePlay::Life::EventTriggerHelper::Trigger(Event(1), team("甲队")).IsSucceeded());
    // Event 7 stays running until its source completes, and event 2 on the next line has to wait
    // behind it. This gives one finished, one running and one waiting event when the month ends.
    auto held = HotfixGamePlay::Life::EventTriggerHelper::Trigger(Event(7), team("乙队"));
    (void)HotfixGamePlay::Life::EventTriggerHelper::Trigger(Event(2), team("丙队"));
    auto script = Script();
    script->QueueFloat(0.9f).QueueFloat(0.9f).QueueFloat(0.9f);
    Life().DoForecast(*State->Clock);
    ASSERT_TRUE(Life().DoNext().IsSucceeded());
    ASSERT_EQ(left->Events().size(), 3u);
    EXPECT_EQ(left->Events()[0]->TriggerEnvironment(), nullptr);
    EXPECT_NE(left->Events()[1]->TriggerEnvironment(), nullptr) << "running";
    EXPECT_NE(left->Events()[2]->TriggerEnvironment(), nullptr) << "waiting";

    // The life has already moved on, but the events of the node it left still finish. Event 2
    // reads its team only now, so dropping the waiting event's entries at the month's end would
    // have lost it.
    Hold->Sources.at(0).TrySetResult(Object());
    ASSERT_TRUE(held.IsSucceeded());
    ASSERT_EQ(SeenTags(), (std::vector<std::string>{"one", "hold:x", "two"}));
    EXPECT_TRUE(g_Seen[2].Environment.Get("exploreTeam") == Object("丙队"));

    // The game's end lets go of all of them.
    Life().ReleaseEnvironments();
    // These events belong to the node the life has left, so the release has to reach back along
    // the chain and not stop at the current node.
    for (const auto& e : left->Events()) {
        EXPECT_EQ(e->TriggerEnvironment(), nullptr);
    }
}

TEST_F(LifeDataTest, NewLives)
{
    // A fixed seed makes the run repeatable. The checks ask only for a name that is not empty and
    // for ranges, not for particular drawn values.
    Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(7));
    auto player = LifeData::CreateForPlayer();
    EXPECT_FALSE(player->name.empty());
    ASSERT_NE(player->current, nullptr);
    ASSERT_NE(player->current->Place, nullptr);
    EXPECT_EQ(player->current->Place->Id, 3) << "the first place of the Host kind";
    EXPECT_EQ(player->moneyInventory->CountItem(player->moneyInventory->DefaultMoneyItem()), 3000);
    EXPECT_EQ(player->knapsackInventory->Capacity, 100);
    using HotfixGamePlay::Life::SubPropertyType;
    EXPECT_EQ(player->property->GetProperty(SubPropertyType::Energy)->value(), 10);
    EXPECT_EQ(player->property->GetProperty(SubPropertyType::Prestige)->value(), 0);
    EXPECT_EQ(player->property->GetProperty(SubPropertyType::Loyalty)->value(), 1000);
    EXPECT_EQ(player->equipInventory, nullptr);

    // A recruit's energy is drawn, so twenty lives are tried against the range 10 to 19. The fixed
    // values, such as the loyalty of 1000 and the capacity of 40, must hold for each of them.
    for (int i = 0; i < 20; ++i) {
        auto recruit = LifeData::Create(30);
        ASSERT_NE(recruit->current, nullptr);
        // A recruit has a current node but no place on it, so code that reads the place must check
        // for null even when the node exists.
        EXPECT_EQ(recruit->current->Place, nullptr);
        const int32_t energy = recruit->property->GetProperty(SubPropertyType::Energy)->value();
        EXPECT_GE(energy, 10);
        EXPECT_LT(energy, 20);
        EXPECT_EQ(recruit->property->GetProperty(SubPropertyType::Loyalty)->value(), 1000);
        EXPECT_EQ(recruit->knapsackInventory->Capacity, 40);
        EXPECT_TRUE(recruit->moneyInventory->Empty());
    }
}

TEST_F(LifeDataTest, ValidityRules)
{
    struct Case
    {
        int Event;
        Object Exclude;
        Object Include;
        bool Valid;
    };
    // Only a real true excludes and only a real false keeps an inclusion out. The number 1 and the
    // text "true" do not exclude, and a missing answer, 0 or "x" does not reject.
    const std::vector<Case> cases = {
        {6, Object(), Object(), true},           {6, Object(true), Object(), false},
        {6, Object(int32_t{1}), Object(), true}, {6, Object(false), Object(false), false},
        {6, Object(), Object(int32_t{0}), true}, {6, Object(), Object("x"), true},
        {6, Object("true"), Object(true), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Exclude.DebugString() + " / " + c.Include.DebugString());
        g_Answers["exclude6"] = c.Exclude;
        g_Answers["include6"] = c.Include;
        EXPECT_EQ(GameEventHelper::IsGameEventValid(Event(c.Event)), c.Valid);
    }

    // Both conditions run, exclusion first, even when the exclusion already decides.
    g_Answers.clear();
    EXPECT_TRUE(GameEventHelper::IsGameEventValid(Event(5)));
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"exclude5", "include5"}));
    // A unique event in the history is invalid and runs neither condition.
    g_Seen.clear();
    // The key alone puts the event into the history; the value 0 stored with it does not make it
    // count as absent.
    Life().Events()[5] = 0;
    EXPECT_FALSE(GameEventHelper::IsGameEventValid(Event(5)));
    EXPECT_TRUE(g_Seen.empty());
    // Without a game the history is empty.
    HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
    // The same event 5 was rejected two checks earlier. With no current game there is no history
    // to find it in, so it becomes valid again.
    EXPECT_TRUE(GameEventHelper::IsGameEventValid(Event(5)));
    EXPECT_FALSE(GameEventHelper::IsGameEventValid(nullptr));
}

TEST_F(LifeDataTest, ConditionAcceptsOnlyTrue)
{
    // An event without a condition is always allowed.
    EXPECT_TRUE(GameEventHelper::IsConditionValid("", nullptr));
    struct Case
    {
        Object Answer;
        bool Valid;
    };
    // Stricter than an inclusion: null, 1 and "true" all fail here, while an inclusion would let
    // them through. The two rules must not be merged.
    for (const auto& c : std::vector<Case>{{Object(true), true},
                                           {Object(false), false},
                                           {Object(), false},
                                           {Object(int32_t{1}), false},
                                           {Object("true"), false}}) {
        SCOPED_TRACE(c.Answer.DebugString());
        g_Answers["c"] = c.Answer;
        EXPECT_EQ(GameEventHelper::IsConditionValid("(Answer@c)", nullptr), c.Valid);
        // A single command leaf comes back as its (finished) task, which is unwrapped.
        EXPECT_EQ(GameEventHelper::IsConditionValid("Answer@c", nullptr), c.Valid);
    }
    // A comparison behaves alike as a condition and as an inclusion; the environment is used.
    auto env = Platform::Core::MakeEnv({{"$n", Object(int32_t{3})}});
    // The environment supplies 3 for $n, so 5 > 3 holds and 1 > 3 does not.
    EXPECT_TRUE(GameEventHelper::IsConditionValid("(5>{$n})", env));
    EXPECT_FALSE(GameEventHelper::IsConditionValid("(1>{$n})", env));
    // A command still waiting is not true (and the test does not wait for it).
    EXPECT_FALSE(GameEventHelper::IsConditionValid("Hold@c", nullptr));
}

TEST_F(LifeDataTest, StoredFormRoundTrips)
{
    // Comes before any writing or reading, because the environment below holds a nested life that
    // has to be stored under its type.
    HotfixGamePlay::Life::RegisterLifeSaveTypes();
    auto life = std::make_shared<LifeData>();
    life->name = "林远";
    life->property = std::make_shared<HotfixGamePlay::Life::LifeProperty>();
    life->property->AddProperty(HotfixGamePlay::Life::SubPropertyType::Prestige, 42);
    life->moneyInventory->StoreItem(Item(ItemsTests::kCoin), 1234);
    life->knapsackInventory->StoreItem(Item(ItemsTests::kSilk), 3);
    // Set on purpose, so that the missing key in the stored form and the null after reading show
    // that the current node is left out.
    life->current = LifeNode::CreateEmptyNode();
    // Both hold the number 5, but in different widths. Only a type stored beside the value can
    // bring each back as what it was.
    auto env = Platform::Core::MakeEnv({{"int", Object(int32_t{5})},
                                        {"long", Object(int64_t{5})},
                                        {"text", Object("镖")},
                                        {"none", Object()},
                                        {"list", Object(Platform::Core::ObjectList{Object(1.5), Object(true)})}});
    env->Set("dict", Object(Platform::Core::MakeEnv({{"f", Object(2.5f)}})));
    auto inner = std::make_shared<LifeData>();
    inner->name = "随从";
    env->Set("life", Object(inner));
    life->forecastedEvent().push_back(Queued(7, env));
    life->forecastedEvent().push_back(Queued(8));
    // The keys 3 and 11 tell a numeric order from a textual one, which would put 11 first.
    life->Events()[3] = 12;
    life->Events()[11] = 2;

    const auto json = SaveJson::ToJson(*life);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"property", "name", "knapsackInventory", "moneyInventory",
                                              "forecastedEvent", "Events"}));
    EXPECT_EQ(json["Events"], nlohmann::ordered_json::parse(R"({"3": 12, "11": 2})"));
    // An event queued without an environment is stored without the key, and reading it back gives
    // null again, not an empty environment.
    EXPECT_FALSE(json["forecastedEvent"][1].contains("env"));
    EXPECT_EQ(json["forecastedEvent"][0]["env"]["int"]["<>RealType"], "Int32");

    const std::string text = SaveJson::Write(*life);
    auto back = SaveJson::Read<std::shared_ptr<LifeData>>(text, "life");
    ASSERT_NE(back, nullptr);
    // Reading only fills the stored members; this call follows it, as part of loading, before the
    // life is used.
    back->OnLoadFromJson();
    EXPECT_EQ(back->name, "林远");
    EXPECT_EQ(back->current, nullptr) << "no node is stored";
    EXPECT_EQ(back->CheckForecastTick(), 0);
    EXPECT_EQ(back->property->GetProperty(HotfixGamePlay::Life::SubPropertyType::Prestige)->value(), 42);
    EXPECT_EQ(back->moneyInventory->CountItem(Item(ItemsTests::kCoin)), 1234);
    EXPECT_EQ(back->knapsackInventory->CountItem(Item(ItemsTests::kSilk)), 3);
    EXPECT_EQ(back->knapsackInventory->Capacity, 40);
    EXPECT_EQ(back->Events(), life->Events());
    ASSERT_EQ(back->forecastedEvent().size(), 2u);
    EXPECT_EQ(back->forecastedEvent()[1].env, nullptr);
    const auto& readEnv = *back->forecastedEvent()[0].env;
    EXPECT_TRUE(readEnv.Get("int") == Object(int32_t{5}));
    EXPECT_TRUE(readEnv.Get("long") == Object(int64_t{5}));
    EXPECT_TRUE(readEnv.Get("text") == Object("镖"));
    // A stored null is still an entry. Checking the key separately tells it from one that was
    // lost, since the value alone might look the same.
    EXPECT_TRUE(readEnv.Contains("none"));
    EXPECT_TRUE(readEnv.Get("none").IsNull());
    const auto& list = readEnv.Get("list").Get<Platform::Core::ObjectList>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[0] == Object(1.5));
    EXPECT_TRUE(list[1] == Object(true));
    EXPECT_TRUE(readEnv.Get("dict").Get<Env>().Get("f") == Object(2.5f));
    auto readInner = readEnv.Get("life").As<LifeData>();
    ASSERT_NE(readInner, nullptr);
    // Nested lives are stored by content. The one read back equals the old one in its name but is
    // a different object, so changes to one do not show in the other.
    EXPECT_NE(readInner, inner) << "a new object holding the stored members";
    EXPECT_EQ(readInner->name, "随从");
    // The order of the environment is kept.
    std::vector<std::string> order;
    for (const auto& [key, value] : readEnv) {
        order.push_back(key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"int", "long", "text", "none", "list", "dict", "life"}));
}

TEST_F(LifeDataTest, BrokenStoredEnvironmentNamesThePlace)
{
    const std::string unknown =
        R"({"name": "x", "forecastedEvent": [{"id": 1, "env": {"t": {"<>RealType": "System.IO.File", "<>Object": {}}}}]})";
    // The exception is caught by hand because its text matters too: it has to name both the
    // unknown type and the entry env[t], so that a broken save can be traced to its place.
    try {
        (void)SaveJson::Read<std::shared_ptr<LifeData>>(unknown, "GameSave.1");
        FAIL() << "an unknown type must not be built";
    } catch (const HotfixFramework::Runtime::Json::SaveJsonError& e) {
        EXPECT_NE(std::string(e.what()).find("System.IO.File"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("env[t]"), std::string::npos) << e.what();
    }
    // An environment value has to carry its type. A bare 5 could be of several widths, so it is
    // refused and not guessed.
    const std::string unwrapped = R"({"forecastedEvent": [{"id": 1, "env": {"t": 5}}]})";
    EXPECT_THROW((void)SaveJson::Read<std::shared_ptr<LifeData>>(unwrapped, "GameSave.1"),
                 HotfixFramework::Runtime::Json::SaveJsonError);

    // A game object of a type outside the list cannot be written.
    LifeData life;
    // Event(1) is a row of the game's tables and not one of the registered save types. Writing
    // fails as a whole instead of leaving the entry out unnoticed.
    life.forecastedEvent().push_back(Queued(1, Platform::Core::MakeEnv({{"e", Object(Event(1))}})));
    EXPECT_THROW((void)SaveJson::Write(life), HotfixFramework::Runtime::Json::SaveJsonError);
}

} // namespace
} // namespace LifeDataTests
