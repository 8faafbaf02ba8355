// The event and choice commands in a running game: an event that asks and branches on the
// answer; "Confirmed", "RandomEvent" and "SelectEvent" case by case; "Tip" with its automatic
// answer for a team that runs by itself; a question on screen kept until the player answers it,
// whatever is asked meanwhile (while it loads, or in the frame of the click); no event started by
// an answer the shutdown gave; "DoEvent", "AddForecastEvent" and "ElapsedMonth".
#include "EventCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/EventCommands.h"
#include "HotfixGamePlay/Life/EventTriggerHelper.h"
#include "HotfixGamePlay/Recruit/RecruitTeam.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"

#include <functional>
#include <utility>

using namespace EventCommandsTests;
using Platform::Core::MakeEnv;
using Platform::Core::MakeList;
using Platform::Core::ObjectListPtr;

namespace {

// Boxes each value as a 32-bit integer, the form in which the Tip cases pass their event id.
// Numbers below boxes doubles instead, so choosing between the two also chooses the number type
// the command has to accept.
ObjectListPtr Ints(std::initializer_list<int32_t> values)
{
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const int32_t v : values) {
        list->push_back(Object(v));
    }
    return list;
}

// An expression list: numbers arrive as 64-bit floats.
ObjectListPtr Numbers(std::initializer_list<double> values)
{
    auto list = std::make_shared<Platform::Core::ObjectList>();
    for (const double v : values) {
        list->push_back(Object(v));
    }
    return list;
}

class Answer
{
public:
    // Choose0 and Choose1 stand for a click on the option at that index. Close stands for the
    // form's Cancel, which has no option index, so the test below handles it in a separate branch.
    enum Kind
    {
        Choose0,
        Choose1,
        Close
    };
};

TEST_F(EventCommandsTest, AnEventThatAsksTakesTheBranchOfTheAnswer)
{
    struct Case
    {
        Answer::Kind answer;
        int32_t branch;
    };
    // Offer's branch list is {Accepted, Refused} and its branch expression is "Confirmed@[0, 1]".
    // Answer 0 yields index 0 and so Accepted; answer 1 yields index 1 and so Refused. Closing
    // must end in the second branch too, so a dismissed question counts as a refusal.
    for (const Case c : {Case{Answer::Choose0, Ids::Accepted}, Case{Answer::Choose1, Ids::Refused},
                         Case{Answer::Close, Ids::Refused}}) {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer);
        // Each case needs its own game because the history is keyed by event id. With a shared
        // game, Accepted from the first case would still be there when the second case checks that
        // only Refused ran.
        auto engine = NewGame();
        auto run = HotfixGamePlay::Life::EventTriggerHelper::Trigger(Event(Ids::Offer));
        // The form loads over some frames, so the dialog can be inspected only after letting them
        // pass.
        Frames(2);
        ASSERT_FALSE(run.IsCompleted()) << "the event waits for the question";
        auto dialog = Dialog();
        ASSERT_TRUE(dialog && dialog->Line);
        EXPECT_EQ(dialog->Line->text, "是否接下这趟镖？") << "the question is the event's description";
        ASSERT_EQ(dialog->Line->choices.size(), 2u);
        EXPECT_EQ(dialog->Line->choices[0].text, "确定");
        EXPECT_EQ(dialog->Line->choices[1].text, "取消");
        EXPECT_FALSE(dialog->Line->autoSelection);
        if (c.answer == Answer::Close) {
            dialog->Cancel();
        } else {
            dialog->Choose(c.answer == Answer::Choose0 ? 0 : 1);
        }
        // The click's action, the branch expression and the branch's event all need frames to run
        // before the task can be complete.
        Frames(3);
        ASSERT_TRUE(run.IsSucceeded());
        const auto& history = engine->lifeData()->Events();
        EXPECT_TRUE(history.contains(c.branch)) << "branch event " << c.branch << " ran";
        // Checks the opposite branch as well, since an event that ran both branches would pass the
        // check above.
        EXPECT_FALSE(history.contains(c.branch == Ids::Accepted ? Ids::Refused : Ids::Accepted));
        engine->GameEnd();
        Frames(2);
    }
}

