// The framework's debugger: the immediate-mode draw record (nesting, control numbers, clicks and
// edits answered by the next draw), the windows and their selection, the toggle key, the frame
// rate, a failing window; the state-machine component; the framework's log routing.
#include "../FrameworkTestSupport.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Engine/Input/Input.h"
#include "Platform/Framework/Component/ProcedureComponent.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Debugger/DebuggerGUI.h"
#include "Platform/Framework/FrameworkRoot.h"
#include "Platform/Framework/Fsm/FsmComponent.h"
#include "Platform/Framework/GameFrameworkLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Platform::Framework;
using Kind = DebuggerElement::Kind;
using Platform::Core::LogCapture;
using Platform::Core::LogType;
using Platform::Engine::Engine;
using Platform::Engine::GameObject;

// Controls are numbered in the order they are drawn, across the whole tree and not per group.
// Headings, labels and groups take no number, so here the text field is 0, the "+" button 1 and
// the last button 2, although that one sits outside the row.
TEST(DebuggerLayoutTest, RecordsTheDrawAsATreeAndNumbersTheControls)
{
    DebuggerLayout gui;
    gui.Begin();
    gui.Heading("<b>Custom</b>");
    gui.BeginVertical();
    (void)gui.BeginScrollView({0, 0});
    gui.BeginHorizontal();
    gui.Label("版本");
    // With no edit pending, a text field hands back the text it was given, and a button with no
    // pending click answers false.
    EXPECT_EQ(gui.TextField("1.0"), "1.0");
    EXPECT_FALSE(gui.Button("+"));
    gui.EndHorizontal();
    EXPECT_FALSE(gui.Button("退出"));
    gui.EndScrollView();
    gui.EndVertical();
    const auto& root = gui.End();
    EXPECT_EQ(gui.UnbalancedGroups(), 0);

    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].ElementKind, Kind::Heading);
    const auto& column = root.Children[1];
    ASSERT_EQ(column.ElementKind, Kind::Vertical);
    ASSERT_EQ(column.Children.size(), 1u);
    const auto& scroll = column.Children[0];
    ASSERT_EQ(scroll.ElementKind, Kind::ScrollView);
    ASSERT_EQ(scroll.Children.size(), 2u);
    const auto& row = scroll.Children[0];
    ASSERT_EQ(row.ElementKind, Kind::Horizontal);
    ASSERT_EQ(row.Children.size(), 3u);
    EXPECT_EQ(row.Children[1].Control, 0);
    EXPECT_EQ(row.Children[2].Control, 1);
    EXPECT_EQ(scroll.Children[1].Control, 2);
    EXPECT_EQ(gui.FindControl(Kind::Button, "退出"), 2);
    // The first control has number 0, so a failed search needs a different answer, -1.
    EXPECT_EQ(gui.FindControl(Kind::Button, "nothing"), -1);
    std::vector<Kind> order;
    // Flatten walks depth first with each parent ahead of its children, and leaves out the root.
    // The order is therefore the order of the drawing calls.
    for (const auto* e : gui.Flatten()) {
        order.push_back(e->ElementKind);
    }
    EXPECT_EQ(order, (std::vector<Kind>{Kind::Heading, Kind::Vertical, Kind::ScrollView, Kind::Horizontal, Kind::Label,
                                        Kind::TextField, Kind::Button, Kind::Button}));
}

// Actions are queued between two draws under the numbers of the draw before, and the next draw
// answers them through the return values of its calls. In this layout the field is control 0 and
// the button is control 1.
TEST(DebuggerLayoutTest, ClicksEditsAndScrollsAreAnsweredOnceByTheNextDraw)
{
    DebuggerLayout gui;
    auto draw = [&gui](std::string& field, int& clicks) {
        gui.Begin();
        // The caller has to store what the field returns. The edit is answered once, and later
        // draws show the new text only because it is passed in again.
        field = gui.TextField(field);
        if (gui.Button("ok")) {
            ++clicks;
        }
        gui.End();
    };
    std::string field = "a";
    int clicks = 0;
    draw(field, clicks);
    gui.Click(1);
    gui.Edit(0, "typed");
    draw(field, clicks);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field, "typed");
    draw(field, clicks);
    EXPECT_EQ(clicks, 1) << "a click is reported once";
    EXPECT_EQ(field, "typed") << "the window keeps the edited text";
    // An action on a control the next draw does not have is dropped.
    gui.Click(7);
    draw(field, clicks);
    gui.Begin();
    (void)gui.TextField("x");
    // These buttons are controls 1 to 8, so a click on 7 that had survived the two-control draw
    // before would be answered here, at i == 6.
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(gui.Button("b"));
    }
    gui.End();

    gui.Begin();
    // The scroll is queued after Begin and still reaches the view opened next in the same draw,
    // replacing the position passed in.
    gui.Scroll({0, 120});
    auto position = gui.BeginScrollView({0, 0});
    gui.EndScrollView();
    gui.End();
    EXPECT_EQ(position.y, 120);
}

