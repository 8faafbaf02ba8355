// The script runner: parse errors name the line, steps drive the demo template, a wrong
// expectation fails the run, and a path reaches the forms the player sees (from a form's name, past
// a form left covered, the toast or list row a check means).
#include "Platform/UI/Script/ScriptRunner.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Engine/Application.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ScrollRect.h"
#include "Platform/UI/Demo/DemoPanel.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <filesystem>

namespace UITests {

namespace {

// The path starts from the source folder set at build time, so the template is found whatever the
// working directory is.
std::string demoTemplate()
{
    return std::string(QUORVALE_SOURCE_DIR) + "/Content/UI/Demo/UIDemo.prefab.json";
}

// Stands in for the application's main loop. The cap ends a script that would wait forever, so a
// test that must tell a finished run from a cut-off one has to ask finished() or quitRequested()
// afterwards.
int runToEnd(int maxFrames = 200)
{
    int frames = 0;
    // The quit request is tested before the first step: if an earlier script's request still
    // stands, no frame runs at all. Tests that run several scripts restart the engine between them
    // for this reason.
    while (!Application::quitRequested() && frames < maxFrames) {
        Engine::StepFrame();
        ++frames;
    }
    return frames;
}

TEST(ScriptParse, BadLinesNameTheFileAndLine)
{
    // Each script holds one fault, paired with the part of the message that must appear. 1e39 is
    // written as an ordinary number but exceeds the largest float, about 3.4e38, so it is refused
    // along with the infinities. The doubled backslashes are C++ escapes: the parser sees one
    // backslash followed by a t, or one at the end of the line.
    const struct
    {
        const char* Script;
        const char* Fragment;
    } cases[] = {
        {"wait 1\njump x", "t.play:2: unknown step 'jump'"},
        {"wait -1", "t.play:1: wait needs a frame count"},
        {"key Hyper", "t.play:1: key needs a key name"},
        {"\n# comment\nclick", "t.play:3: click needs one argument"},
        {"scroll A x", "t.play:1: scroll needs"},
        {"drag A 1", "t.play:1: drag needs"},
        {"type", "t.play:1: type needs"},
        // Numbers that are not finite would send the pointer nowhere.
        {"scroll A nan", "t.play:1: scroll needs"},
        {"wait 1\nscroll A -inf", "t.play:2: scroll needs"},
        {"scroll A infinity", "t.play:1: scroll needs"},
        {"drag A NaN 0", "t.play:1: drag needs"},
        {"drag A 0 inf", "t.play:1: drag needs"},
        {"drag A 1e39 0", "t.play:1: drag needs"},
        {"drag A 1 1 0", "t.play:1: drag needs"},
        {"drag A 1 1 2.5", "t.play:1: drag needs"},
        {"expect-position A 1", "t.play:1: expect-position needs"},
        {"expect-position A 1 nan", "t.play:1: expect-position needs"},
        // An item's place counts from 1.
        {"click List/#0/Btn", "t.play:1: '#0' in 'List/#0/Btn' is no item place"},
        {"expect-text List/#x 上", "t.play:1: '#x' in 'List/#x' is no item place"},
        {"drag List/#-1 0 10", "t.play:1: '#-1' in 'List/#-1' is no item place"},
        // Only a line break and a backslash are escaped.
        {"expect-text A 月底\\t结算", "t.play:1: expect-text: a '\\' in the text stands before 'n'"},
        {"expect-text A 结算\\", "t.play:1: expect-text: a '\\' in the text"},
    };
    for (const auto& c : cases) {
        try {
            // Without the ADD_FAILURE after it, a script that parsed without an error would slip
            // through, since the check on the message runs only in the catch.
            ScriptRunner::Parse(c.Script, "t.play");
            ADD_FAILURE() << "no error for: " << c.Script;
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Fragment), std::string::npos) << e.what();
        }
    }
    // The last argument takes the rest of its line, spaces included: type has the single argument
    // "你好 世界", and expect-text splits after the path only. The line break after quit adds no
    // fourth step.
    auto ok = ScriptRunner::Parse("type 你好 世界\nexpect-text A/B 点击了 按钮\nquit\n", "t.play");
    ASSERT_EQ(ok.steps().size(), 3u);
    EXPECT_EQ(ok.steps()[0].Args[0], "你好 世界");
    EXPECT_EQ(ok.steps()[1].Args[1], "点击了 按钮");
    // After C++ has read the literal, the script holds a backslash and n, which become a line
    // break, and later two backslashes, which become one.
    auto lines = ScriptRunner::Parse("expect-text A 月底到了~\\n支付\\\\银两", "t.play");
    EXPECT_EQ(lines.steps()[0].Args[1], "月底到了~\n支付\\银两");
    // A file that cannot be loaded raises the same exception type as a bad line, so a caller needs
    // one handler for both.
    EXPECT_THROW(ScriptRunner::Load("/nonexistent/x.play"), ScriptError);
}