TEST_F(EventCommandsTest, ConfirmedPicksByTheAnswerAndKeepsTheArgumentAsItIs)
{
    NewGame();
    struct Case
    {
        const char* name;
        ObjectListPtr args;
        // An unset optional leaves $Effect out of the environment, while an optional holding an
        // empty Object sets it to null. The two are separate inputs, and both must count as "not
        // confirmed".
        std::optional<Object> effect;
        Object expected;
    };
    // The first argument is the result when $Effect is 0, and the second for the other answers
    // tried: 1, -1, null or missing. With {4, 5, 6} and answer 0 the result is 4, and the 6 plays
    // no part. An empty list gives null instead of failing. The expected values are doubles
    // because Numbers supplies doubles and the argument is handed back unconverted.
    const std::vector<Case> cases = {
        {"confirmed", Numbers({0, 1}), Object(0), Object(0.0)},
        {"cancelled", Numbers({0, 1}), Object(1), Object(1.0)},
        {"closed", Numbers({0, 1}), Object(-1), Object(1.0)},
        {"no $Effect", Numbers({0, 1}), std::nullopt, Object(1.0)},
        {"null $Effect", Numbers({0, 1}), Object(), Object(1.0)},
        {"one argument", Numbers({7}), Object(0), Object(7.0)},
        {"empty list", Numbers({}), Object(1), Object()},
        {"more than two", Numbers({4, 5, 6}), Object(0), Object(4.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto env = MakeEnv();
        if (c.effect) {
            env->Set("$Effect", *c.effect);
        }
        EXPECT_EQ(Done(Run("Confirmed", "", c.args, env)), c.expected);
    }
    // A null list is an error, unlike the empty list above, which yields null.
    EXPECT_TRUE(Run("Confirmed", "", nullptr, nullptr).IsFaulted()) << "no argument list at all";
}

TEST_F(EventCommandsTest, RandomEventDrawsAmongValidPairsAndCountsOverAllPairs)
{
    NewGame();
    using Ids::Never;
    using Ids::Plain;
    using Ids::Plain2;
    struct Case
    {
        const char* name;
        ObjectListPtr args;
        // The number the scripted generator hands out, on the scale of the summed weights rather
        // than 0 to 1. It is unset where no pair is valid and so no roll is expected.
        std::optional<float> roll;
        Object expected;
    };
    // Arguments are id and weight in turn, and the result is the index of a pair. For {Plain, 1,
    // Never, 5, Plain2, 1} the valid weights add up to 2; a roll of 1.5 passes Plain's 1 and lands
    // on Plain2, whose index is 2 because the skipped pair still counts. A roll below no running
    // sum, such as 1.0 with a total of 1, gives 0. That 0 is a plain fallback: it is also the
    // result when pair 0 is itself not valid.
    const std::vector<Case> cases = {
        {"weights 0 and 1, roll inside", Numbers({Plain, 0, Plain2, 1}), 0.5f, Object(1)},
        {"weights 0 and 1, roll at the total", Numbers({Plain, 0, Plain2, 1}), 1.0f, Object(0)},
        {"all weights 0, pair 0 not valid", Numbers({Never, 5, Plain, 0, Plain2, 0}), 0.0f, Object(0)},
        {"invalid pair skipped but counted", Numbers({Plain, 1, Never, 5, Plain2, 1}), 1.5f, Object(2)},
        {"unknown id skipped", Numbers({12345, 9, Plain, 1}), 0.2f, Object(1)},
        {"no valid pair", Numbers({Never, 1, 12345, 1}), std::nullopt, Object()},
        {"empty list", Numbers({}), std::nullopt, Object()},
        {"a trailing invalid id without weight", Numbers({Plain, 1, Never}), 0.5f, Object(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh generator for each case keeps an unused roll from leaking into the next one and
        // lets the pending count below speak for this case alone.
        auto random = std::make_shared<Platform::Core::ScriptedRandom>();
        if (c.roll) {
            random->QueueFloat(*c.roll);
        }
        Platform::Core::Random::SetDefault(random);
        EXPECT_EQ(Done(Run("RandomEvent", "", c.args)), c.expected);
        EXPECT_EQ(random->PendingFloats(), 0u) << "one roll exactly when a pair is valid";
    }
    // The weight is read only for a valid id: the same odd-length list ending in Never passes
    // above, while ending in Plain2 it runs out of arguments.
    EXPECT_TRUE(Run("RandomEvent", "", Numbers({Plain, 1, Plain2})).IsFaulted())
        << "a valid id without its weight fails";
    EXPECT_TRUE(Run("RandomEvent", "", nullptr).IsFaulted());
}

TEST_F(EventCommandsTest, SelectEventOffersTheValidEventsAndAnswersWithTheIdsPosition)
{
    NewGame();
    // Argument 0 is the question and the ids follow it. Positions count from the first id, so
    // Never is 0, Plain is 1 and Plain2 is 2.
    auto args = MakeList(std::string("去哪{$Effect}？"), Ids::Never, Ids::Plain, Ids::Plain2);
    auto env = MakeEnv({{"$Effect", Object(42)}});
    auto pick = Run("SelectEvent", "", args, env);
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->text, "去哪？") << "\"$Effect\" reads as the empty text";
    EXPECT_EQ(env->Get("$Effect"), Object(42)) << "the caller's environment is left as it was";
    ASSERT_EQ(dialog->Line->choices.size(), 2u);
    // The options carry the events' descriptions, not their names. Never is left out, so option 0
    // on screen is position 1 of the call.
    EXPECT_EQ(dialog->Line->choices[0].text, "闲谈");
    EXPECT_EQ(dialog->Line->choices[1].text, "问路");
    // Option 1 on screen is Plain2, so the command has to translate the clicked index back to
    // position 2 of its ids.
    dialog->Choose(1);
    Frames(2);
    EXPECT_EQ(Done(pick), Object(2)) << "the third id of the call";

    // A repeated id answers with its first position; closing answers -1.
    auto twice = Run("SelectEvent", "", MakeList(std::string("再选"), Ids::Plain2, Ids::Plain2));
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    ASSERT_EQ(Dialog()->Line->choices.size(), 2u);
    // Both options stand for the same id, so clicking the second one still answers 0.
    Dialog()->Choose(1);
    Frames(2);
    EXPECT_EQ(Done(twice), Object(0));

    auto none = Run("SelectEvent", "", MakeList(std::string("无路"), Ids::Never));
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_TRUE(Dialog()->Line->choices.empty());
    EXPECT_FALSE(none.IsCompleted()) << "only closing ends a choice without options";
    Dialog()->Cancel();
    Frames(1);
    EXPECT_EQ(Done(none), Object(-1));
}

TEST_F(EventCommandsTest, SelectEventFailsBeforeShowingAnything)
{
    NewGame();
    // The recorder's list is static and may already hold entries, so the test compares its size
    // before and after rather than expecting it to be empty.
    const size_t shown = LifeEngineTests::TalkDialogRecorder::Shown.size();
    // An id missing from the table fails the whole command, even next to a valid one. This differs
    // from RandomEvent, which skips unknown ids, and from a known event that may not happen, which
    // is merely not offered.
    EXPECT_TRUE(Run("SelectEvent", "", MakeList(std::string("问"), Ids::Plain, 12345)).IsFaulted());
    EXPECT_TRUE(Run("SelectEvent", "", MakeList(7, Ids::Plain)).IsFaulted()) << "argument 0 is no text";
    EXPECT_TRUE(Run("SelectEvent", "", nullptr).IsFaulted());
    // A form appears some frames after it is asked for, so checking the count at once would miss
    // one that was still on its way.
    Frames(3);
    EXPECT_EQ(LifeEngineTests::TalkDialogRecorder::Shown.size(), shown);
}

TEST_F(EventCommandsTest, TipShowsTheEventAndAnswersItselfForATeamThatRunsByItself)
{
    auto engine = NewGame();
    auto team = std::make_shared<HotfixGamePlay::Recruit::RecruitTeam>();
    team->isAI = true;
    // The team under "exploreTeam" decides whether the tip answers itself, and "$name" fills the
    // placeholder in the notice's description "{$name}到了".
    auto env = MakeEnv({{"exploreTeam", Object(team)}, {"$name", Object("一队")}});
    auto tip = Run("Tip", "", Ints({Ids::Notice}), env);
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->text, "一队到了");
    EXPECT_EQ(dialog->Line->title, "提示");
    ASSERT_EQ(dialog->Line->choices.size(), 1u);
    EXPECT_EQ(dialog->Line->choices[0].text, "确认");
    ASSERT_TRUE(dialog->Line->autoSelection);
    EXPECT_EQ(dialog->Line->autoSelection->timeoutMs, 6000);
    Frames(300); // 5 s of the 6
    EXPECT_FALSE(tip.IsCompleted());
    // At 60 frames a second, 300 and 70 frames make about 6.2 s, which is past the 6000 ms limit.
    Frames(70);
    EXPECT_EQ(Done(tip), Object(0)) << "chosen by itself after 6000 ms";

    // A player's team waits; a number as the title gives the default; the close button gives 1.
    team->isAI = false;
    // The arguments after the event id are the title and the button's text. The 5 is not text, so
    // the default title is used, while "好" replaces the default "确认".
    auto own = Run("Tip", "", MakeList(Ids::Notice, 5, std::string("好")), env);
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "提示");
    EXPECT_EQ(Dialog()->Line->choices[0].text, "好");
    EXPECT_FALSE(Dialog()->Line->autoSelection);
    Dialog()->Cancel();
    Frames(1);
    EXPECT_EQ(Done(own), Object(1));

    EXPECT_TRUE(Run("Tip", "", Ints({12345})).IsFaulted()) << "an unknown event";
}

TEST_F(EventCommandsTest, AQuestionOnScreenIsNeverReplacedAndTheLinesAskedMeanwhileWaitTheirTurn)
{
    NewGame();
    auto first = Run("Confirm", "第一问");
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "第一问");
    // Neither command may touch the line on screen. Both go into the dialogue queue, which is why
    // two lines are pending below and the later checks find them in the order they were asked.
    auto second = Run("SelectEvent", "", MakeList(std::string("第二问"), Ids::Plain));
    auto third = Run("Tip", "", Ints({Ids::Notice}));
    Frames(3);
    EXPECT_FALSE(first.IsCompleted()) << "a question stays until the player answers it or closes it";
    EXPECT_EQ(Dialog()->Line->text, "第一问");
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 2u);
    // Each answer is the player's own, and the next line comes up in order once the form is free.
    Dialog()->Choose(1);
    // These frames cover the click's action, the closing of the form and the loading of the next
    // line.
    Frames(4);
    EXPECT_EQ(Done(first), Object(1));
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "第二问");
    EXPECT_FALSE(second.IsCompleted());
    Dialog()->Choose(0);
    Frames(4);
    EXPECT_EQ(Done(second), Object(0));
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->title, "提示");
    Dialog()->Cancel();
    Frames(2);
    EXPECT_EQ(Done(third), Object(1));
}

