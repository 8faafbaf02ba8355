// The dialogue form in a running game: what it shows, when an answer runs, the countdown choice
// and the clock it stops and restores.
#include "../Life/LifeEngineTestSupport.h"

#include "HotfixFramework.Runtime/UI/UIExtension.h"
#include "Platform/UI/Layout/LayoutElement.h"
#include "Platform/UI/Text/Text.h"

namespace {

using namespace LifeEngineTests;
using HotfixCommon::ConstantUI;
using HotfixFramework::Runtime::UIExtension;
using HotfixGamePlay::UI::DialogueAutoSelection;
using HotfixGamePlay::UI::DialogueChoice;
using HotfixGamePlay::UI::DialogueHelper;

// One headless frame is 1/60 s of scaled time.
constexpr int kFramesPerSecond = 60;

// Fixture whose lines report back through the two vectors below. Each option made by Line appends
// one entry to both when it runs, so the vectors stay the same length and a repeated or wrong
// choice shows up as an extra or different entry.
class UITalkDialogTest : public LifeEngineTest
{
protected:
    // A running game with the clock at the start of a month, running.
    std::shared_ptr<LifeEngine> RunningGame()
    {
        auto engine = NewGame();
        engine->lifeTime()->Reset(engine->lifeTime()->Time(), 0);
        // The clock has to run before a dialogue opens: only then does a later Stopped() show that
        // the dialogue stopped it, and a later restart that closing put it back.
        engine->lifeTime()->SetStopped(false);
        return engine;
    }
    // A line with options named by `texts`, each recording its index into Chosen when it runs.
    DialogueLinePtr Line(std::vector<std::string> texts, std::string title = "问")
    {
        auto line = std::make_shared<DialogueLine>();
        line->title = std::move(title);
        line->text = "正文";
        for (size_t i = 0; i < texts.size(); ++i) {
            // The index is captured by value, so each option keeps its own number; the fixture is
            // captured by pointer, so a line must not be answered after its test has ended.
            line->choices.push_back(DialogueChoice{texts[i], [this, i]() {
                                                       Chosen.push_back(static_cast<int>(i));
                                                       // Sampled at the moment the action runs, because by
                                                       // the time the test looks again the form may have
                                                       // closed or another may have opened.
                                                       FormOpenWhenChosen.push_back(DialogOpen());
                                                   }});
        }
        return line;
    }
    bool DialogOpen() const { return UIExtension::HasUIForm(*UI, ConstantUI::EUIFormId::UITalkDialog); }
    // Show alone does not put the form up; a frame has to pass before it is found. A failed ASSERT
    // leaves only this helper, not the calling test, and needs the void return type.
    void ShowNow(const DialogueLinePtr& line)
    {
        ASSERT_TRUE(DialogueHelper::Show(line));
        Frames(1);
        ASSERT_TRUE(DialogOpen());
        ASSERT_TRUE(Dialog());
    }
    // A missing row or text yields a marker string, so a comparison fails with a readable message
    // instead of dereferencing null. The dialogue itself must be open.
    std::string RowLabel(size_t index) const
    {
        auto row = Dialog()->Row(index);
        return row && row->m_Text ? row->m_Text->text() : std::string("<no row>");
    }

