// Test helpers for the life core: the item fixture's tables plus events, time triggers and places,
// a game state the tests fill in place of the life engine, and small commands that record what an
// event's effect saw, answer a value the test chose, wait for the test, or trigger an event from
// inside an effect.
#pragma once

#include "../Items/ItemsTestSupport.h"
#include "HotfixGamePlay/Expression/CommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Items/ItemConfig.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Life/GameState.h"
#include "HotfixGamePlay/Life/LifeData.h"
#include "Platform/Core/Env.h"
#include "Platform/Core/Log.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LifeDataTests {

using HotfixGamePlay::Life::LifeData;
using HotfixGamePlay::Life::LifeDataPtr;
using HotfixGamePlay::Life::LifeNode;
using HotfixGamePlay::Life::LifeNodePtr;
using HotfixGamePlay::Life::LifeTime;
using Platform::Core::Env;
using Platform::Core::EnvPtr;
using Platform::Core::Object;
using Platform::Core::ObjectListPtr;
using Platform::Tasks::Task;

// The running game as the tests set it.
class TestGameState : public HotfixGamePlay::Life::IGameState
{
public:
    LifeDataPtr Life;
    std::shared_ptr<LifeTime> Clock;
    // Left unset, GetMapCityStates answers null; set to an empty map, it answers a pointer to a
    // map without cities. A test can so tell "no states at all" from "no city has a state".
    std::optional<std::map<int32_t, HotfixGamePlay::Life::MapCityState>> Cities;
    std::optional<int32_t> Recruited;
    std::optional<int32_t> Teams;
    std::optional<int32_t> Explores;
    std::shared_ptr<cfg::GamePlace> Selected;
    std::shared_ptr<cfg::GameCharacter> SelectedNpc;

    LifeDataPtr GetLifeData() const override { return Life; }
    std::shared_ptr<LifeTime> GetLifeTime() const override { return Clock; }
    const std::map<int32_t, HotfixGamePlay::Life::MapCityState>* GetMapCityStates() const override
    {
        // The pointer leads into this object's own map, so it holds only until Cities is reset or
        // the state is destroyed.
        return Cities ? &*Cities : nullptr;
    }
    std::optional<int32_t> GetRecruitedCharacterCount() const override { return Recruited; }
    std::optional<int32_t> GetTeamCount() const override { return Teams; }
    std::optional<int32_t> GetCompletedExploreCount() const override { return Explores; }
    std::shared_ptr<cfg::GamePlace> GetSelectedPlace() const override { return Selected; }
    std::shared_ptr<cfg::GameCharacter> GetSelectedCharacter() const override { return SelectedNpc; }
};

// What one "Record@tag" call saw when it started.
struct Seen
{
    std::string Tag;
    // Held by value, so the record does not point at the environment the command was given.
    Env Environment;
    // The player's history at that moment.
    std::map<int32_t, int32_t> History;
};

// Being inline, the record and the answers are one object shared by the test files that include
// this header. LifeTest clears both before and after each test, so nothing carries over.
inline std::vector<Seen> g_Seen;
inline std::map<std::string, Object> g_Answers;

// "Record@tag": notes the call and gives the tag as text.
class RecordCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr, EnvPtr env) override
    {
        auto life = HotfixGamePlay::Life::GameState::PlayerLife();
        // The note is taken before the write below, so Environment shows what the effect was
        // handed and not its own mark. Without a player's life the history is empty, and without
        // an environment an empty one is stored.
        g_Seen.push_back(Seen{arg, env ? *env : Env{}, life ? life->Events() : std::map<int32_t, int32_t>{}});
        if (env) {
            // What an effect writes stays in its own copy of the node's environment.
            env->Set("writtenByEffect", Object(true));
        }
        return Task<Object>::FromResult(Object(arg));
    }
};

// "Answer@key": the value the test put under the key (null when none).
class AnswerCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr, EnvPtr) override
    {
        // A lookup with find leaves g_Answers as the test filled it, where the index operator
        // would add an entry for a missing key.
        auto it = g_Answers.find(arg);
        return Task<Object>::FromResult(it == g_Answers.end() ? Object() : it->second);
    }
};

// "Hold@tag": notes the call and waits until the test completes its source.
class HoldCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    Task<Object> Resolve(std::string arg, ObjectListPtr, EnvPtr) override
    {
        // The prefix keeps these notes apart from those of Record: "Hold@a" adds "hold:a",
        // "Record@a" adds "a".
        g_Seen.push_back(Seen{"hold:" + arg, Env{}, {}});
        // Each call adds its own source, in call order, so the second Hold is finished through
        // Sources[1]. A later call may move the vector's elements, so reach them by index and do
        // not keep a reference.
        Sources.emplace_back();
        return Sources.back().GetTask();
    }
    std::vector<Platform::Tasks::TaskCompletionSource<Object>> Sources;
};

// "Trigger@id": triggers the event with that id from inside an effect and awaits it.
class TriggerCommand : public HotfixGamePlay::Expression::CommandResolver
{
public:
    // The coroutine is a static function that takes the text by value, so its frame owns what it
    // needs after a suspension and does not rely on this object.
    Task<Object> Resolve(std::string arg, ObjectListPtr, EnvPtr) override { return run(std::move(arg)); }

private:
    static Task<Object> run(std::string arg)
    {
        // std::stoi throws when the text does not begin with a number, so the argument has to be
        // the id in digits.
        auto evt = HotfixGamePlay::Items::ItemConfig::Tables()->TbEvent->GetOrDefault(std::stoi(arg));
        auto node = co_await HotfixGamePlay::Life::EventTriggerHelper::Trigger(evt);
        // The effect's value is true when the trigger gave a node and false when it gave none.
        co_return Object(node != nullptr);
    }
};