TEST_F(UITest, AScriptDrivesTheDemoTemplate)
{
    // Input takes effect in a later frame, hence the waits before each check. The name is built in
    // stages: 镖师 is typed, Backspace removes 师, 局 is added, and Return submits 镖局 for the
    // greeting. The expected row text comes from DemoPanel itself, so the check follows any change
    // to its wording.
    auto runner = ScriptRunner::Parse("open " + demoTemplate() +
                                          "\n"
                                          "wait 1\n"
                                          "click DemoCanvas/ClickButton\n"
                                          "click DemoCanvas/ClickButton\n"
                                          "click DemoCanvas/ClickButton\n"
                                          "wait 1\n"
                                          "expect-text DemoCanvas/ClickCount 点击了按钮3次\n"
                                          "click DemoCanvas/NameInput\n"
                                          "type 镖师\n"
                                          "key Backspace\n"
                                          "wait 1\n"
                                          "type 局\n"
                                          "key Return\n"
                                          "wait 1\n"
                                          "expect-text DemoCanvas/Greeting 你好，镖局！\n"
                                          "drag DemoCanvas/List 0 160\n"
                                          "wait 1\n"
                                          "expect-text DemoCanvas/List/Viewport/Content/Row[60] " +
                                          DemoPanel::RowText(60) + "\n",
                                      "inline.play");
    // The argument is the folder for screenshots; it can stay empty because no step here takes
    // one.
    runner.Start({});
    runToEnd();
    // Failures are collected once the frames are over and before failed() or failures() is read;
    // the other tests keep the same order.
    runner.CollectFailures();
    // The message guards the index, because reading element 0 of an empty list would be undefined
    // behaviour.
    EXPECT_FALSE(runner.failed()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_TRUE(runner.finished());
    // The script has no quit step, so reaching its end must itself ask the application to quit.
    // This also shows that the loop did not stop at its frame cap.
    EXPECT_TRUE(Application::quitRequested());
}

// The expect-text directly after wait-text has no wait between them, so it passes only if
// wait-text held the script back until the second click had been counted.
TEST_F(UITest, WaitTextLetsFramesPassUntilTheTextShows)
{
    // The clicks are handled in the frames after the steps: expect-text at once would fail.
    auto runner = ScriptRunner::Parse("open " + demoTemplate() +
                                          "\n"
                                          "wait 1\n"
                                          "click DemoCanvas/ClickButton\n"
                                          "click DemoCanvas/ClickButton\n"
                                          "wait-text DemoCanvas/ClickCount 点击了按钮2次\n"
                                          "expect-text DemoCanvas/ClickCount 点击了按钮2次\n",
                                      "inline.play");
    runner.Start({});
    runToEnd();
    runner.CollectFailures();
    EXPECT_FALSE(runner.failed()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_TRUE(runner.finished());
}

TEST_F(UITest, AWrongExpectationOrAMissingObjectFailsTheRun)
{
    const struct
    {
        // A std::string, because the template path is joined on at run time; a const char* into
        // that temporary would dangle.
        std::string Script;
        const char* Fragment;
    } cases[] = {
        {"open " + demoTemplate() + "\nwait 1\nexpect-text DemoCanvas/ClickCount 点击了按钮9次",
         "inline.play:3: expect-text: 'DemoCanvas/ClickCount' shows '还没有点击', expected '点击了按钮9次'"},
        {"click Nowhere/Button", "inline.play:1: click: no active object at 'Nowhere/Button'"},
        {"open nowhere.prefab.json", "inline.play:1: open: no template file nowhere.prefab.json"},
        {"open " + demoTemplate() + "\nscreenshot x.png", "no renderer"},
    };
    for (const auto& c : cases) {
        // A fresh engine drops the quit request and the objects of the case before, so each script
        // is judged alone.
        Engine::Shutdown();
        Engine::Start();
        auto runner = ScriptRunner::Parse(c.Script, "inline.play");
        runner.Start({});
        runToEnd();
        runner.CollectFailures();
        // ASSERT rather than EXPECT, since the next line reads the first failure and there must be
        // one.
        ASSERT_TRUE(runner.failed()) << c.Script;
        EXPECT_NE(runner.failures()[0].find(c.Fragment), std::string::npos) << runner.failures()[0];
    }
}

// A list as a virtualised one leaves it: a row built ahead above the viewport comes first among
// the content's children, a pooled row is inactive, and the shown rows are in no sibling order
// (two of them side by side, as in a grid).
class ShownItemsTest : public UITest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because build() creates objects in the engine. It is a
        // method of its own so that a test can lay the list out again after a restart.
        UITest::SetUp();
        build();
    }

    void build()
    {
        auto canvas = MakeCanvas("Shop");
        auto list = MakeRect(canvas, "List", 100, 100, 400, 300);
        auto scroll = list->AddComponent<ScrollRect>();
        auto viewport = MakeRect(list, "Viewport", 0, 0, 400, 300);
        auto content = MakeRect(viewport, "Content", 0, 0, 400, 300);
        scroll->SetViewport(std::static_pointer_cast<RectTransform>(viewport->transform()));
        scroll->SetContent(std::static_pointer_cast<RectTransform>(content->transform()));
        // Heights are measured upwards from the bottom of the 300-high viewport. 外 starts at 320,
        // wholly above it; 池 has the same place as 上 but is inactive. The others have their
        // bottoms at 200, 110, 110 and 20, giving the order 上, 左, 右, 下排, which differs from the
        // order they are created in.
        card(content, "外", 10, 320);
        card(content, "池", 10, 200)->SetActive(false);
        card(content, "下\n排", 10, 20);
        card(content, "右", 210, 110);
        card(content, "上", 10, 200);
        card(content, "左", 10, 110);
        Engine::StepFrame();
    }

    // The label fills the left 120 units of the card and the button the right 60, so a click on
    // Btn does not land on the text.
    std::shared_ptr<GameObject> card(const std::shared_ptr<GameObject>& content, const std::string& label, float x,
                                     float y)
    {
        auto row = MakeImage(content, "Card", x, y, 180, 60, Color::White())->gameObject();
        MakeRect(row, "Label", 0, 0, 120, 60)->AddComponent<Text>()->SetText(label);
        auto button = MakeImage(row, "Btn", 120, 0, 60, 60, Color::Black())->gameObject()->AddComponent<Button>();
        // The label is captured by value because the listener outlives this call. It is what tells
        // a test which card was pressed.
        button->onClick().AddListener([this, label] { Pressed.push_back(label); });
        return row;
    }

    // Labels in the order of the clicks. build() does not clear it, so it adds up over all the
    // runs of one test.
    std::vector<std::string> Pressed;
};

