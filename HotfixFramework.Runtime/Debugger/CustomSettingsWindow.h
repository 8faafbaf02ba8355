// The "custom settings" window of the in-game debugger: developer parameters kept in the
// engine's preference store, and a button that deletes the stored login token and quits. Built
// into development builds only (QUORVALE_DEBUG_TOOLS), since it shows and deletes a login token.
#pragma once

#if QUORVALE_DEBUG_TOOLS

#include "HotfixFramework.Runtime/Debugger/ZarnDebuggerWindows.h"
#include "Platform/Engine/Geometry.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"

#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class CustomSettingsWindow : public ZarnCustomSettingWindowHelper
{
public:
    static constexpr const char* kKeyPrefix = "CustomSettingWindow_";
    static constexpr const char* kLoginTokenKey = "Pref_Login_Token";
    // Labels of the buttons that do something.
    static constexpr const char* kDeleteTokenButton = "删除登录并退出";
    static constexpr const char* kPrintLogButton = "打印日志";

    // Reads and writes the engine's preference store; without one (no framework yet) the fields
    // are shown and edited but not kept.
    explicit CustomSettingsWindow(Platform::Framework::PlayerPrefs* prefs = nullptr);

    // One draw, every label, field and button 30 high. Every persisted field is read from the store
    // (its default when unset), shown, and written back at once; the store is not saved here.
    void OnDrawScrollableWindow(Platform::Framework::DebuggerGUI& gui) override;
    // The button that deletes the login token, then quits the application.
    void DeleteLoginTokenAndQuit();

    // The persisted keys, in drawing order.
    static std::vector<std::string> PersistedKeys();

    Platform::Engine::Vector2 m_LogScrollPosition{0.0f, 0.0f};
    std::optional<std::string> m_QuickLevelId;
    std::optional<std::string> m_ScriptType;
    std::optional<std::string> m_Param1, m_Param2, m_Param3, m_Param4, m_Param5, m_Param6;
    std::string m_SceneWidth = "1650";
    std::string m_SceneHigh = "750";
    std::optional<std::string> m_GameSpeed;
    std::optional<std::string> m_SyncSpeed;
    std::string m_MonsterId;
    std::string m_MonsterLabel = "99";
    std::string m_MonsterPosx = "300";
    std::string m_MonsterPosy = "0";
    std::string m_MonsterPosz = "300";
    std::optional<std::string> m_GameVersion;

private:
    // A label and the field of a persisted value.
    void persisted(Platform::Framework::DebuggerGUI& gui, const char* label, const std::string& key,
                   const std::string& fallback, std::string& field);
    void persisted(Platform::Framework::DebuggerGUI& gui, const char* label, const std::string& key,
                   std::optional<std::string>& field);
    // A label and the field of a value that is not kept.
    static void plain(Platform::Framework::DebuggerGUI& gui, const char* label, std::string& field);
    static void plain(Platform::Framework::DebuggerGUI& gui, const char* label, std::optional<std::string>& field);
    // Jumping to a level by id: the game has no level list to jump into, so it does nothing.
    void QucikLevel(const std::string& m_QuickLevelId);

    Platform::Framework::PlayerPrefs* m_Prefs;
};

} // namespace HotfixFramework::Runtime

#endif