TEST_F(EventCommandsTest, APickIsTheAnswerWhenAnotherQuestionIsAskedInTheSameFrame)
{
    // The option's action runs a frame after the click, while the form closes: a question asked
    // in between must neither take the answered line's place nor answer it "closed".
    struct Case
    {
        const char* command;
        Platform::Core::ObjectListPtr args;
        std::string data;
        // The option to click is an index on screen, while the answer is what the command returns.
        // For SelectEvent the two differ: option 1 is Plain2, at position 2 of the ids, because
        // Never is not offered.
        size_t option;
        Object answer;
    };
    const Case cases[] = {
        {"Confirm", nullptr, "问一", 0, Object(0)},
        {"SelectEvent", MakeList(std::string("问二"), Ids::Never, Ids::Plain, Ids::Plain2), "", 1, Object(2)},
        {"Tip", Ints({Ids::Notice}), "", 0, Object(0)},
    };
    // One game serves all the cases. Each pass answers its follow-up question too, so the next
    // pass starts with a free form and nothing queued.
    NewGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto asked = Run(c.command, c.data, c.args);
        Frames(2);
        ASSERT_TRUE(Dialog() && Dialog()->Line);
        Dialog()->Choose(c.option);
        // No frame may run between the click and this call, since the test is about the moment
        // when the click is made but its action has not yet run.
        auto next = Run("Confirm", "下一问");
        Frames(4);
        // An answer of "closed" here would mean that the new question had displaced the clicked
        // line before its action ran.
        EXPECT_EQ(Done(asked), c.answer);
        ASSERT_TRUE(Dialog() && Dialog()->Line);
        EXPECT_EQ(Dialog()->Line->text, "下一问") << "the next question is shown once the answered one has gone";
        EXPECT_FALSE(next.IsCompleted());
        Dialog()->Choose(0);
        Frames(4);
        EXPECT_EQ(Done(next), Object(0));
    }
}