TEST_F(ShownItemsTest, ItemsAreCountedAsShownTopToBottomThenLeftToRight)
{
    std::vector<std::string> shown;
    for (const auto& item : ScriptRunner::ShownItems(GameObject::Find("List"))) {
        shown.push_back(item->GetComponentInChildren<Text>()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"上", "左", "右", "下\n排"}));

    // The paths cover a place with and without a part after it, and a list named from its root or
    // by its own name alone. The doubled backslash reaches the script as an escape, so #4 is
    // compared with a real line break.
    auto runner = ScriptRunner::Parse("expect-text Shop/List/#1 上\n"
                                      "expect-text List/#3/Label 右\n"
                                      "expect-text List/#4 下\\n排\n"
                                      "click List/#4/Btn\n"
                                      "click /Shop/List/#2/Btn\n"
                                      "wait 1\n",
                                      "places.play");
    runner.Start({});
    runToEnd();
    runner.CollectFailures();
    EXPECT_FALSE(runner.failed()) << (runner.failures().empty() ? "" : runner.failures()[0]);
    EXPECT_EQ(Pressed, (std::vector<std::string>{"下\n排", "左"}));
}

TEST_F(ShownItemsTest, APlaceBeyondTheShownItemsOrAMissingPartFailsTheRun)
{
    // Only four of the six cards are shown, so #5 is refused although the content has that many
    // children. A missing list is reported by its own name, before any place in it is looked up.
    const struct
    {
        const char* Script;
        const char* Fragment;
    } cases[] = {
        {"click List/#5/Btn", "places.play:1: click: 'List' shows 4 items, not a #5"},
        {"click List/#1/Knob", "places.play:1: click: no active object at 'List/#1/Knob'"},
        {"click Stall/#1", "places.play:1: click: no active object at 'Stall'"},
        {"expect-text #1/Label 上", "places.play:1: expect-text: '#1/Label' names no list before '#1'"},
        {"expect-text List/#2 右", "places.play:1: expect-text: 'List/#2' shows '左', expected '右'"},
        // A text of several lines is matched whole and reported on one line.
        {"expect-text List/#4 下\\n", "places.play:1: expect-text: 'List/#4' shows '下\\n排', expected '下\\n'"},
    };
    for (const auto& c : cases) {
        Engine::Shutdown();
        Engine::Start();
        // The restart has thrown away the list that SetUp made.
        build();
        auto runner = ScriptRunner::Parse(c.Script, "places.play");
        runner.Start({});
        runToEnd();
        runner.CollectFailures();
        ASSERT_TRUE(runner.failed()) << c.Script;
        EXPECT_NE(runner.failures()[0].find(c.Fragment), std::string::npos) << runner.failures()[0];
    }
    // Checked after all the cases: a click whose path fails must not press a neighbouring button
    // instead.
    EXPECT_TRUE(Pressed.empty());
}

