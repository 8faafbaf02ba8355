// "TalkToNPC" with nothing selected, one valid event, three of which two were seen, two valid
// events; and "Talk" with and without events, and failing before anything is shown.
#include "EventCommandsTestSupport.h"

#include "HotfixGamePlay/Commands/TalkCommands.h"
#include "HotfixGamePlay/Life/EventNode.h"

using namespace EventCommandsTests;
using Platform::Core::MakeList;

namespace {

// A lone valid event needs no question: the command completes with that event's node as its
// result, and the event is already recorded in the life data by then. With no event to trigger,
// the result is null.
TEST_F(EventCommandsTest, TalkToNPCTriggersTheOnlyValidEventAtOnce)
{
    auto engine = NewGame();
    // Counted rather than expected to be empty, since only dialogues shown after this point matter
    // to the comparison at the end.
    const size_t shown = LifeEngineTests::TalkDialogRecorder::Shown.size();
    EXPECT_EQ(Done(Run("TalkToNPC")), Object()) << "nobody selected";

    Select(Ids::TalkOne);
    const Object one = Done(Run("TalkToNPC"));
    auto node = one.As<HotfixGamePlay::Life::EventNode>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Event()->Id, Ids::Plain);
    EXPECT_TRUE(engine->lifeData()->Events().contains(Ids::Plain));

    // Of three, two unique ones already seen: the third is the only one.
    engine->lifeData()->Events()[Ids::Unique1] = 0;
    // Having its id as a key here is what makes an event seen. With both unique ids entered, the
    // three candidates of TalkThree shrink to Plain2 alone.
    engine->lifeData()->Events()[Ids::Unique2] = 0;
    Select(Ids::TalkThree);
    node = Done(Run("TalkToNPC")).As<HotfixGamePlay::Life::EventNode>();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Event()->Id, Ids::Plain2);

    Select(Ids::TalkNever);
    EXPECT_EQ(Done(Run("TalkToNPC")), Object()) << "its talk condition does not hold";
    // A dialogue opens some frames after its command, so the count is only meaningful once frames
    // have run.
    Frames(2);
    EXPECT_EQ(LifeEngineTests::TalkDialogRecorder::Shown.size(), shown) << "no dialogue for one event or none";
}

TEST_F(EventCommandsTest, TalkToNPCOffersSeveralEventsInTheRulesOrder)
{
    auto engine = NewGame();
    Select(Ids::TalkTwo);
    // The result cannot carry the chosen event, because the task is complete before the dialogue
    // is up. The pick therefore has to be checked through the life data below.
    EXPECT_EQ(Done(Run("TalkToNPC")), Object()) << "null at once, without waiting for the pick";
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->speakerName, "丙");
    EXPECT_EQ(dialog->Line->text, "选择对话");
    EXPECT_TRUE(dialog->Line->title.empty());
    EXPECT_FALSE(dialog->Line->onCancel);
    ASSERT_EQ(dialog->Line->choices.size(), 2u);
    EXPECT_EQ(dialog->Line->choices[0].text, "闲谈");
    EXPECT_EQ(dialog->Line->choices[1].text, "问路");
    // Index 1 is the second choice, "问路", which stands for Plain2; Plain must stay untriggered.
    dialog->Choose(1);
    Frames(3);
    EXPECT_TRUE(engine->lifeData()->Events().contains(Ids::Plain2));
    EXPECT_FALSE(engine->lifeData()->Events().contains(Ids::Plain));
}

TEST_F(EventCommandsTest, TalkShowsTheSpeakersLineWithItsEvents)
{
    auto engine = NewGame();
    // The arguments are the speaker, the text, a number read as the uninterruptible flag (1.0 sets
    // it, 0.0 below clears it) and then any number of event ids, one choice for each.
    EXPECT_EQ(Done(Run("Talk", "", MakeList(Ids::TalkOne, std::string("客官留步"), 1.0, Ids::Plain, Ids::Plain2))),
              Object());
    Frames(2);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog && dialog->Line);
    EXPECT_EQ(dialog->Line->speakerName, "甲");
    EXPECT_EQ(dialog->Line->text, "客官留步");
    EXPECT_TRUE(dialog->Line->uninterruptible);
    ASSERT_EQ(dialog->Line->choices.size(), 2u);
    EXPECT_EQ(dialog->Line->choices[1].text, "问路");
    dialog->Choose(0);
    EXPECT_FALSE(engine->lifeData()->Events().contains(Ids::Plain)) << "the event waits for the form to close";
    Frames(3);
    EXPECT_TRUE(engine->lifeData()->Events().contains(Ids::Plain));

    // With no ids after the flag, the line is shown without choices.
    Done(Run("Talk", "", MakeList(Ids::TalkTwo, std::string("慢走"), 0.0)));
    Frames(3);
    ASSERT_TRUE(Dialog() && Dialog()->Line);
    EXPECT_EQ(Dialog()->Line->text, "慢走");
    EXPECT_FALSE(Dialog()->Line->uninterruptible);
    EXPECT_TRUE(Dialog()->Line->choices.empty());
}

TEST_F(EventCommandsTest, TalkFailsBeforeTheDialogueOpens)
{
    NewGame();
    const size_t shown = LifeEngineTests::TalkDialogRecorder::Shown.size();
    // The flag is required: a speaker and a text alone fault the command. In the third call the
    // speaker is valid, so the fault shows that event ids are resolved before the form is opened,
    // not when a choice is picked.
    EXPECT_TRUE(Run("Talk", "", MakeList(Ids::TalkOne, std::string("话"))).IsFaulted()) << "two arguments";
    EXPECT_TRUE(Run("Talk", "", MakeList(12345, std::string("话"), 0)).IsFaulted()) << "no such speaker";
    EXPECT_TRUE(Run("Talk", "", MakeList(Ids::TalkOne, std::string("话"), 0, 12345)).IsFaulted()) << "no such event";
    Frames(3);
    EXPECT_EQ(LifeEngineTests::TalkDialogRecorder::Shown.size(), shown);
}

} // namespace