TEST(DebuggerLayoutTest, UnbalancedGroupsAreClosedAndCountedAndShapesCompareWithoutFieldTexts)
{
    DebuggerLayout gui;
    gui.Begin();
    gui.EndHorizontal(); // no Begin
    gui.BeginVertical();
    gui.EndHorizontal(); // wrong kind
    gui.BeginHorizontal();
    gui.Label("inside");
    const auto& root = gui.End(); // two groups left open
    // The count is one for the end with nothing open, one for the end of the wrong kind, and two
    // for the groups that End had to close itself: 1 + 1 + 2 = 4.
    EXPECT_EQ(gui.UnbalancedGroups(), 4);
    ASSERT_EQ(root.Children.size(), 1u);
    // The end of the wrong kind did not close the vertical group. The horizontal one therefore
    // opened inside it, and the label lies three levels below the root.
    EXPECT_EQ(root.Children[0].Children[0].Children[0].Text, "inside");

    // The lambda returns the tree by value. That copy matters, because the next call draws into
    // the same layout and a reference to its root would then show the newer draw.
    auto shape = [&gui](const std::string& label, const std::string& field) {
        gui.Begin();
        gui.Label(label);
        (void)gui.TextField(field);
        return gui.End();
    };
    auto a = shape("x", "one");
    // Only the text inside the field differs, so the shape is the same. A changed label, as in the
    // next check, makes it a different shape.
    EXPECT_TRUE(a.SameShape(shape("x", "two")));
    EXPECT_FALSE(a.SameShape(shape("y", "one")));
}

// Draws its own name as its only label, so the recorded tree tells which window was drawn, and
// counts its draws so that a window left alone can be recognised by a zero.
class CountingWindow : public IDebuggerWindow
{
public:
    explicit CountingWindow(std::string name) : Name(std::move(name)) {}
    void OnDraw(DebuggerGUI& gui) override
    {
        ++Draws;
        gui.Label(Name);
    }
    std::string Name;
    int Draws = 0;
};

// Records one label before it throws, which lets a test see that output made ahead of the failure
// is kept.
class ThrowingWindow : public IDebuggerWindow
{
public:
    void OnDraw(DebuggerGUI& gui) override
    {
        gui.Label("before");
        throw std::runtime_error("broken window");
    }
};

// Starts the engine anew for each test with one debugger on its own object. The engine and the
// component registry are static state, so both are reset before the test as well as after it;
// otherwise a component left by an earlier test would still be registered.
class DebuggerComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Shutdown();
        FrameworkComponents::Clear();
        Engine::Start();
        Debugger = GameObject::Create("ZarnGF")->AddComponent<DebuggerComponent>();
    }
    void TearDown() override
    {
        Engine::Shutdown();
        FrameworkComponents::Clear();
    }
    std::shared_ptr<DebuggerComponent> Debugger;
};

TEST_F(DebuggerComponentTest, WindowsAreKeptInOrderAndOneIsSelected)
{
    EXPECT_EQ(FrameworkComponents::Get<DebuggerComponent>(), Debugger);
    auto console = std::make_shared<CountingWindow>("console");
    auto settings = std::make_shared<CountingWindow>("settings");
    Debugger->RegisterDebuggerWindow("Console", console);
    Debugger->RegisterDebuggerWindow("Settings", settings);
    EXPECT_EQ(Debugger->WindowPaths(), (std::vector<std::string>{"Console", "Settings"}));
    // The first window registered becomes the selected one without being asked for, and
    // registering a second does not change that.
    EXPECT_EQ(Debugger->SelectedWindowPath(), "Console");
    EXPECT_FALSE(Debugger->SelectDebuggerWindow("Missing"));
    EXPECT_TRUE(Debugger->SelectDebuggerWindow("Settings"));

    DebuggerLayout gui;
    gui.Begin();
    Debugger->DrawSelectedWindow(gui);
    gui.End();
    EXPECT_EQ(settings->Draws, 1);
    EXPECT_EQ(console->Draws, 0);
    ASSERT_EQ(gui.Root().Children.size(), 1u);
    EXPECT_EQ(gui.Root().Children[0].Text, "settings");

    // Replacing keeps the place; removing the selected one selects the first left.
    auto other = std::make_shared<CountingWindow>("other");
    Debugger->RegisterDebuggerWindow("Console", other);
    EXPECT_EQ(Debugger->GetDebuggerWindow("Console"), other);
    EXPECT_EQ(Debugger->WindowPaths().size(), 2u);
    EXPECT_TRUE(Debugger->UnregisterDebuggerWindow("Settings"));
    EXPECT_FALSE(Debugger->UnregisterDebuggerWindow("Settings"));
    EXPECT_EQ(Debugger->SelectedWindowPath(), "Console");
    // With the last window gone no first one is left to select, so the selected path becomes
    // empty.
    EXPECT_TRUE(Debugger->UnregisterDebuggerWindow("Console"));
    EXPECT_EQ(Debugger->SelectedWindowPath(), "");
    gui.Begin();
    Debugger->DrawSelectedWindow(gui); // nothing selected: nothing drawn
    EXPECT_TRUE(gui.End().Children.empty());
}