TEST_F(EventCommandsTest, AMenuLineShownWhileAQuestionIsLoadingWaitsItsTurn)
{
    NewGame();
    auto asked = Run("Confirm", "先问");
    // The same frame: the form is still loading the question.
    std::vector<int> picked;
    // The menu line goes straight to the dialogue helper rather than through a command, so the
    // rule that a line waits its turn must hold in the helper itself.
    auto menu = std::make_shared<HotfixGamePlay::UI::DialogueLine>();
    menu->text = "菜单";
    menu->choices.push_back(HotfixGamePlay::UI::DialogueChoice{"一", [&picked] { picked.push_back(1); }});
    // Show reports success for a line that is only queued, so true does not mean that the line is
    // on screen.
    ASSERT_TRUE(HotfixGamePlay::UI::DialogueHelper::Show(menu));
    Frames(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "先问");
    EXPECT_FALSE(asked.IsCompleted()) << "the question on screen is not answered by the menu line";
    Dialog()->Choose(0);
    Frames(4);
    EXPECT_EQ(Done(asked), Object(0));
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "菜单");
    Dialog()->Choose(0);
    Frames(2);
    // Comparing the whole vector also proves that the action ran exactly once.
    EXPECT_EQ(picked, std::vector<int>{1});
}

TEST_F(EventCommandsTest, AQuestionWhoseFormGoesAwayUnansweredReleasesItsWaiter)
{
    NewGame();
    auto asked = Run("Confirm", "无人回答");
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    // Closed by the code, as a shutdown closes it: no answer and no cancel action.
    dialog->CloseUnanswered();
    // The test's own pointer would keep the form, and through it the line with its answer
    // callbacks, alive. Only when the last holder lets go can the waiting task end.
    dialog.reset();
    Frames(2);
    ASSERT_TRUE(asked.IsCompleted()) << "the waiter of a line nobody shows any more is kept forever";
    EXPECT_TRUE(asked.IsFaulted());
    // The task ends as a broken promise rather than with a value such as -1 or 1, so a caller can
    // tell an abandoned question from one the player closed.
    EXPECT_THROW(asked.Result(), Platform::Tasks::BrokenPromiseException);
}

