// The "custom settings" window of the in-game debugger: developer parameters kept in the
// engine's preference store, and a button that deletes the stored login token and quits. Built
// into development builds only (QUORVALE_DEBUG_TOOLS), since it shows and deletes a login token.
// The window's drawing comes with the debugger window; each draw syncs the fields here.
#pragma once

#if QUORVALE_DEBUG_TOOLS

#include "Platform/Engine/Geometry.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"

#include <optional>
#include <string>
#include <vector>

namespace HotfixFramework::Runtime {

class ZarnCustomSettingWindowHelper
{
public:
    virtual ~ZarnCustomSettingWindowHelper() = default;
    virtual void OnDrawScrollableWindow() = 0;
};

class ZarnGMNetWindowHelper
{
public:
    virtual ~ZarnGMNetWindowHelper() = default;
    virtual void OnDrawScrollableWindow() = 0;
};

class CustomSettingsWindow : public ZarnCustomSettingWindowHelper
{
public:
    static constexpr const char* kKeyPrefix = "CustomSettingWindow_";
    static constexpr const char* kLoginTokenKey = "Pref_Login_Token";

    // Reads the store through the setting component's preference store; a null store (no
    // framework yet) leaves the fields as they are.
    explicit CustomSettingsWindow(Platform::Framework::PlayerPrefs* prefs = nullptr);

    // One draw: every persisted field is read from the store (its default when unset) and written
    // back at once.
    void OnDrawScrollableWindow() override;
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
    void sync(const std::string& key, const std::string& fallback, std::string& field);
    void sync(const std::string& key, std::optional<std::string>& field);

    Platform::Framework::PlayerPrefs* m_Prefs;
};

// Installs helpers into the debugger's two custom windows.
class DebuggerExtension
{
public:
    static void SetCustomSettingWindowHelper(ZarnCustomSettingWindowHelper* customSettingWindow);
    static void SetGMNetWindowHelper(ZarnGMNetWindowHelper* netWindowHelper);
    static ZarnCustomSettingWindowHelper* CustomSettingWindowHelper();
    static ZarnGMNetWindowHelper* GMNetWindowHelper();
};

} // namespace HotfixFramework::Runtime

#endif
