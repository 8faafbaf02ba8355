// The system's debugger windows: the custom windows draw their helper inside a scroll area (empty
// without one) and are installed by DebuggerExtension; the custom settings window draws its rows,
// keeps its fields in the preference store, and its buttons do what they say.
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"
#include "HotfixFramework.Runtime/Debugger/ZarnDebuggerWindows.h"

#include <gtest/gtest.h>

#if QUORVALE_DEBUG_TOOLS

#include "Platform/Core/Log.h"
#include "Platform/Engine/Application.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameObject.h"
#include "Platform/Framework/Debugger/DebuggerComponent.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <filesystem>
#include <random>

namespace {

using namespace HotfixFramework::Runtime;
using Kind = Platform::Framework::DebuggerElement::Kind;
using Platform::Framework::DebuggerLayout;

// Draws debugger windows into a DebuggerLayout and checks the element tree that End() returns, so
// no screen is needed. Edits and clicks are made between two draws, on controls found in the
// earlier one, and their effect is checked after the next draw. The settings tests share a fixture
// that restarts the engine and opens a new preference database in its own temporary folder, so
// stored keys and a quit request cannot pass from one test to another. The helper class here gives
// the network window something recognisable to draw.
class NetHelper : public ZarnGMNetWindowHelper
{
public:
    void OnDrawScrollableWindow(Platform::Framework::DebuggerGUI& gui) override { gui.Label("net"); }
};

TEST(ZarnDebuggerWindowsTest, HelpersDrawInsideTheScrollAreaAndAreInstalledIntoTheDebugger)
{
    // This test has no fixture, so it clears the engine and the static component registry itself,
    // here and again at its end.
    Platform::Engine::Engine::Shutdown();
    Platform::Framework::FrameworkComponents::Clear();
    Platform::Engine::Engine::Start();
    auto debugger =
        Platform::Engine::GameObject::Create("ZarnGF")->AddComponent<Platform::Framework::DebuggerComponent>();

    // A window with no helper still has to open and close its scroll area: the tree holds one
    // ScrollView with no children.
    ZarnGMNetWindow bare;
    DebuggerLayout gui;
    gui.Begin();
    bare.OnDraw(gui);
    const auto& empty = gui.End();
    ASSERT_EQ(empty.Children.size(), 1u);
    EXPECT_EQ(empty.Children[0].ElementKind, Kind::ScrollView);
    EXPECT_TRUE(empty.Children[0].Children.empty());

    auto helper = std::make_shared<NetHelper>();
    DebuggerExtension::SetGMNetWindowHelper(*debugger, helper);
    // The cast gives null both when nothing is installed under kPath and when the window there has
    // another type, so the next check covers both.
    auto window = std::dynamic_pointer_cast<ZarnGMNetWindow>(debugger->GetDebuggerWindow(ZarnGMNetWindow::kPath));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_NetWindowHelper, helper);
    gui.Begin();
    // The scroll is given after Begin and before the window draws, so the scroll area of this same
    // draw picks it up.
    gui.Scroll({0, 40});
    // No window is selected by hand; the only one installed so far is expected to be the one
    // drawn.
    debugger->DrawSelectedWindow(gui);
    const auto& drawn = gui.End();
    ASSERT_EQ(drawn.Children.size(), 1u);
    ASSERT_EQ(drawn.Children[0].Children.size(), 1u);
    EXPECT_EQ(drawn.Children[0].Children[0].Text, "net");
    EXPECT_EQ(window->m_ScrollPosition.y, 40) << "the window keeps where it was scrolled to";

    DebuggerExtension::SetCustomSettingWindowHelper(*debugger, std::make_shared<CustomSettingsWindow>());
    // The paths come in the order of installation, not of the alphabet, which would put "Custom
    // Settings" first.
    EXPECT_EQ(debugger->WindowPaths(), (std::vector<std::string>{"GM Net", "Custom Settings"}));
    Platform::Engine::Engine::Shutdown();
    Platform::Framework::FrameworkComponents::Clear();
}

class CustomSettingsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The random suffix keeps runs at the same time, or a folder left by an aborted run, from
        // sharing one database.
        m_Dir = std::filesystem::temp_directory_path() / ("quorvale-custom-" + std::to_string(std::random_device{}()));
        m_Db = std::make_shared<Platform::Framework::SettingsDatabase>(m_Dir / "settings.db");
        Prefs = std::make_unique<Platform::Framework::PlayerPrefs>(m_Db);
        // A fresh engine: nothing has asked the application to quit.
        Platform::Engine::Engine::Shutdown();
        Platform::Engine::Engine::Start();
    }
    void TearDown() override
    {
        // The preferences and the database are released before the folder is deleted, because some
        // platforms refuse to remove a file that is still open.
        Prefs.reset();
        m_Db.reset();
        Platform::Engine::Engine::Shutdown();
        // With an error code, remove_all reports a failed cleanup there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    // Runs one complete Begin/End pass. The result is a reference, not a copy, so read what you
    // need from it before drawing again.
    const Platform::Framework::DebuggerElement& Draw(CustomSettingsWindow& window)
    {
        Gui.Begin();
        window.OnDrawScrollableWindow(Gui);
        return Gui.End();
    }
    std::unique_ptr<Platform::Framework::PlayerPrefs> Prefs;
    DebuggerLayout Gui;

private:
    std::filesystem::path m_Dir;
    std::shared_ptr<Platform::Framework::SettingsDatabase> m_Db;
};

