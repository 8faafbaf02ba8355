// The debugger's custom settings window: persisted developer fields and the login-token button.
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"

#if QUORVALE_DEBUG_TOOLS

#include "Platform/Core/Log.h"
#include "Platform/Engine/Application.h"

namespace HotfixFramework::Runtime {

namespace {

// Draws developer fields and buttons, takes back the edited text and acts on presses, all within
// one pass. Fields drawn through persisted() are read from and written to the preference store
// under keys built by key(); those drawn through plain() live only in the members. A press on the
// delete button is remembered during the draw and handled once the layout is closed.
std::string key(const char* word)
{
    // The prefix becomes a std::string first because two C strings cannot be added.
    // key("MonsterId") gives "CustomSettingWindow_MonsterId".
    return std::string(CustomSettingsWindow::kKeyPrefix) + word;
}

// Buttons kept for their place in the window; they have nothing to do in this game.
void idleButton(Platform::Framework::DebuggerGUI& gui, const char* label)
{
    (void)gui.Button(label);
}

} // namespace

// The store is held as a plain pointer and not owned, so it must outlive the window's use of it.
CustomSettingsWindow::CustomSettingsWindow(Platform::Framework::PlayerPrefs* prefs) : m_Prefs(prefs)
{
}

std::vector<std::string> CustomSettingsWindow::PersistedKeys()
{
    // OnDrawScrollableWindow spells these names out again, so a persisted field added, renamed or
    // dropped there has to change here too.
    return {key("QuickLevelId"), key("MonsterId"), key("MonsterLabel"), key("MonsterPosx"), key("MonsterPosy"),
            key("MonsterPosz"),  key("m_Param1"),  key("m_Param2"),     key("m_Param3"),    key("m_Param4"),
            key("m_Param5"),     key("m_Param6"),  key("ScriptType")};
}

void CustomSettingsWindow::persisted(Platform::Framework::DebuggerGUI& gui, const char* label, const std::string& k,
                                     const std::string& fallback, std::string& field)
{
    gui.Label(label);
    // With a store, its value wins over the member, so text assigned to the field between draws is
    // lost at the next one. Without a store the fallback goes unused and the member itself is
    // shown.
    std::string shown = m_Prefs ? m_Prefs->GetString(k, fallback) : field;
    field = gui.TextField(shown);
    if (m_Prefs) {
        // Written on each draw, edited or not, so the first draw already stores the fallback: an
        // unset MonsterLabel becomes "99", and changing that fallback later has no effect on this
        // store.
        m_Prefs->SetString(k, field);
    }
}

void CustomSettingsWindow::persisted(Platform::Framework::DebuggerGUI& gui, const char* label, const std::string& k,
                                     std::optional<std::string>& field)
{
    // An unset field is edited as empty text; once drawn, it holds a string, possibly "".
    std::string value = field.value_or("");
    persisted(gui, label, k, "", value);
    field = value;
}

void CustomSettingsWindow::plain(Platform::Framework::DebuggerGUI& gui, const char* label, std::string& field)
{
    gui.Label(label);
    field = gui.TextField(field);
}

void CustomSettingsWindow::plain(Platform::Framework::DebuggerGUI& gui, const char* label,
                                 std::optional<std::string>& field)
{
    gui.Label(label);
    field = gui.TextField(field.value_or(""));
}

void CustomSettingsWindow::OnDrawScrollableWindow(Platform::Framework::DebuggerGUI& gui)
{
    gui.Heading("<b>Custom</b>");
    gui.BeginVertical();
    // The offset goes in and comes back updated, so it has to be kept between draws.
    m_LogScrollPosition = gui.BeginScrollView(m_LogScrollPosition);

    gui.BeginHorizontal();
    plain(gui, "版本", m_GameVersion);
    gui.Label("游戏速度");
    idleButton(gui, "+");
    idleButton(gui, "N");
    idleButton(gui, "-");
    gui.Label("同步速度");
    idleButton(gui, "同步");
    gui.EndHorizontal();

    gui.BeginHorizontal();
    persisted(gui, "关卡", key("QuickLevelId"), m_QuickLevelId);
    if (gui.Button("进入关卡")) {
        QucikLevel(m_QuickLevelId.value_or(""));
    }
    bool deleteToken = gui.Button(kDeleteTokenButton);
    gui.EndHorizontal();

    if (gui.Button(kPrintLogButton)) {
        Platform::Core::Log::Info(kPrintLogButton);
    }
    idleButton(gui, "测试");

    gui.BeginVertical();
    gui.BeginHorizontal();
    persisted(gui, "怪物Id", key("MonsterId"), "", m_MonsterId);
    persisted(gui, "怪物标签", key("MonsterLabel"), "99", m_MonsterLabel);
    persisted(gui, "x", key("MonsterPosx"), "300", m_MonsterPosx);
    persisted(gui, "y", key("MonsterPosy"), "0", m_MonsterPosy);
    // The store's default is "0" although the field starts as "300": a first draw shows "0".
    persisted(gui, "z", key("MonsterPosz"), "0", m_MonsterPosz);
    idleButton(gui, "生成怪物");
    gui.EndHorizontal();
    gui.EndVertical();

    gui.BeginVertical();
    gui.BeginHorizontal();
    persisted(gui, "参数1", key("m_Param1"), m_Param1);
    persisted(gui, "参数2", key("m_Param2"), m_Param2);
    persisted(gui, "参数3", key("m_Param3"), m_Param3);
    gui.EndHorizontal();
    gui.BeginHorizontal();
    persisted(gui, "参数4", key("m_Param4"), m_Param4);
    persisted(gui, "参数5", key("m_Param5"), m_Param5);
    persisted(gui, "参数6", key("m_Param6"), m_Param6);
    gui.EndHorizontal();
    gui.BeginHorizontal();
    persisted(gui, "脚本类型", key("ScriptType"), m_ScriptType);
    idleButton(gui, "运行脚本");
    gui.EndHorizontal();
    gui.EndVertical();

    gui.BeginHorizontal();
    plain(gui, "场景宽", m_SceneWidth);
    plain(gui, "场景高", m_SceneHigh);
    idleButton(gui, "设置场景");
    gui.EndHorizontal();

    gui.EndScrollView();
    gui.EndVertical();

    // Last, so the rest of the draw is complete before the application is asked to quit.
    if (deleteToken) {
        DeleteLoginTokenAndQuit();
    }
}

void CustomSettingsWindow::QucikLevel(const std::string&)
{
}

void CustomSettingsWindow::DeleteLoginTokenAndQuit()
{
    // The token key is used as it stands, without the prefix from key(). Without a store the
    // deletion is skipped, but the quit still follows.
    if (m_Prefs) {
        m_Prefs->DeleteKey(kLoginTokenKey);
    }
    Platform::Engine::Application::Quit();
}

} // namespace HotfixFramework::Runtime

#endif
