// The debugger overlay: nothing while the debugger is closed; when open, a tab per window and the
// selected window's content as widgets; the user's clicks and edits reach the window's next draw;
// the widgets are made again only when the window's shape changes; a tab click selects its window.
#include "Platform/UI/Debugger/DebuggerOverlay.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/InputField.h"
#include "Platform/UI/Text/Text.h"
#include "UITestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace UITests;
using Platform::Framework::DebuggerComponent;
using Platform::Framework::DebuggerGUI;

// Its shape is a heading, a row of label, field and button, then ExtraRows labels. Name and Clicks
// record what the widgets sent back, so the tests read the result of a click or an edit here.
class ToolWindow : public Platform::Framework::IDebuggerWindow
{
public:
    void OnDraw(DebuggerGUI& gui) override
    {
        gui.Heading("<b>Tools</b>");
        gui.BeginHorizontal();
        gui.Label("名字");
        // The text goes both ways through this call: Name is passed in to be shown, and the
        // returned text replaces it. An edit therefore lands in Name only when the window draws
        // again.
        Name = gui.TextField(Name);
        if (gui.Button("记下")) {
            ++Clicks;
        }
        gui.EndHorizontal();
        // Each extra row adds one label, so raising ExtraRows between frames is how a test changes
        // the shape of the window.
        for (int i = 0; i < ExtraRows; ++i) {
            gui.Label("row " + std::to_string(i));
        }
    }
    std::string Name = "李";
    int Clicks = 0;
    int ExtraRows = 0;
};

// The lower-case label differs from the tab title "Other", so finding "other" proves that the
// content was drawn and not just the tab.
class OtherWindow : public Platform::Framework::IDebuggerWindow
{
public:
    void OnDraw(DebuggerGUI& gui) override { gui.Label("other"); }
};

// The root is dereferenced, so it must not be null.
template <typename T> std::vector<std::shared_ptr<T>> all(const std::shared_ptr<GameObject>& root)
{
    return root->GetComponentsInChildren<T>(true);
}

class DebuggerOverlayTest : public UITest
{
protected:
    // Both windows are registered before the overlay is created, and the debugger is not opened
    // here; each test opens it itself. The root's name is the first part of the paths that the
    // tests look up.
    void SetUp() override
    {
        UITest::SetUp();
        Platform::Framework::FrameworkComponents::Clear();
        auto root = GameObject::Create("ZarnGF");
        Debugger = root->AddComponent<DebuggerComponent>();
        Tools = std::make_shared<ToolWindow>();
        Debugger->RegisterDebuggerWindow("Tools", Tools);
        Debugger->RegisterDebuggerWindow("Other", std::make_shared<OtherWindow>());
        Overlay = Platform::UI::DebuggerOverlay::Create(root);
    }
    // The fixture drops its own references before the base tears down, so they keep none of these
    // objects alive through it.
    void TearDown() override
    {
        Overlay.reset();
        Debugger.reset();
        Tools.reset();
        UITest::TearDown();
        Platform::Framework::FrameworkComponents::Clear();
    }
    // Compares the first Text found under each button and returns null when none matches. Call it
    // only after a frame with the debugger open, since the panel is null before that.
    std::shared_ptr<Platform::UI::Button> ButtonLabelled(const std::string& text) const
    {
        for (const auto& button : all<Platform::UI::Button>(Overlay->Panel())) {
            auto label = button->gameObject()->GetComponentInChildren<Text>(true);
            if (label && label->text() == text) {
                return button;
            }
        }
        return nullptr;
    }

    std::shared_ptr<DebuggerComponent> Debugger;
    std::shared_ptr<ToolWindow> Tools;
    std::shared_ptr<Platform::UI::DebuggerOverlay> Overlay;
};