TEST_F(CustomSettingsWindowTest, TheWindowsRowsEveryPersistedFieldShownAndKept)
{
    CustomSettingsWindow window(Prefs.get());
    const auto& root = Draw(window);
    EXPECT_EQ(Gui.UnbalancedGroups(), 0);
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[0].ElementKind, Kind::Heading);
    EXPECT_EQ(root.Children[0].Text, "<b>Custom</b>");
    // at(0) throws when the box is empty, which fails the test instead of reading past the end.
    const auto& scroll = root.Children[1].Children.at(0);
    ASSERT_EQ(scroll.ElementKind, Kind::ScrollView);
    // Two rows, two buttons, the monster box, the parameter box, the scene row.
    std::vector<Kind> kinds;
    for (const auto& child : scroll.Children) {
        kinds.push_back(child.ElementKind);
    }
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Horizontal, Kind::Horizontal, Kind::Button, Kind::Button, Kind::Vertical,
                                        Kind::Vertical, Kind::Horizontal}));
    int fields = 0;
    for (const auto* element : Gui.Flatten()) {
        // The comparison adds 1 for a text field and 0 for anything else; Flatten also reaches
        // fields nested inside rows and boxes.
        fields += element->ElementKind == Kind::TextField;
    }
    EXPECT_EQ(fields, 16); // 13 persisted, the version and the two scene sizes
    // The database was new, so the single draw above must have written each of these keys itself.
    for (const auto& key : CustomSettingsWindow::PersistedKeys()) {
        EXPECT_TRUE(Prefs->HasKey(key)) << key;
    }
    // With an empty store this field shows "0" after the first draw, while the window without a
    // store in the last test still shows "300": the fallback for the store and the member's own
    // initial value differ.
    EXPECT_EQ(window.m_MonsterPosz, "0");
    EXPECT_EQ(Prefs->GetString("CustomSettingWindow_MonsterPosx"), "300");

    // What the user types is written at once; what the store holds is shown on the next draw.
    const auto flat = Gui.Flatten();
    // In the flattened tree a label is directly followed by its text field, hence flat[i + 1].
    // Writing the bound as i + 1 < size also avoids the wrap-around that size() - 1 would give on
    // an empty list.
    for (size_t i = 0; i + 1 < flat.size(); ++i) {
        if (flat[i]->ElementKind == Kind::Label && flat[i]->Text == "参数2") {
            Gui.Edit(flat[i + 1]->Control, "p2");
        }
    }
    Draw(window);
    EXPECT_EQ(window.m_Param2, "p2");
    EXPECT_EQ(Prefs->GetString("CustomSettingWindow_m_Param2"), "p2");
    // The store is changed behind the window's back; the next draw must take "lua" from it rather
    // than write the old member value over it.
    Prefs->SetString("CustomSettingWindow_ScriptType", "lua");
    Draw(window);
    EXPECT_EQ(window.m_ScriptType, "lua");
    // The scene sizes are not kept.
    EXPECT_FALSE(Prefs->HasKey("CustomSettingWindow_SceneWidth"));
    EXPECT_EQ(window.m_SceneWidth, "1650");
}

TEST_F(CustomSettingsWindowTest, TheButtonsPrintTheirLabelAndDeleteTheTokenBeforeQuitting)
{
    Prefs->SetString(CustomSettingsWindow::kLoginTokenKey, "token");
    CustomSettingsWindow window(Prefs.get());
    Draw(window);
    // The capture starts after the first draw, so only what the click causes can satisfy the check
    // below.
    Platform::Core::LogCapture log;
    Gui.Click(Gui.FindControl(Kind::Button, CustomSettingsWindow::kPrintLogButton));
    Draw(window);
    EXPECT_TRUE(log.Contains(Platform::Core::LogType::Log, CustomSettingsWindow::kPrintLogButton));
    EXPECT_TRUE(Prefs->HasKey(CustomSettingsWindow::kLoginTokenKey));
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());
    // The buttons that have nothing to do in this game do nothing.
    for (const char* idle : {"+", "N", "-", "同步", "进入关卡", "测试", "生成怪物", "运行脚本", "设置场景"}) {
        int control = Gui.FindControl(Kind::Button, idle);
        // A missing button would make its click prove nothing, so each label has to be found
        // first.
        ASSERT_GE(control, 0) << idle;
        Gui.Click(control);
    }
    // One draw handles the idle clicks; the token must still be there and no quit requested.
    Draw(window);
    EXPECT_TRUE(Prefs->HasKey(CustomSettingsWindow::kLoginTokenKey));
    EXPECT_FALSE(Platform::Engine::Application::quitRequested());

    Gui.Click(Gui.FindControl(Kind::Button, CustomSettingsWindow::kDeleteTokenButton));
    Draw(window);
    EXPECT_FALSE(Prefs->HasKey(CustomSettingsWindow::kLoginTokenKey));
    EXPECT_TRUE(Platform::Engine::Application::quitRequested());
}

TEST_F(CustomSettingsWindowTest, WithoutAStoreTheFieldsAreEditedButNotKept)
{
    CustomSettingsWindow window(nullptr);
    Draw(window);
    EXPECT_EQ(window.m_MonsterPosz, "300") << "no store: the field keeps its own value";
    const auto flat = Gui.Flatten();
    for (size_t i = 0; i + 1 < flat.size(); ++i) {
        if (flat[i]->ElementKind == Kind::Label && flat[i]->Text == "怪物标签") {
            Gui.Edit(flat[i + 1]->Control, "7");
        }
    }
    Draw(window);
    EXPECT_EQ(window.m_MonsterLabel, "7");
    // A second draw without a new edit shows that the value lives in the window's member and not
    // just in the pass that received the edit.
    Draw(window);
    EXPECT_EQ(window.m_MonsterLabel, "7");
}

} // namespace

#endif