// Forms as the form manager holds them, under a group object and each on a drawing layer of its
// own: a start menu left open at the bottom, the game's screen drawn over the whole of it, a city
// card and a battle view over that, and two toasts of one toast form side by side.
class FormsOnScreenTest : public UITest
{
protected:
    // Each run on a fresh engine: a finished script has asked the application to quit.
    void build()
    {
        Engine::Shutdown();
        Engine::Start();
        auto instances = MakeCanvas("Forms");
        auto group = MakeRect(instances, "PopUI", 0, 0, 1280, 720);
        auto menu = form(group, "UIMainMenuForm", 0);
        label(menu, "TxtM_Title", 500, 500, "镖局");
        button(menu, "Btn_Confirm", 540, 200, "开始");
        auto game = form(group, "UIGameRoot", 10);
        // This image fills the whole 1280 x 720 screen, which is what hides the start menu on
        // layer 0.
        MakeImage(game, "Bg", 0, 0, 1280, 720, Color::White());
        label(game, "TxtM_Money", 20, 690, "金钱 3000");
        auto card = form(group, "UICityDetail", 20);
        // The card's panel spans x 300 to 980 and y 100 to 620. The battle panel spans 100 to 1180
        // and 40 to 680, so it covers the card entirely, button included. The money label starts
        // at y 690, just above the battle panel, and stays in sight.
        auto cardPanel = MakeImage(card, "Panel", 300, 100, 680, 520, Color::White())->gameObject();
        button(cardPanel, "Btn_Confirm", 240, 20, "确定");
        auto battle = form(group, "UIBattlePanel", 30);
        auto battlePanel = MakeImage(battle, "Panel", 100, 40, 1080, 640, Color::White())->gameObject();
        button(battlePanel, "Btn_Confirm", 440, 10, "战毕");
        auto logs = MakeRect(battlePanel, "Content", 20, 100, 1040, 400);
        MakeRect(logs, "Log_Item", 0, 0, 1040, 40)->SetActive(false); // the row template
        for (int i = 0; i < 3; ++i) {
            // Only the last row holds the victory text, so a check that stopped at the first row
            // would fail. The rows end at x 320 and the toasts begin at 400, so no toast covers
            // them.
            label(logs, "Log_Item[" + std::to_string(i) + "]", 0, 300.0f - 40.0f * i, i == 2 ? "战斗胜利" : "出招");
        }
        // Both toasts get the same name, place and layer, which leaves only their text to tell
        // them apart.
        for (const char* text : {"镖队出发", "获得物品"}) {
            auto toast = form(group, "UIToastForm", 40);
            label(MakeImage(toast, "Img_bg", 400, 330, 480, 60, Color::Black())->gameObject(), "TxtM_Content", 0, 0,
                  text);
        }
        Engine::StepFrame();
    }