    std::vector<int> Chosen;
    std::vector<bool> FormOpenWhenChosen;
};

TEST_F(UITalkDialogTest, ThreeOptionsWithASixSecondCountdownChooseTheFirstAboutSixSecondsLater)
{
    auto engine = RunningGame();
    auto line = Line({"押镖", "休整", "离开"});
    // The first argument is the index of the option to choose, the second the delay in
    // milliseconds: 6000 gives the "6s" in the first row's label.
    line->autoSelection = std::make_shared<DialogueAutoSelection>(0, 6000);
    ShowNow(line);
    auto dialog = Dialog();
    EXPECT_TRUE(engine->lifeTime()->Stopped()) << "an open dialogue stops the clock";
    EXPECT_EQ(RowLabel(0), "押镖(6s后自动选择)");
    EXPECT_EQ(RowLabel(1), "休整");
    EXPECT_EQ(RowLabel(2), "离开");
    ASSERT_TRUE(dialog->optionLayout);
    // 3 * 76.5 + 2 * 10 = 249.5: gaps lie between rows only, so a single row takes 76.5 and no
    // rows take 0.
    EXPECT_FLOAT_EQ(dialog->optionLayout->minHeight, 249.5f) << "three rows of 76.5 with gaps of 10";

    // A frame takes off its whole milliseconds (16 of 16.7), and the label is redrawn every 60th.
    Frames(2 * kFramesPerSecond);
    // The frame in which it opened counts too.
    EXPECT_EQ(dialog->remainTimeoutMs(), 6000 - (2 * kFramesPerSecond + 1) * 16);
    EXPECT_EQ(RowLabel(0), "押镖(4s后自动选择)") << "the label counts down about once a second";
    // 230 more frames bring the total to 351, or 5.85 s of scaled time, just short of the choice.
    Frames(6 * kFramesPerSecond - 2 * kFramesPerSecond - 10);
    EXPECT_TRUE(Chosen.empty()) << "not before six seconds";
    EXPECT_TRUE(DialogOpen());
    // Now 366 frames have passed, 6.1 s of scaled time. At 16 ms a frame the displayed remainder
    // would have lost only 5856 of its 6000, so the choice is expected on elapsed time, before
    // that figure would reach zero.
    Frames(15);
    EXPECT_EQ(Chosen, std::vector<int>{0});
    EXPECT_EQ(FormOpenWhenChosen, std::vector<bool>{false}) << "the action runs once the form has closed";
    EXPECT_FALSE(engine->lifeTime()->Stopped()) << "the clock ran before the dialogue";
    // Longer than a whole further countdown, so one that restarted or kept running would add a
    // second entry.
    Frames(8 * kFramesPerSecond);
    EXPECT_EQ(Chosen, std::vector<int>{0}) << "chosen once";
}

TEST_F(UITalkDialogTest, AChoiceRunsOneFrameAfterTheClickAndTheCountdownNeverFiresAfterIt)
{
    RunningGame();
    auto first = Line({"甲", "乙"});
    first->autoSelection = std::make_shared<DialogueAutoSelection>(0, 1000);
    ShowNow(first);
    // The click takes option 1 while the countdown names option 0, so the recorded index tells
    // which of the two answered.
    Dialog()->Click(1);
    Frames(1);
    EXPECT_FALSE(DialogOpen()) << "the click closes the form within its frame";
    EXPECT_TRUE(Chosen.empty()) << "the action waits a frame";
    Frames(1);
    EXPECT_EQ(Chosen, std::vector<int>{1});
    EXPECT_EQ(FormOpenWhenChosen, std::vector<bool>{false});
    // A new line with its own, longer countdown opens at once: the first countdown stays dead.
    auto second = Line({"丙"});
    second->autoSelection = std::make_shared<DialogueAutoSelection>(0, 3000);
    ShowNow(second);
    // Two seconds pass the first line's 1000 ms but not the second's 3000, so an entry appearing
    // here could only come from the countdown that should be dead.
    Frames(2 * kFramesPerSecond);
    EXPECT_EQ(Chosen, std::vector<int>{1}) << "the first line's countdown does nothing";
    EXPECT_TRUE(DialogOpen());
    Frames(kFramesPerSecond + 5);
    EXPECT_EQ(Chosen, (std::vector<int>{1, 0})) << "the second line's own countdown";
}

TEST_F(UITalkDialogTest, AnActionThatShowsAnotherLineOpensTheFormAfreshWithAFreshClockRecord)
{
    auto engine = RunningGame();
    auto second = Line({"好"}, "第二句");
    auto first = std::make_shared<DialogueLine>();
    first->title = "第一句";
    // The action holds its own reference to the second line, and records nothing itself, so the
    // single entry in Chosen at the end comes from the second line's option.
    first->choices.push_back(DialogueChoice{"继续", [second]() { DialogueHelper::Show(second); }});
    ShowNow(first);
    Dialog()->Click(0);
    // One frame closes the form, the next runs the action, and the third opens the form for the
    // line that action showed.
    Frames(3);
    ASSERT_TRUE(DialogOpen());
    ASSERT_EQ(TalkDialogRecorder::Shown.size(), 2u);
    EXPECT_EQ(Dialog()->Line, second);
    ASSERT_TRUE(Dialog()->m_TxtM_Title);
    EXPECT_EQ(Dialog()->m_TxtM_Title->text(), "第二句");
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    // The first close must restart the clock before the second opening records it. A record taken
    // while the clock was still stopped would be true, and the last close would then leave the
    // game stopped.
    EXPECT_EQ(Dialog()->originLifeStopped(), std::optional<bool>(false))
        << "the fresh opening recorded the clock as it ran before the first line";
    Dialog()->Choose(0);
    Frames(2);
    EXPECT_FALSE(DialogOpen());
    EXPECT_EQ(Chosen, std::vector<int>{0});
    EXPECT_FALSE(engine->lifeTime()->Stopped());
}

TEST_F(UITalkDialogTest, TheClockRecordOfTheFirstOpeningStandsThroughAWaitingLineAndEveryWayOfClosing)
{
    auto engine = RunningGame();
    // A second line shown while the first stopped the clock waits its turn; the clock stays stopped
    // while it is up, and its close restarts the clock as the first one found it.
    ShowNow(Line({"一"}));
    DialogueHelper::Show(Line({"二"}, "换"));
    Frames(1);
    EXPECT_EQ(RowLabel(0), "一") << "the line on screen is not replaced";
    Dialog()->Cancel();
    // The waiting line needs the first form closed before it can open, hence more frames than a
    // plain close.
    Frames(3);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog()->m_TxtM_Title->text(), "换");
    EXPECT_EQ(RowLabel(0), "二");
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    Dialog()->Cancel();
    Frames(2);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(engine->lifeTime()->Stopped());
    EXPECT_TRUE(Chosen.empty()) << "the close button runs no option";

