// Behaviour-tree node semantics on a clock stepped by hand: composites, root restarts, services,
// blackboard conditions with their stop rules, waits.
#include "Platform/BehaviourTree/BlackboardCondition.h"
#include "Platform/BehaviourTree/OrderedComposite.h"
#include "Platform/BehaviourTree/Root.h"
#include "Platform/BehaviourTree/Service.h"
#include "Platform/BehaviourTree/Task.h"
#include "Platform/BehaviourTree/Wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Platform::BehaviourTree;
using Platform::Core::Object;
using Platform::Core::ScriptedRandom;

namespace {

using Log = std::vector<std::string>;

// A task that notes its start and stop, ends at once with `result` when given one, and otherwise
// runs until Finish. Stopped early it fails.
class Probe : public Task
{
public:
    Probe(std::string name, Log& log, std::optional<bool> result = std::nullopt)
        : Task(std::move(name)), m_Log(log), m_Result(result)
    {
    }
    void Finish(bool success) { Stopped(success); }
    int Starts = 0;

protected:
    void DoStart() override
    {
        ++Starts;
        m_Log.push_back(Name() + ".start");
        if (m_Result) {
            Stopped(*m_Result);
        }
    }
    void DoStop() override
    {
        m_Log.push_back(Name() + ".stop");
        Stopped(false);
    }

private:
    Log& m_Log;
    std::optional<bool> m_Result;
};

struct Tree
{
    Clock clock{std::make_shared<ScriptedRandom>()};
    std::shared_ptr<Blackboard> board = Blackboard::Create(clock);
    Log log;