    static std::shared_ptr<GameObject> form(const std::shared_ptr<GameObject>& group, const std::string& name,
                                            int order)
    {
        // Overridden sorting gives the form its own order, so the numbers passed in decide what
        // covers what.
        auto go = MakeRect(group, name, 0, 0, 1280, 720);
        auto canvas = go->AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        return go;
    }
    static void label(const std::shared_ptr<GameObject>& parent, const std::string& name, float x, float y,
                      const std::string& text)
    {
        MakeRect(parent, name, x, y, 200, 40)->AddComponent<Text>()->SetText(text);
    }
    void button(const std::shared_ptr<GameObject>& parent, const std::string& name, float x, float y,
                const std::string& text)
    {
        auto image = MakeImage(parent, name, x, y, 200, 60, Color::Black());
        // The offset of 10 centres the 40-high label in the 60-high button.
        label(image->gameObject(), "Label", 0, 10, text);
        image->gameObject()->AddComponent<Button>()->onClick().AddListener([this, text] { Pressed.push_back(text); });
    }

    // Returns the first failure, or an empty string when the script passed. Tests compare with ""
    // for success and search the text for an expected failure. Pressed is kept from one call to
    // the next.
    std::string Run(const std::string& script)
    {
        build();
        auto runner = ScriptRunner::Parse(script, "forms.play");
        runner.Start({});
        runToEnd();
        runner.CollectFailures();
        return runner.failed() ? runner.failures()[0] : std::string();
    }

    std::vector<std::string> Pressed;
};

TEST_F(FormsOnScreenTest, APathStartsAtAFormByItsNameAndReachesWhatThePlayerSees)
{
    // Three forms have a Btn_Confirm, but the battle view's is the only one not covered, so the
    // bare name and the full path reach the same button and it is pressed twice.
    EXPECT_EQ(Run("expect-text UIBattlePanel/Panel/Btn_Confirm 战毕\n"
                  "expect-text Btn_Confirm 战毕\n"
                  "expect-text TxtM_Money 金钱 3000\n"
                  "click Btn_Confirm\n"
                  "click UIBattlePanel/Panel/Btn_Confirm\n"
                  "wait 1\n"),
              "");
    EXPECT_EQ(Pressed, (std::vector<std::string>{"战毕", "战毕"})) << "the card's button lies under the battle view";
}