    // Opened with the clock stopped: it stays stopped whatever happens while open.
    engine->lifeTime()->SetStopped(true);
    ShowNow(Line({"三"}));
    // The clock runs for a moment and is stopped again. What closing restores is the state found
    // at opening, here stopped, so answering must not start it.
    engine->lifeTime()->SetStopped(false); // the main screen's toggle while the dialogue is up
    engine->lifeTime()->SetStopped(true);
    Dialog()->Choose(0);
    Frames(2);
    EXPECT_TRUE(engine->lifeTime()->Stopped());

    // The countdown's close restores too.
    engine->lifeTime()->SetStopped(false);
    auto timed = Line({"四"});
    timed->autoSelection = std::make_shared<DialogueAutoSelection>(0, 500);
    ShowNow(timed);
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    // The 500 ms countdown is over after about 30 frames; the other half of the second leaves room
    // for the close.
    Frames(kFramesPerSecond);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(engine->lifeTime()->Stopped());
}

TEST_F(UITalkDialogTest, TextsTitleAndTheCloseButton)
{
    RunningGame();
    struct Case
    {
        std::string speaker, text, title, content, shownTitle;
    };
    // The first case has a speaker and no title: the name is put before the text and the title
    // falls back to a default. The second has a title and no speaker, so both texts appear as
    // given.
    for (const auto& c : std::vector<Case>{{"王镖头", "出发吧", "", "王镖头: 出发吧", "对话"},
                                           {"", "一则消息", "提示", "一则消息", "提示"}}) {
        SCOPED_TRACE(c.content);
        auto line = std::make_shared<DialogueLine>();
        line->speakerName = c.speaker;
        line->text = c.text;
        line->title = c.title;
        int cancels = 0;
        // Only the case with a speaker gets a handler, so the other one also covers closing a line
        // whose onCancel is empty.
        if (!c.speaker.empty()) {
            line->onCancel = [&cancels, this]() {
                ++cancels;
                EXPECT_TRUE(DialogOpen()) << "onCancel runs before the form closes";
            };
        }
        ShowNow(line);
        EXPECT_EQ(Dialog()->m_TxtM_Content->text(), c.content);
        EXPECT_EQ(Dialog()->m_TxtM_Title->text(), c.shownTitle);
        EXPECT_FLOAT_EQ(Dialog()->optionLayout->minHeight, 0.0f) << "no options, no option area";
        EXPECT_EQ(Dialog()->m_VListS_Options->ItemTotalCount(), 0);
        Dialog()->Cancel();
        EXPECT_EQ(cancels, c.speaker.empty() ? 0 : 1) << "at once";
        // Called again before any frame has passed, while the form is still there: the second call
        // must not run the handler again.
        Dialog()->Cancel();
        EXPECT_EQ(cancels, c.speaker.empty() ? 0 : 1) << "a line is answered once";
        Frames(2);
        EXPECT_FALSE(DialogOpen());
    }
    auto one = Line({"唯一"});
    ShowNow(one);
    EXPECT_FLOAT_EQ(Dialog()->optionLayout->minHeight, 76.5f);
}

