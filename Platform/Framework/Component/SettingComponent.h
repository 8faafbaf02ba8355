// The setting component: the settings store and the engine's preference store, both in the one
// database file of the player's data folder (opened when the component wakes up, so after
// --data-dir has been applied). Both stores are saved, and waited for, when the component goes away.
#pragma once

#include "Platform/Framework/Component/FrameworkComponent.h"
#include "Platform/Framework/Setting/PlayerPrefs.h"
#include "Platform/Framework/Setting/SettingStore.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <filesystem>
#include <memory>

namespace Platform::Framework {

class SettingComponent : public FrameworkComponent
{
public:
    // Another file than <data dir>/settings.db (tests); set before the component wakes up.
    void SetFile(std::filesystem::path file) { m_File = std::move(file); }

    void Awake() override;
    void OnDestroy() override;

    // Null before Awake.
    SettingStore* Settings() { return m_Settings.get(); }
    PlayerPrefs* Prefs() { return m_Prefs.get(); }
    const std::shared_ptr<SettingsDatabase>& Database() const { return m_Database; }

    // Saves both stores in one transaction on the store's worker; the task completes on the main
    // thread once they are on disk and fails (naming the file) when the disk refused.
    Tasks::Task<void> Save();
    // The same, waited for; false (and logged) when the disk refused.
    bool SaveAndWait();

private:
    std::filesystem::path m_File;
    std::shared_ptr<SettingsDatabase> m_Database;
    std::unique_ptr<SettingStore> m_Settings;
    std::unique_ptr<PlayerPrefs> m_Prefs;
};

} // namespace Platform::Framework
