// Opening and saving the settings stores.
#include "Platform/Framework/Component/SettingComponent.h"

#include "Platform/Core/Log.h"

#include <stdexcept>

namespace Platform::Framework {

void SettingComponent::Awake()
{
    if (m_File.empty()) {
        m_File = SettingsDatabase::DefaultPath();
    }
    // Both stores are built on this one database object, so a single save covers the two tables.
    m_Database = std::make_shared<SettingsDatabase>(m_File);
    m_Settings = std::make_unique<SettingStore>(m_Database);
    m_Prefs = std::make_unique<PlayerPrefs>(m_Database);
    // Registered last, so the stores are not null when a look-up finds the component.
    FrameworkComponent::Awake();
}

Tasks::Task<void> SettingComponent::Save()
{
    if (!m_Database) {
        // The error travels in the task instead of being thrown from this call.
        return Tasks::Task<void>::FromException(
            std::make_exception_ptr(std::logic_error("the settings are saved before the setting component woke up")));
    }
    return m_Database->Save({SettingTable::Settings, SettingTable::PlayerPrefs});
}

bool SettingComponent::SaveAndWait()
{
    if (!m_Database) {
        return false;
    }
    try {
        m_Database->SaveAndWait({SettingTable::Settings, SettingTable::PlayerPrefs});
        return true;
    } catch (const std::exception& e) {
        Platform::Core::Log::Error(std::string("Saving the settings failed: ") + e.what());
        return false;
    }
}

void SettingComponent::OnDestroy()
{
    // Must come before the resets, as it needs the database. A failure is already logged there and
    // does not stop the teardown; without an Awake there is nothing to save.
    SaveAndWait();
    m_Prefs.reset();
    m_Settings.reset();
    m_Database.reset();
    FrameworkComponent::OnDestroy();
}

} // namespace Platform::Framework