TEST_F(UITalkDialogTest, ACountdownNamingNoOptionChoosesNothingAndAWrongArgumentCloses)
{
    auto engine = RunningGame();
    // With three options the valid indices are 0 to 2, so 3 is just past the end and -1 just
    // before the start. Neither may mark a row with a countdown.
    for (int index : {3, -1}) {
        SCOPED_TRACE(index);
        auto line = Line({"甲", "乙", "丙"});
        line->autoSelection = std::make_shared<DialogueAutoSelection>(index, 500);
        ShowNow(line);
        EXPECT_EQ(RowLabel(0), "甲");
        EXPECT_EQ(RowLabel(2), "丙");
        Frames(2 * kFramesPerSecond);
        EXPECT_TRUE(Chosen.empty());
        EXPECT_TRUE(DialogOpen()) << "the player still answers";
        Dialog()->Choose(2);
        Frames(2);
        EXPECT_EQ(Chosen, std::vector<int>{2});
        // The vector lasts for the whole test, so it is emptied for the next index to be compared
        // with exactly one entry.
        Chosen.clear();
    }
    // Opens the form directly with a string where a dialogue line is expected, passing by
    // DialogueHelper, which takes only lines.
    UIExtension::OpenUIForm(*UI, ConstantUI::EUIFormId::UITalkDialog, Object(std::string("不是对话")));
    Frames(2);
    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(engine->lifeTime()->Stopped()) << "a refused argument leaves the clock alone";
}

TEST_F(UITalkDialogTest, ALineShownFromOnCancelStaysOnScreen)
{
    auto engine = RunningGame();
    auto next = Line({"知道了"}, "后话");
    auto first = std::make_shared<DialogueLine>();
    first->title = "先问";
    // This runs inside Cancel, while the first form is still open, so the new line has to wait and
    // must outlast the close that follows.
    first->onCancel = [next]() { DialogueHelper::Show(next); };
    ShowNow(first);
    Dialog()->Cancel();
    Frames(3);
    ASSERT_TRUE(DialogOpen()) << "the line shown by onCancel is not closed with the first";
    EXPECT_EQ(Dialog()->m_TxtM_Title->text(), "后话");
    EXPECT_TRUE(engine->lifeTime()->Stopped());
    Dialog()->Choose(0);
    Frames(2);
    EXPECT_EQ(Chosen, std::vector<int>{0});
    EXPECT_FALSE(engine->lifeTime()->Stopped()) << "the first opening's record restores the clock";
}

} // namespace