    std::shared_ptr<Probe> probe(std::string name, std::optional<bool> result = std::nullopt)
    {
        return std::make_shared<Probe>(std::move(name), log, result);
    }
    std::shared_ptr<Root> root(std::shared_ptr<Node> main)
    {
        auto r = std::make_shared<Root>(board, std::move(main));
        r->OnStopped = [this](bool success) {
            log.push_back(std::string("root.stopped:") + (success ? "ok" : "fail"));
        };
        return r;
    }
    ScriptedRandom& random() { return static_cast<ScriptedRandom&>(clock.RandomSource()); }
};

// One pass of a composite over children that end at once: which children start and the result.
TEST(BehaviourTreeComposite, SelectorAndSequenceWalks)
{
    struct Case
    {
        const char* Name;
        bool IsSelector;
        std::vector<bool> Results;
        Log Started;
        bool Expected;
    };
    const Case cases[] = {
        {"selector stops at the first success", true, {false, true, true}, {"c0.start", "c1.start"}, true},
        {"selector fails when all fail", true, {false, false}, {"c0.start", "c1.start"}, false},
        {"sequence stops at the first failure", false, {true, false, true}, {"c0.start", "c1.start"}, false},
        {"sequence succeeds when all succeed", false, {true, true}, {"c0.start", "c1.start"}, true},
    };
    for (const auto& c : cases) {
        Tree t;
        std::vector<std::shared_ptr<Node>> children;
        for (size_t i = 0; i < c.Results.size(); ++i) {
            children.push_back(t.probe("c" + std::to_string(i), c.Results[i]));
        }
        std::shared_ptr<Node> composite;
        if (c.IsSelector) {
            composite = std::make_shared<Selector>(children);
        } else {
            composite = std::make_shared<Sequence>(children);
        }
        // The composite's result decides whether the marker after it runs.
        auto marker = t.probe("marker", true);
        auto root = t.root(std::make_shared<Sequence>(std::vector<std::shared_ptr<Node>>{composite, marker}));
        root->Start();
        Log expected = c.Started;
        if (c.Expected) {
            expected.push_back("marker.start");
        }
        EXPECT_EQ(t.log, expected) << c.Name;
        EXPECT_FALSE(composite->IsActive()) << c.Name;
    }
}

TEST(BehaviourTreeRoot, RestartsItsChildAtTheNextUpdateUntilStopped)
{
    Tree t;
    auto task = t.probe("task");
    auto root = t.root(task);
    root->Start();
    EXPECT_EQ(task->Starts, 1);
    task->Finish(true);
    EXPECT_EQ(task->Starts, 1) << "the restart waits for the clock";
    t.clock.Update(0.0);
    EXPECT_EQ(task->Starts, 2);

    root->Stop();
    EXPECT_EQ(t.log.back(), "root.stopped:fail");
    EXPECT_FALSE(root->IsActive());
    EXPECT_FALSE(task->IsActive());
    t.clock.Update(0.0);
    EXPECT_EQ(task->Starts, 2);

    // Stopped between runs (restart pending): it ends at once and the restart is dropped.
    root->Start();
    task->Finish(false);
    root->Stop();
    EXPECT_FALSE(root->IsActive());
    t.clock.Update(0.0);
    EXPECT_EQ(task->Starts, 3);
    EXPECT_EQ(t.clock.TimerCount(), 0u);

    // A task that ends as soon as it starts runs once per update, not in a loop.
    Tree u;
    auto instant = u.probe("instant", true);
    auto spinning = u.root(instant);
    spinning->Start();
    u.clock.Update(0.0);
    u.clock.Update(0.0);
    EXPECT_EQ(instant->Starts, 3);
    spinning->Stop();
}

TEST(BehaviourTreeComposite, RandomSelectorShufflesAtEveryStart)
{
    Tree t;
    auto a = t.probe("a", false);
    auto b = t.probe("b", false);
    auto c = t.probe("c", false);
    auto root = t.root(std::make_shared<RandomSelector>(std::vector<std::shared_ptr<Node>>{a, b, c}));
    // Fisher-Yates from the back: swap(2, 0) then swap(1, 1) gives c, b, a.
    t.random().QueueInt(0).QueueInt(1);
    root->Start();
    EXPECT_EQ(t.log, (Log{"c.start", "b.start", "a.start"}));
    t.log.clear();
    // Next run: swap(2, 2) then swap(1, 0) gives b, a, c.
    t.random().QueueInt(2).QueueInt(0);
    t.clock.Update(0.0);
    EXPECT_EQ(t.log, (Log{"b.start", "a.start", "c.start"}));
    root->Stop();
}

TEST(BehaviourTreeService, RunsAtStartThenEveryIntervalWhileItsChildRuns)
{
    Tree t;
    int runs = 0;
    auto task = t.probe("task");
    auto service = std::make_shared<Service>(
        0.125, 0.0, [&] { ++runs; }, task);
    auto root = t.root(service);
    root->Start();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(task->IsActive());
    t.clock.Update(0.1);
    EXPECT_EQ(runs, 1);
    t.clock.Update(0.05);
    EXPECT_EQ(runs, 2);
    t.clock.Update(0.125);
    EXPECT_EQ(runs, 3);
    root->Stop();
    EXPECT_FALSE(service->IsActive());
    t.clock.Update(1.0);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(t.clock.TimerCount(), 0u);

    // With a variance, each wait is drawn from the clock's source.
    Tree v;
    int varied = 0;
    auto vroot = v.root(std::make_shared<Service>(
        1.0, 1.0, [&] { ++varied; }, v.probe("task")));
    v.random().QueueFloat(0.0f); // first wait 0.5
    vroot->Start();
    v.random().QueueFloat(1.0f); // the next wait, drawn at the firing: 1.5
    v.clock.Update(0.5);
    EXPECT_EQ(varied, 2);
    v.clock.Update(1.4);
    EXPECT_EQ(varied, 2);
    v.random().QueueFloat(0.5f);
    v.clock.Update(0.1);
    EXPECT_EQ(varied, 3);
    vroot->Stop();
}

TEST(BehaviourTreeCondition, OperatorsAtStart)
{
    struct Case
    {
        Operator Op;
        std::optional<Object> Value; // the blackboard's; none: unset
        Object Operand;
        bool Runs;
    };
    const Case cases[] = {
        {Operator::IS_SET, Object(1), Object(), true},
        {Operator::IS_SET, std::nullopt, Object(), false},
        {Operator::IS_SET, Object(), Object(), true}, // set to null is still set
        {Operator::IS_NOT_SET, std::nullopt, Object(), true},
        {Operator::IS_NOT_SET, Object(1), Object(), false},
        {Operator::IS_SMALLER, Object(0.5f), Object(0.8f), true},
        {Operator::IS_SMALLER, Object(0.8f), Object(0.8f), false},
        {Operator::IS_SMALLER, Object(3), Object(0.8f), false},
        {Operator::IS_SMALLER, std::nullopt, Object(0.8f), false},
        {Operator::IS_SMALLER, Object("0.1"), Object(0.8f), false}, // text is not a number
    };
    for (const auto& c : cases) {
        Tree t;
        if (c.Value) {
            t.board->Set("key", *c.Value);
        }
        auto task = t.probe("task");
        auto root = t.root(std::make_shared<BlackboardCondition>("key", c.Op, c.Operand, Stops::NONE, task));
        root->Start();
        EXPECT_EQ(task->Starts, c.Runs ? 1 : 0)
            << static_cast<int>(c.Op) << " " << (c.Value ? c.Value->DebugString() : "unset");
        root->Stop();
    }
}

// The animals' shape: a service refreshing "enemy" over a selector of a "not set" branch (wander)
// and a "set" branch (fight), both restarting immediately on change.
struct WanderOrFight
{
    Tree t;
    std::shared_ptr<Probe> wander = t.probe("wander");
    std::shared_ptr<Probe> attack = t.probe("attack");
    std::shared_ptr<Probe> chase = t.probe("chase");
    std::shared_ptr<Root> root;