TEST_F(FormsOnScreenTest, AFormCoveredByTheGameIsNeverReached)
{
    // Two kinds of failure are kept apart: a path that matches only covered objects says they
    // cannot be seen and how many there are, while one that matches nothing reports no active
    // object.
    const struct
    {
        const char* Script;
        const char* Fragment;
    } cases[] = {
        {"expect-text TxtM_Title 镖局", "forms.play:1: expect-text: no object at 'TxtM_Title' that can be seen: 1 lies "
                                        "under a form drawn over it"},
        {"click UIMainMenuForm/Btn_Confirm", "no object at 'UIMainMenuForm/Btn_Confirm' that can be seen"},
        {"click UICityDetail/Panel/Btn_Confirm", "no object at 'UICityDetail/Panel/Btn_Confirm' that can be seen"},
        {"expect-text UIGameRoot/Nowhere 无", "no active object at 'UIGameRoot/Nowhere'"},
    };
    for (const auto& c : cases) {
        const auto failure = Run(c.Script);
        // A script that passed by mistake gives an empty string, in which the fragment is not
        // found, so that is caught too.
        EXPECT_NE(failure.find(c.Fragment), std::string::npos) << c.Script << ": " << failure;
    }
    // A path from a root names what it names, seen or not.
    EXPECT_EQ(Run("expect-text /Forms/PopUI/UIMainMenuForm/TxtM_Title 镖局\n"), "");
    EXPECT_TRUE(Pressed.empty());
}

TEST_F(FormsOnScreenTest, ACheckFindsTheToastOrTheRowItMeans)
{
    // The second toast lies over the first: a copy of one form stacks, it does not hide the first.
    EXPECT_EQ(Run("expect-text UIToastForm/Img_bg/TxtM_Content 镖队出发\n"
                  "expect-text UIToastForm/Img_bg/TxtM_Content 获得物品\n"
                  "expect-text TxtM_Content 镖队出发\n"
                  // A list's rows answer to their template's name.
                  "expect-text UIBattlePanel/Panel/Content/Log_Item 战斗胜利\n"),
              "");
    // With several matches, one showing the text is enough. When none does, the message quotes the
    // first toast.
    const auto failure = Run("expect-text UIToastForm/Img_bg/TxtM_Content 银两");
    EXPECT_NE(failure.find("'UIToastForm/Img_bg/TxtM_Content' shows '镖队出发', expected '银两'"), std::string::npos)
        << failure;
}

TEST_F(UITest, ScreenshotStepsWriteIntoTheScreenshotFolder)
{
    // The title is Chinese, so without a suitable font there would be no glyph for the pixel check
    // to find.
    if (!FontAvailable()) {
        GTEST_SKIP() << "no CJK font installed";
    }
    // Needed before the run: a screenshot step without a renderer fails, as an earlier test
    // expects.
    UseSoftwareRenderer();
    const auto dir = std::filesystem::temp_directory_path() / "quorvale-script-shots";
    // Clears what an earlier run left, so an old picture cannot pass for the new one. The step
    // then has to create the folder and its sub folder itself.
    std::filesystem::remove_all(dir);
    auto runner = ScriptRunner::Parse("open " + demoTemplate() + "\nwait 2\nscreenshot sub/demo.png\n", "s.play");
    runner.Start(dir);
    runToEnd();
    runner.CollectFailures();
    ASSERT_FALSE(runner.failed()) << runner.failures()[0];
    auto shot = Texture::Load(dir / "sub/demo.png");
    EXPECT_EQ(shot->width(), 1280);
    // The title's first glyph is drawn in white on the dark background.
    int lit = 0;
    // The area is 40 x 38, or 1,520 pixels. Red alone tells white from the dark background, and
    // asking for more than 50 lit pixels leaves room for differences between fonts.
    for (int y = 12; y < 50; ++y) {
        for (int x = 20; x < 60; ++x) {
            lit += shot->GetPixel(x, y).r > 0.8f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 50);
    std::filesystem::remove_all(dir);
}

} // namespace

} // namespace UITests