// Runs its action when its object is torn down, as a form closed by the shutdown answers the
// command that waited for it.
class OnTeardown : public Platform::Engine::Component
{
public:
    std::function<void()> Action;
    void OnDestroy() override
    {
        if (Action) {
            // The exchange empties Action before the call, so it runs at most once even if
            // teardown comes back here. The function and its captures stay alive in the temporary
            // until the call returns.
            std::exchange(Action, nullptr)();
        }
    }
};

TEST_F(EventCommandsTest, AnEventAnsweredByTheShutdownStartsNoFurtherEvent)
{
    auto engine = NewGame();
    // Holding the node keeps its event list readable after the engine has been shut down.
    auto node = engine->lifeData()->current;
    ASSERT_TRUE(node);
    const size_t before = node->Events().size();
    auto run = HotfixGamePlay::Life::EventTriggerHelper::Trigger(Event(Ids::Offer));
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    // Holding the line keeps its cancel callback usable during teardown, whether or not the form
    // has been destroyed by then.
    auto line = Dialog()->Line;
    bool answered = false;
    auto holder = Platform::Engine::GameObject::Create("AnsweredAtTeardown");
    // The lambda captures this test's locals by reference and runs inside Shutdown, so both
    // answered and line must still be alive then. For that reason line is released only after the
    // shutdown.
    holder->AddComponent<OnTeardown>()->Action = [&] {
        answered = true;
        line->onCancel();
    };
    // Gives up the test's handle. The object lives on in the engine until Shutdown destroys it,
    // which triggers the action.
    holder.reset();
    Platform::Core::LogCapture capture;
    Platform::Engine::Engine::Shutdown();
    line.reset();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(run.IsSucceeded()) << "the answer ends the run, rather than leaving it abandoned";
    // The question's event is done and its branch's event is queued after it, not started.
    ASSERT_EQ(node->Events().size(), before + 2);
    EXPECT_EQ(node->Events().back()->Event()->Id, Ids::Refused);
    EXPECT_EQ(node->ProcessedCount, static_cast<int32_t>(before + 1))
        << "the branch's event ran while the game was being torn down";
    EXPECT_FALSE(capture.Contains(Platform::Core::LogType::Error, ""));
}

TEST_F(EventCommandsTest, AQuestionAskedWhileTheFormLoadsWaitsForItsTurn)
{
    NewGame();
    // Both in one frame: the form is still loading the first when the second comes.
    auto first = Run("Confirm", "一");
    auto second = Run("Confirm", "二");
    // The first question has already taken the form although it is still loading, so only the
    // second one counts as pending.
    EXPECT_EQ(HotfixGamePlay::UI::DialogueHelper::PendingCount(), 1u);
    Frames(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "一");
    EXPECT_FALSE(first.IsCompleted()) << "the first is not cancelled by a line that was never shown";
    Dialog()->Choose(1);
    Frames(15);
    EXPECT_EQ(Done(first), Object(1));
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "二") << "the second is shown once the form is free";
    Dialog()->Choose(0);
    Frames(2);
    EXPECT_EQ(Done(second), Object(0));
}