// Builds one row for the event table; only the id and the effect must be given. The name comes
// from the id, so 7 gives "事件7". Note that eventType is the last parameter although its key stands
// second.
inline nlohmann::json EventRow(int id, const std::string& effect, const std::string& description = "",
                               const std::string& branchExpression = "", std::vector<int> branch = {}, int unique = 0,
                               const std::string& exclude = "", const std::string& include = "", int eventType = 0)
{
    return {{"Id", id},
            {"EventType", eventType},
            {"Name", "事件" + std::to_string(id)},
            {"Unique", unique},
            {"Description", description},
            {"Effect", effect},
            {"BranchExpression", branchExpression},
            {"Branch", branch},
            {"Exclude", exclude},
            {"Include", include}};
}

// The last value goes under the key "ContinusCheck", spelled just so; the other keys match the
// parameter names.
inline nlohmann::json TimeTriggerRow(int id, int month, int event, float probability, int continual)
{
    return {{"Id", id}, {"Month", month}, {"Event", event}, {"Probability", probability}, {"ContinusCheck", continual}};
}

// The name also serves as the description, the command list is empty, and a parent of 0 is the
// default for a place that stands under no other.
inline nlohmann::json PlaceRow(int id, int type, const std::string& name, int parent = 0)
{
    return {{"Id", id},
            {"PlaceType", type},
            {"Name", name},
            {"Commands", nlohmann::json::array()},
            {"Description", name},
            {"Parent", parent}};
}

// Fixture for tests without the life engine. A test class overrides EventRows, TimeTriggerRows or
// PlaceRows to choose its data; SetUp calls them after construction, so the override is the one
// that runs.
class LifeTest : public ItemsTests::ItemsTest
{
protected:
    void SetUp() override
    {
        // The base runs first because Tables and Config, used below, are inherited from it.
        ItemsTest::SetUp();
        g_Seen.clear();
        g_Answers.clear();
        using HotfixGamePlay::Expression::ExpressionCommandResolver;
        // Kept in a member, unlike the other commands, because the test needs it later to complete
        // the sources.
        Hold = std::make_shared<HoldCommand>();
        ExpressionCommandResolver::Register("Record", std::make_shared<RecordCommand>());
        ExpressionCommandResolver::Register("Answer", std::make_shared<AnswerCommand>());
        ExpressionCommandResolver::Register("Hold", Hold);
        ExpressionCommandResolver::Register("Trigger", std::make_shared<TriggerCommand>());
        Tables->TbEvent = ItemsTests::MakeTable<cfg::TbEvent>(EventRows());
        Tables->TbEventTimeTrigger = ItemsTests::MakeTable<cfg::TbEventTimeTrigger>(TimeTriggerRows());
        Tables->TbPlace = ItemsTests::MakeTable<cfg::TbPlace>(PlaceRows());
        // The three tables are put in place before the set is handed over.
        Config->SetTables(Tables);

        State = std::make_shared<TestGameState>();
        State->Clock = std::make_shared<LifeTime>();
        State->Life = std::make_shared<LifeData>();
        // An empty node stands in from the start, so Node() has something to refer to before the
        // first event.
        State->Life->current = LifeNode::CreateEmptyNode();
        // Made current last, when the clock, the life and its node are already there.
        HotfixGamePlay::Life::GameState::SetCurrent(State);
    }

    void TearDown() override
    {
        // The state stops being the current one before the fixture lets go of it, and the base is
        // torn down last.
        HotfixGamePlay::Life::GameState::SetCurrent(nullptr);
        State.reset();
        Hold.reset();
        HotfixGamePlay::Expression::ExpressionFieldResolver::Reset();
        g_Seen.clear();
        g_Answers.clear();
        ItemsTest::TearDown();
    }

    virtual nlohmann::json EventRows() { return nlohmann::json::array(); }
    virtual nlohmann::json TimeTriggerRows() { return nlohmann::json::array(); }
    // Two parents of type 0 with one child of type 4 each: place 3 lies in 1, and place 6 in 5.
    // Tests can so compare a place with its own city and with the other one.
    virtual nlohmann::json PlaceRows()
    {
        return nlohmann::json::array({PlaceRow(1, 0, "金陵", 0), PlaceRow(3, 4, "镖局", 1), PlaceRow(5, 0, "扬州", 0),
                                      PlaceRow(6, 4, "分号", 5)});
    }

    std::shared_ptr<cfg::GameEvent> Event(int id) const { return Tables->TbEvent->Get(id); }
    // Life and Node dereference without a check, so a test that clears the life or its current
    // node must not call them afterwards.
    LifeData& Life() const { return *State->Life; }
    LifeNode& Node() const { return *State->Life->current; }

    // Gives the tags in the order the calls started: "Record@a" followed by "Hold@b" gives "a",
    // "hold:b".
    std::vector<std::string> SeenTags() const
    {
        std::vector<std::string> tags;
        for (const auto& s : g_Seen) {
            tags.push_back(s.Tag);
        }
        return tags;
    }

    std::shared_ptr<TestGameState> State;
    std::shared_ptr<HoldCommand> Hold;
};

} // namespace LifeDataTests
