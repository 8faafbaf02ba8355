// The debugger's custom settings window: persisted developer fields.
#include "HotfixFramework.Runtime/Debugger/CustomSettingsWindow.h"

#if QUORVALE_DEBUG_TOOLS

#include "Platform/Engine/Application.h"

namespace HotfixFramework::Runtime {

namespace {
std::string key(const char* word)
{
    return std::string(CustomSettingsWindow::kKeyPrefix) + word;
}
ZarnCustomSettingWindowHelper* g_CustomHelper = nullptr;
ZarnGMNetWindowHelper* g_NetHelper = nullptr;
} // namespace

CustomSettingsWindow::CustomSettingsWindow(Platform::Framework::PlayerPrefs* prefs) : m_Prefs(prefs) {}

std::vector<std::string> CustomSettingsWindow::PersistedKeys()
{
    return {key("QuickLevelId"), key("MonsterId"),  key("MonsterLabel"), key("MonsterPosx"), key("MonsterPosy"),
            key("MonsterPosz"),  key("m_Param1"),   key("m_Param2"),     key("m_Param3"),    key("m_Param4"),
            key("m_Param5"),     key("m_Param6"),   key("ScriptType")};
}

void CustomSettingsWindow::sync(const std::string& k, const std::string& fallback, std::string& field)
{
    field = m_Prefs->GetString(k, fallback);
    m_Prefs->SetString(k, field);
}

void CustomSettingsWindow::sync(const std::string& k, std::optional<std::string>& field)
{
    std::string value;
    sync(k, "", value);
    field = value;
}

void CustomSettingsWindow::OnDrawScrollableWindow()
{
    if (!m_Prefs) {
        return;
    }
    // Drawing order; the store is written at once and not saved explicitly.
    sync(key("QuickLevelId"), m_QuickLevelId);
    sync(key("MonsterId"), "", m_MonsterId);
    sync(key("MonsterLabel"), "99", m_MonsterLabel);
    sync(key("MonsterPosx"), "300", m_MonsterPosx);
    sync(key("MonsterPosy"), "0", m_MonsterPosy);
    sync(key("MonsterPosz"), "0", m_MonsterPosz);
    sync(key("m_Param1"), m_Param1);
    sync(key("m_Param2"), m_Param2);
    sync(key("m_Param3"), m_Param3);
    sync(key("m_Param4"), m_Param4);
    sync(key("m_Param5"), m_Param5);
    sync(key("m_Param6"), m_Param6);
    sync(key("ScriptType"), m_ScriptType);
}

void CustomSettingsWindow::DeleteLoginTokenAndQuit()
{
    if (m_Prefs) {
        m_Prefs->DeleteKey(kLoginTokenKey);
    }
    Platform::Engine::Application::Quit();
}

void DebuggerExtension::SetCustomSettingWindowHelper(ZarnCustomSettingWindowHelper* customSettingWindow)
{
    g_CustomHelper = customSettingWindow;
}

void DebuggerExtension::SetGMNetWindowHelper(ZarnGMNetWindowHelper* netWindowHelper)
{
    g_NetHelper = netWindowHelper;
}

ZarnCustomSettingWindowHelper* DebuggerExtension::CustomSettingWindowHelper()
{
    return g_CustomHelper;
}

ZarnGMNetWindowHelper* DebuggerExtension::GMNetWindowHelper()
{
    return g_NetHelper;
}

} // namespace HotfixFramework::Runtime

#endif