TEST_F(DebuggerComponentTest, AFailingWindowIsLoggedAndTheDebuggerGoesOn)
{
    Debugger->RegisterDebuggerWindow("Broken", std::make_shared<ThrowingWindow>());
    DebuggerLayout gui;
    LogCapture log;
    gui.Begin();
    Debugger->DrawSelectedWindow(gui);
    gui.End();
    EXPECT_TRUE(log.Contains(LogType::Error, "Debugger window 'Broken' failed to draw: broken window"));
    // The label drawn before the throw is still in the record, and the layout could be ended as
    // usual.
    EXPECT_EQ(gui.Root().Children.size(), 1u);
}

TEST_F(DebuggerComponentTest, TheToggleKeyOpensAndClosesItAndTheFrameRateIsCounted)
{
    EXPECT_FALSE(Debugger->ActiveWindow());
    // Queues key down and key up together, so both arrive in the one frame that follows. The
    // toggle has to work for a tap that begins and ends within a single frame.
    auto press = [](int key) {
        Platform::Engine::InputEvent e;
        e.Type = Platform::Engine::InputEventType::KeyDown;
        e.Key = key;
        Platform::Engine::Input::QueueEvent(e);
        e.Type = Platform::Engine::InputEventType::KeyUp;
        Platform::Engine::Input::QueueEvent(e);
    };
    press(DebuggerComponent::kDefaultToggleKey);
    Engine::StepFrame();
    EXPECT_TRUE(Debugger->ActiveWindow());
    // A key other than the toggle key leaves the window open.
    press('a');
    Engine::StepFrame();
    EXPECT_TRUE(Debugger->ActiveWindow());
    press(DebuggerComponent::kDefaultToggleKey);
    Engine::StepFrame();
    EXPECT_FALSE(Debugger->ActiveWindow());
    Debugger->SetToggleKey('`');
    press('`');
    Engine::StepFrame();
    EXPECT_TRUE(Debugger->ActiveWindow());
    // Headless frames are 1/60 s: half a second of them reads 60 frames per second.
    Engine::Run(40);
    EXPECT_NEAR(Debugger->GetFpsCounter().CurrentFps(), 60.0f, 0.5f);

    FpsCounter counter;
    // Ten updates of 0.1 s make one second, which must read as 10 frames per second whatever the
    // engine's own frame time is.
    for (int i = 0; i < 10; ++i) {
        counter.Update(0.1f);
    }
    EXPECT_NEAR(counter.CurrentFps(), 10.0f, 0.01f);
}

TEST(FsmComponentTest, FindsAndDestroysTheProcedureMachine)
{
    Engine::Shutdown();
    FrameworkComponents::Clear();
    Engine::Start();
    auto root = GameObject::Create("ZarnGF");
    auto fsm = root->AddComponent<FsmComponent>();
    EXPECT_EQ(fsm->Count(), 0u);
    EXPECT_FALSE(fsm->DestroyProcedureFsm()) << "no procedure component";
    auto procedures = root->AddComponent<ProcedureComponent>();
    // The component alone is not enough: the machine exists only after the manager has been
    // initialised below.
    EXPECT_FALSE(fsm->HasProcedureFsm());

    // The flag starts as false, so finding it true proves both that the procedure was left and
    // that it was told of a shutdown.
    class Left : public ProcedureBase
    {
    public:
        void OnLeave(ProcedureOwner&, bool isShutdown) override { LeftForShutdown = isShutdown; }
        bool LeftForShutdown = false;
    };
    auto procedure = std::make_shared<Left>();
    procedures->Manager().Initialize({procedure});
    procedures->Manager().StartProcedure<Left>();
    EXPECT_TRUE(fsm->HasProcedureFsm());
    EXPECT_EQ(fsm->Count(), 1u);
    EXPECT_TRUE(fsm->DestroyProcedureFsm());
    EXPECT_TRUE(procedure->LeftForShutdown);
    // Destroying the machine also clears the manager's pointer to it, and a second call then finds
    // nothing to destroy.
    EXPECT_EQ(procedures->Manager().Fsm(), nullptr);
    EXPECT_FALSE(fsm->DestroyProcedureFsm());
    Engine::Shutdown();
    FrameworkComponents::Clear();
}

