// Breaking equipment down on a running game: the question, the yields per unit and per stack,
// the knapsack that must take the material once the broken items are out, and the selector flow.
#include "ItemCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/BreakItemCommands.h"

#include <limits>

using namespace ItemCommandsTests;

namespace {

constexpr int32_t kBracer = 2402; // gloves that stack by 5

class BreakItemTest : public ItemCommandsTest
{
protected:
    // Only starts the command. If it asks its question, the returned task stays open until the
    // test answers the dialog and steps some frames.
    Platform::Tasks::Task<Object> Break(int32_t id, int32_t count)
    {
        return Run("BreakItem", Args({Object(double(id)), Object(double(count))}));
    }
    // Makes a scripted source the process-wide default and returns it, so a test can queue exact
    // rolls and afterwards check that none are left. Install it and queue the rolls before
    // confirming, since the confirmed break draws them.
    std::shared_ptr<Platform::Core::ScriptedRandom> Script()
    {
        auto scripted = std::make_shared<Platform::Core::ScriptedRandom>();
        Platform::Core::Random::SetDefault(scripted);
        return scripted;
    }
    // The material stacks the received-items form was given, summed.
    int32_t ReceivedMaterial() const
    {
        int32_t sum = 0;
        // Adds up the stacks of all received-items requests, so the total doesn't depend on how
        // the material was split. A stack of any other item fails the test from in here.
        for (const auto& result : Received()) {
            for (const auto& stack : result->Items) {
                EXPECT_EQ(stack->itemId(), kMaterial);
                sum += stack->Count();
            }
        }
        return sum;
    }
};

TEST_F(BreakItemTest, ConfirmedBreakDownsRollOncePerUnit)
{
    struct Case
    {
        const char* Name;
        int32_t Item, Held, Count;
        std::vector<int32_t> Ints;
        std::vector<float> Floats;
        int32_t Material;
    };
    // Swords draw integers that are the yield itself: 1 + 2 + 2 = 5. Helmets draw floats that give
    // one unit below 0.6: 0.1, 0.59 and 0.0 count, 0.7 and exactly 0.6 do not, which makes 3.
    const std::vector<Case> cases = {
        {"three weapons give 1 or 2 each", kSword, 3, 3, {1, 2, 2}, {}, 5},
        {"helmets give 1 below 0.6", kHelmet, 5, 5, {}, {0.1f, 0.7f, 0.59f, 0.6f, 0.0f}, 3},
        {"count 0 still asks and takes nothing", kHelmet, 1, 0, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one fixture, so forms, knapsack, requests and shown dialogs are emptied
        // first. Otherwise the counts checked below would include the case before.
        CloseForms();
        EmptyKnapsack();
        Requests().clear();
        TalkDialogRecorder::Shown.clear();
        ASSERT_TRUE(Knapsack->StoreItem(Get(c.Item), c.Held));
        auto task = Break(c.Item, c.Count);
        ASSERT_FALSE(task.IsCompleted()) << "it waits for the answer";
        ASSERT_EQ(TalkDialogRecorder::Shown.size(), 1u);
        const auto& line = *TalkDialogRecorder::Shown.back();
        EXPECT_EQ(line.title, "提醒");
        EXPECT_EQ(line.text, "确认分解" + Get(c.Item)->Name + "?");
        ASSERT_EQ(line.choices.size(), 2u);
        EXPECT_EQ(line.choices[0].text, "确认");
        EXPECT_EQ(line.choices[1].text, "取消");
        auto scripted = Script();
        for (int32_t v : c.Ints) {
            scripted->QueueInt(v);
        }
        for (float v : c.Floats) {
            scripted->QueueFloat(v);
        }
        Dialog()->Choose(0);
        Frames(3);
        // Both counts are unsigned, so a sum of zero means that neither queue has a roll left
        // over.
        EXPECT_EQ(scripted->PendingInts() + scripted->PendingFloats(), 0u) << "one roll per unit";
        EXPECT_EQ(Result(task), Object(true));
        EXPECT_EQ(Held(c.Item), c.Held - c.Count);
        EXPECT_EQ(Held(kMaterial), c.Material);
        EXPECT_EQ(ReceivedMaterial(), c.Material);
        // The received-items form is opened only when there is something to show. With count 0
        // there is none, though the success toast still appears.
        EXPECT_EQ(Received().size(), c.Material > 0 ? 1u : 0u);
        EXPECT_EQ(Toasts(), std::vector<std::string>{"分解成功"});
        // Takes the scripted source out again, so the next case doesn't begin with it as the
        // default.
        Platform::Core::Random::SetDefault(std::make_shared<Platform::Core::Random>(7));
    }
}

TEST_F(BreakItemTest, DecliningOrAskingForMoreThanIsHeldChangesNothing)
{
    ASSERT_TRUE(Knapsack->StoreItem(Get(kSword), 2));
    // Refused before any dialog opens, so there is nothing to answer. The result is false and not
    // a fault.
    EXPECT_EQ(Result(Break(kSword, 3)), Object(false)) << "more than held";
    EXPECT_EQ(Result(Break(424242, 1)), Object(false)) << "unknown item";
    EXPECT_TRUE(TalkDialogRecorder::Shown.empty()) << "no question for either";

    auto declined = Break(kSword, 2);
    // Choice 1 is the second button, 取消. Closing the dialog with Cancel(), as done further down,
    // must end the same way.
    Dialog()->Choose(1);
    Frames(3);
    EXPECT_EQ(Result(declined), Object(false));
    auto closed = Break(kSword, 2);
    Dialog()->Cancel();
    Frames(3);
    EXPECT_EQ(Result(closed), Object(false));
    EXPECT_EQ(Held(kSword), 2);
    EXPECT_EQ(Held(kMaterial), 0);
    EXPECT_TRUE(Toasts().empty());
    // With a single argument the command faults, unlike the refusals above, which finish normally
    // with false.
    EXPECT_TRUE(Run("BreakItem", Args({Object(2701.0)})).IsFaulted()) << "missing count";
}

TEST_F(BreakItemTest, MaterialThatDoesNotFitPutsTheItemsBack)
{
    // One slot, holding 3 bracers: breaking 1 keeps the slot, so the material has nowhere to go.
    LimitKnapsack(1);
    ASSERT_TRUE(Knapsack->StoreItem(Get(kBracer), 3));
    auto task = Break(kBracer, 1);
    auto scripted = Script();
    // Below 0.6, so the broken bracer does yield one material. A higher roll would give nothing to
    // store, and the full knapsack would not be put to the test.
    scripted->QueueFloat(0.1f);
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(Result(task), Object(false)) << "nothing happened: the detail form stays open";
    // The bracer was taken out to make room and then returned, so the stack is back to 3 and not
    // left at 2.
    EXPECT_EQ(Held(kBracer), 3);
    EXPECT_EQ(Held(kMaterial), 0);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"仓库已满"});
    EXPECT_TRUE(Received().empty());