TEST_F(DebuggerOverlayTest, ClosedItShowsNothingOpenItShowsTheTabsAndTheWindow)
{
    Engine::StepFrame();
    // The panel is first made when the debugger opens, so here it is null and not merely inactive.
    EXPECT_EQ(Overlay->Panel(), nullptr);
    Debugger->SetActiveWindow(true);
    Engine::StepFrame();
    auto panel = Overlay->Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_NE(ButtonLabelled("Tools"), nullptr);
    EXPECT_NE(ButtonLabelled("Other"), nullptr);
    EXPECT_NE(ButtonLabelled("记下"), nullptr);
    // Scripts reach the parts by path.
    for (const char* path : {"ZarnGF/[Debugger]/Panel/Content/Heading", "ZarnGF/[Debugger]/Panel/Content/Row/Field0",
                             "ZarnGF/[Debugger]/Panel/Content/Row/Button1", "ZarnGF/[Debugger]/Panel/Tabs/Other"}) {
        EXPECT_NE(GameObject::Find(path), nullptr) << path;
    }
    std::vector<std::string> texts;
    for (const auto& text : all<Text>(panel)) {
        texts.push_back(text->text());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "<b>Tools</b>"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "名字"), texts.end());
    auto fields = all<Platform::UI::InputField>(panel);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->text(), "李");
    // Every element is 30 high.
    auto rt = std::static_pointer_cast<RectTransform>(fields[0]->gameObject()->transform());
    EXPECT_FLOAT_EQ(rt->rect().height, Platform::UI::DebuggerOverlay::kElementHeight);

    Debugger->SetActiveWindow(false);
    Engine::StepFrame();
    // Closing hides the panel but keeps the object.
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DebuggerOverlayTest, ClicksAndEditsReachTheWindowAndTheWidgetsStayWhileTheShapeHolds)
{
    Debugger->SetActiveWindow(true);
    Engine::StepFrame();
    // Taken after the first open frame, so the initial build is not counted as a rebuild.
    int builds = Overlay->Rebuilds();
    ButtonLabelled("记下")->onClick().Invoke();
    auto field = all<Platform::UI::InputField>(Overlay->Panel())[0];
    field->SetText("李逍遥");
    Engine::StepFrame();
    EXPECT_EQ(Tools->Clicks, 1);
    EXPECT_EQ(Tools->Name, "李逍遥");
    // A click counts for one draw only: if it were repeated, these three frames would bring Clicks
    // from 1 to 4.
    Engine::Run(3);
    EXPECT_EQ(Tools->Clicks, 1);
    EXPECT_EQ(Overlay->Rebuilds(), builds) << "same shape, same widgets";
    EXPECT_EQ(all<Platform::UI::InputField>(Overlay->Panel())[0], field);

    // The window changes a field itself: the widget follows without being made again.
    Tools->Name = "林月如";
    Engine::StepFrame();
    EXPECT_EQ(field->text(), "林月如");
    EXPECT_EQ(Overlay->Rebuilds(), builds);

    // A different shape makes the widgets again.
    Tools->ExtraRows = 2;
    Engine::StepFrame();
    // Two rows were added, yet the count rises by one, because the widgets are made again once per
    // change of shape and not once per row.
    EXPECT_EQ(Overlay->Rebuilds(), builds + 1);
    // The test still holds the old field, so its address cannot be reused and a different pointer
    // means a new widget.
    EXPECT_NE(all<Platform::UI::InputField>(Overlay->Panel())[0], field);
}

TEST_F(DebuggerOverlayTest, ATabClickSelectsItsWindow)
{
    Debugger->SetActiveWindow(true);
    Engine::StepFrame();
    ButtonLabelled("Other")->onClick().Invoke();
    // One frame is enough for both the selection and the new content.
    Engine::StepFrame();
    EXPECT_EQ(Debugger->SelectedWindowPath(), "Other");
    EXPECT_EQ(ButtonLabelled("记下"), nullptr);
    bool shown = false;
    for (const auto& text : all<Text>(Overlay->Panel())) {
        shown = shown || text->text() == "other";
    }
    EXPECT_TRUE(shown);
}

} // namespace