// Keeps each line with its level. With Throw set it fails before recording anything, so a line can
// then only be found in the engine's log.
class RecordingHelper : public ILogHelper
{
public:
    void Log(GameFrameworkLogLevel level, const Platform::Core::Object& message) override
    {
        if (Throw) {
            throw std::runtime_error("helper down");
        }
        Lines.emplace_back(level, message.Get<std::string>());
    }
    std::vector<std::pair<GameFrameworkLogLevel, std::string>> Lines;
    bool Throw = false;
};

TEST(GameFrameworkLogTest, LinesGoToTheHelperOrElseToTheEngineByLevel)
{
    // The helper is static state shared with the other tests, so the previous one is kept here and
    // put back at the end.
    auto previous = GameFrameworkLog::SetLogHelper(nullptr);
    {
        LogCapture log;
        GameFrameworkLog::Debug("d");
        GameFrameworkLog::Info("i");
        GameFrameworkLog::Warning("w");
        GameFrameworkLog::Error("e");
        GameFrameworkLog::Fatal("f");
        std::vector<LogType> types;
        for (const auto& entry : log.Entries()) {
            types.push_back(entry.Type);
        }
        // Without a helper the five levels fold into three engine types: Debug and Info become
        // Log, and Fatal is written as Error.
        EXPECT_EQ(types,
                  (std::vector<LogType>{LogType::Log, LogType::Log, LogType::Warning, LogType::Error, LogType::Error}));
    }
    auto helper = std::make_shared<RecordingHelper>();
    GameFrameworkLog::SetLogHelper(helper);
    EXPECT_EQ(GameFrameworkLog::LogHelper(), helper);
    {
        LogCapture log;
        GameFrameworkLog::Warning("through the helper");
        // The framework's own lines (here: a second component of one kind) reach it too.
        Engine::Shutdown();
        FrameworkComponents::Clear();
        Engine::Start();
        GameObject::Create("A")->AddComponent<FsmComponent>();
        GameObject::Create("B")->AddComponent<FsmComponent>();
        // While a helper works, the engine's log receives nothing. The helper holds exactly two
        // lines: the warning above and the error for the second FsmComponent.
        EXPECT_TRUE(log.Entries().empty());
        ASSERT_EQ(helper->Lines.size(), 2u);
        EXPECT_EQ(helper->Lines[0], std::make_pair(GameFrameworkLogLevel::Warning, std::string("through the helper")));
        EXPECT_EQ(helper->Lines[1].first, GameFrameworkLogLevel::Error);
        EXPECT_NE(helper->Lines[1].second.find("is already registered"), std::string::npos);
        Engine::Shutdown();
        FrameworkComponents::Clear();
    }
    {
        // A failing helper loses no line.
        helper->Throw = true;
        LogCapture log;
        GameFrameworkLog::Error("kept");
        // When the helper throws, the original line falls back to the engine's log, and the
        // helper's own error is logged beside it.
        EXPECT_TRUE(log.Contains(LogType::Error, "kept"));
        EXPECT_TRUE(log.Contains(LogType::Error, "helper down"));
    }
    GameFrameworkLog::SetLogHelper(previous);
}

using FrameworkRootDebuggerTest = FrameworkTests::FrameworkTest;

// Creating the root is enough to get both components. The debugger sits on the root object itself
// and stays closed until it is opened.
TEST_F(FrameworkRootDebuggerTest, TheRootCarriesTheStateMachineAndTheClosedDebugger)
{
    auto root = FrameworkRoot::Create();
    ASSERT_NE(FrameworkComponents::Get<FsmComponent>(), nullptr);
    auto debugger = FrameworkComponents::Get<DebuggerComponent>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_FALSE(debugger->ActiveWindow());
    EXPECT_EQ(debugger->gameObject(), root);
}

} // namespace