    // Breaking all three frees the slot for the material.
    Requests().clear();
    auto all = Break(kBracer, 3);
    // 0.1 and 0.2 are below 0.6 and give one unit each, 0.9 gives none: two in total. The scripted
    // source installed for the first attempt is still the default.
    scripted->QueueFloat(0.1f).QueueFloat(0.9f).QueueFloat(0.2f);
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(Result(all), Object(true));
    EXPECT_EQ(Held(kBracer), 0);
    EXPECT_EQ(Held(kMaterial), 2);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"分解成功"});
}

TEST_F(BreakItemTest, TheSelectorBreaksEachPickedStackWholeWithOneRoll)
{
    // The command itself only opens the selector form and finishes with null. Question, rolls and
    // result all happen in the onSelect callback of the form's arguments.
    EXPECT_TRUE(Result(Run("BreakItemSelector", {})).IsNull());
    auto requests = RequestsOf(EUIFormId::UIForgeItemSelector);
    ASSERT_EQ(requests.size(), 1u);
    auto args = requests[0].As<HotfixGamePlay::UI::OpenForgeItemSelectorArgs>();
    ASSERT_TRUE(args && args->onSelect);
    // The largest int32_t puts no practical limit on how many stacks can be picked.
    EXPECT_EQ(args->count, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(args->allowedItemType, 2);
    EXPECT_EQ(args->allowedSubItemTypes, (std::vector<int32_t>{1, 2, 3, 4, 7}));
    EXPECT_FALSE(args->predictFunc);

    const auto bracers = StackOf(kBracer, 2);
    const auto sword = StackOf(kSword, 1);
    // The callback hands back no task to wait for, so the test steps frames until the dialog is
    // there, and again after the answer.
    args->onSelect({bracers, sword});
    Frames(2);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "确认分解[护腕],[长剑]?");
    EXPECT_EQ(Dialog()->Line->title, "提醒");
    auto scripted = Script();
    // The bracer stack holds two units but draws one float: 0.3 is below 0.6 and gives 1. The
    // sword stack draws the integer 2. The total is 1 + 2 = 3, so a stack's yield is not
    // multiplied by its count.
    scripted->QueueFloat(0.3f).QueueInt(2);
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(scripted->PendingInts() + scripted->PendingFloats(), 0u) << "one roll per stack";
    EXPECT_EQ(Held(kBracer), 0);
    EXPECT_EQ(Held(kSword), 0);
    EXPECT_EQ(Held(kMaterial), 3);
    EXPECT_EQ(ReceivedMaterial(), 3);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"分解成功"});

    // An empty pick asks about nothing and, confirmed, gains nothing.
    Requests().clear();
    args->onSelect({});
    Frames(2);
    // The names of the picked items are joined with commas, so an empty pick leaves nothing
    // between the verb and the question mark.
    EXPECT_EQ(Dialog()->Line->text, "确认分解?");
    Dialog()->Choose(0);
    Frames(3);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"分解成功"});
    EXPECT_TRUE(Received().empty());
    // Still the three units from the first pick.
    EXPECT_EQ(Held(kMaterial), 3);

    // Declined: nothing is taken.
    const auto helmet = StackOf(kHelmet, 1);
    args->onSelect({helmet});
    Frames(2);
    Dialog()->Choose(1);
    Frames(3);
    EXPECT_EQ(Held(kHelmet), 1);
}

} // namespace