TEST_F(EventCommandsTest, DoEventRunsTheEventAndAnUnknownIdRunsNothing)
{
    auto engine = NewGame();
    EXPECT_EQ(Done(Run("DoEvent", "", Numbers({Ids::Plain}))), Object());
    EXPECT_TRUE(engine->lifeData()->Events().contains(Ids::Plain));
    // Taken after Plain has run, so the comparison below shows whether the unknown id added
    // anything to the current node.
    const size_t events = engine->lifeData()->current->Events().size();
    EXPECT_EQ(Done(Run("DoEvent", "", Numbers({12345}))), Object());
    EXPECT_EQ(engine->lifeData()->current->Events().size(), events);
    // The missing id is an error, whereas an id that is not in the table quietly yields null.
    EXPECT_TRUE(Run("DoEvent", "", Numbers({})).IsFaulted());

    // An event whose effect starts another one runs both.
    Tables->TbEvent = ItemsTests::MakeTable<cfg::TbEvent>(
        WithRows(LifeEngineTests::ShippedRows("tbevent"),
                 {EventRow(Ids::Plain, "闲谈", "DoEvent@[" + std::to_string(Ids::Plain2) + "]"),
                  EventRow(Ids::Plain2, "问路")}));
    auto outer = HotfixGamePlay::Life::EventTriggerHelper::Trigger(Tables->TbEvent->Get(Ids::Plain));
    Frames(1);
    EXPECT_TRUE(outer.IsSucceeded());
    // Plain2 has not run earlier in this game, so its entry can only come from Plain's effect.
    EXPECT_TRUE(engine->lifeData()->Events().contains(Ids::Plain2));
}

TEST_F(EventCommandsTest, AddForecastEventQueuesTheEventAndRefreshesTheView)
{
    auto engine = NewGame();
    int refreshed = 0;
    engine->AfterLifeChange.Add([&] { ++refreshed; });
    // The reference follows the live queue, so later sizes and entries are read without fetching
    // it again.
    auto& queue = engine->lifeData()->forecastedEvent();
    const size_t before = queue.size();
    EXPECT_EQ(Done(Run("AddForecastEvent", "", Numbers({Ids::Plain2}))), Object());
    ASSERT_EQ(queue.size(), before + 1);
    EXPECT_EQ(queue.back().id, Ids::Plain2);
    // The entry carries no environment, as the command was called without one.
    EXPECT_FALSE(queue.back().env);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(engine->lifeData()->Events().contains(Ids::Plain2)) << "it happens on a later frame";

    // Unlike DoEvent, an unknown id is an error here, and it must leave the queue untouched.
    EXPECT_TRUE(Run("AddForecastEvent", "", Numbers({12345})).IsFaulted());
    EXPECT_EQ(queue.size(), before + 1);
}

TEST_F(EventCommandsTest, ElapsedMonthCountsFromTheRecordedMonth)
{
    auto engine = NewGame();
    // Sets the current time to year 2, month 5, which is month 2 * 12 + 5 = 29 on the scale the
    // history uses.
    engine->lifeTime()->Reset(HotfixGamePlay::Life::TimeSpan{2, 5}, 0);
    auto& history = engine->lifeData()->Events();
    // The months are written straight into the history, without running the events. Plain gets 29
    // and so 0 months have passed; Plain2 gets 12 + 7 = 19 and so 29 - 19 = 10 have passed.
    history[Ids::Plain] = 2 * 12 + 5;
    history[Ids::Plain2] = 12 + 7;
    EXPECT_EQ(Done(Run("ElapsedMonth", "", Numbers({Ids::Plain}))), Object(0));
    EXPECT_EQ(Done(Run("ElapsedMonth", "", Numbers({Ids::Plain2}))), Object(10));
    // An event without an entry gives the largest 32-bit integer, so it compares as longer ago
    // than any recorded event instead of looking as if it had just happened.
    EXPECT_EQ(Done(Run("ElapsedMonth", "", Numbers({Ids::Never}))), Object(2147483647));
    EXPECT_TRUE(Run("ElapsedMonth", "", Numbers({})).IsFaulted());
}

TEST_F(EventCommandsTest, TheInertEventCommandsYieldNullAtOnce)
{
    // No game is started here, so these commands must finish without one. The text and the numbers
    // passed to them have no effect on the result.
    for (const char* name : {"LastEffectResult", "ListenMapMessage", "ListenNPCMessage"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Done(Run(name, "x", Numbers({1, 2}))), Object());
    }
}

} // namespace