    WanderOrFight()
    {
        auto near = std::make_shared<BlackboardCondition>("distance", Operator::IS_SMALLER, Object(0.8f),
                                                          Stops::IMMEDIATE_RESTART, attack);
        auto fight = std::make_shared<Selector>(std::vector<std::shared_ptr<Node>>{near, chase});
        auto branches = std::make_shared<Selector>(std::vector<std::shared_ptr<Node>>{
            std::make_shared<BlackboardCondition>("enemy", Operator::IS_NOT_SET, Stops::IMMEDIATE_RESTART, wander),
            std::make_shared<BlackboardCondition>("enemy", Operator::IS_SET, Stops::IMMEDIATE_RESTART, fight)});
        root = t.root(branches);
        t.board->Set("distance", Object(100.0f));
    }
};

TEST(BehaviourTreeCondition, ImmediateRestartSwitchesBranchesOnChange)
{
    WanderOrFight w;
    w.root->Start();
    EXPECT_TRUE(w.wander->IsActive());

    // An enemy appears: the wander branch stops itself and the fight branch runs (chasing: far).
    w.t.board->Set("enemy", Object(true));
    EXPECT_TRUE(w.wander->IsActive()) << "the change is heard at the clock's next update";
    w.t.clock.Update(0.0);
    EXPECT_FALSE(w.wander->IsActive());
    EXPECT_TRUE(w.chase->IsActive());

    // It comes close: the attack condition (before the chase) stops the chase and runs at once.
    w.t.board->Set("distance", Object(0.5f));
    w.t.clock.Update(0.0);
    EXPECT_FALSE(w.chase->IsActive());
    EXPECT_TRUE(w.attack->IsActive());

    // It backs off: the attack branch stops itself, the fight selector goes on to the chase.
    w.t.board->Set("distance", Object(2.0f));
    w.t.clock.Update(0.0);
    EXPECT_FALSE(w.attack->IsActive());
    EXPECT_TRUE(w.chase->IsActive());

    // It goes: the wander condition (higher priority) stops the fight and wanders again at once.
    w.t.log.clear();
    w.t.board->Unset("enemy");
    w.t.clock.Update(0.0);
    EXPECT_FALSE(w.chase->IsActive());
    EXPECT_TRUE(w.wander->IsActive());
    EXPECT_EQ(w.t.log, (Log{"chase.stop", "wander.start"}));
    EXPECT_EQ(w.wander->Starts, 2);

    // Stopping the tree stops every observer.
    w.root->Stop();
    EXPECT_FALSE(w.root->IsActive());
    w.t.log.clear();
    w.t.board->Set("enemy", Object(true));
    w.t.clock.Update(0.0);
    EXPECT_TRUE(w.t.log.empty());
}

TEST(BehaviourTreeCondition, StopRulesDecideWhoReacts)
{
    struct Case
    {
        Stops Rule;
        bool StopsSelf;   // the running guarded task stops when the test fails
        bool StopsLower;  // the later sibling stops when the test passes
        bool RestartsNow; // and the guarded branch runs at once
    };
    const Case cases[] = {
        {Stops::NONE, false, false, false},           {Stops::SELF, true, false, false},
        {Stops::LOWER_PRIORITY, false, true, false},  {Stops::BOTH, true, true, false},
        {Stops::IMMEDIATE_RESTART, true, true, true}, {Stops::LOWER_PRIORITY_IMMEDIATE_RESTART, false, true, true},
    };
    for (const auto& c : cases) {
        Tree t;
        auto guarded = t.probe("guarded");
        auto fallback = t.probe("fallback");
        auto condition = std::make_shared<BlackboardCondition>("flag", Operator::IS_SET, c.Rule, guarded);
        auto root = t.root(std::make_shared<Selector>(std::vector<std::shared_ptr<Node>>{condition, fallback}));
        const int rule = static_cast<int>(c.Rule);

        t.board->Set("flag", Object(true));
        root->Start();
        ASSERT_TRUE(guarded->IsActive()) << rule;
        t.board->Unset("flag");
        t.clock.Update(0.0);
        EXPECT_EQ(!guarded->IsActive(), c.StopsSelf) << rule;
        EXPECT_EQ(fallback->IsActive(), c.StopsSelf) << rule;

        if (!c.StopsSelf) {
            root->Stop();
            continue;
        }
        t.board->Set("flag", Object(true));
        t.clock.Update(0.0);
        EXPECT_EQ(!fallback->IsActive(), c.StopsLower) << rule;
        EXPECT_EQ(guarded->IsActive(), c.RestartsNow) << rule;
        if (c.StopsLower && !c.RestartsNow) {
            // The selector failed; the root runs it again at the next update, guarded first.
            t.clock.Update(0.0);
            EXPECT_TRUE(guarded->IsActive()) << rule;
        }
        root->Stop();
        EXPECT_EQ(t.clock.TimerCount(), 0u) << rule;
    }
}

TEST(BehaviourTreeWait, SucceedsAfterItsTimeAndFailsWhenStopped)
{
    Tree t;
    auto after = t.probe("after", true);
    auto wait = std::make_shared<Wait>(2.0, 1.0);
    auto root = t.root(std::make_shared<Sequence>(std::vector<std::shared_ptr<Node>>{wait, after}));
    t.random().QueueFloat(1.0f); // 2 + 0.5
    root->Start();
    t.clock.Update(2.4);
    EXPECT_TRUE(wait->IsActive());
    t.clock.Update(0.1);
    EXPECT_FALSE(wait->IsActive());
    EXPECT_EQ(after->Starts, 1);

    t.random().QueueFloat(0.0f); // the restarted sequence waits 1.5
    t.clock.Update(0.0);
    EXPECT_TRUE(wait->IsActive());
    root->Stop();
    EXPECT_FALSE(wait->IsActive());
    EXPECT_EQ(after->Starts, 1);
    EXPECT_EQ(t.clock.TimerCount(), 0u);
    EXPECT_THROW(Wait(-1.0), std::invalid_argument);
}

TEST(BehaviourTreeNode, MisuseIsRefused)
{
    Tree t;
    auto loose = t.probe("loose");
    EXPECT_THROW(loose->Start(), std::logic_error) << "a node outside a tree has no clock";
    auto task = t.probe("task");
    auto root = t.root(task);
    root->Start();
    EXPECT_THROW(task->Start(), std::logic_error);
    Clock other;
    EXPECT_THROW(root->SetClock(other), std::logic_error) << "a running tree keeps its clock";
    root->Stop();
    EXPECT_THROW(std::make_shared<Selector>(std::vector<std::shared_ptr<Node>>{}), std::invalid_argument);
    EXPECT_THROW(std::make_shared<Root>(t.board, nullptr), std::invalid_argument);
}

} // namespace
