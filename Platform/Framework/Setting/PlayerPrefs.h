// The engine's own preference store (developer parameters of the debugger's custom settings
// window, the login token), kept apart from the framework's settings in a table of its own in the
// same file. Writes are readable at once and reach the file at Save; the owner saves it at an
// orderly shutdown, since its users never do.
#pragma once

#include "Platform/Framework/Setting/SettingsDatabase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Framework {

class PlayerPrefs
{
public:
    explicit PlayerPrefs(std::shared_ptr<SettingsDatabase> database);

    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    void SetString(std::string key, std::string value);
    // As the settings: a value of another kind gives the default and logs a warning.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string key, std::int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string key, float value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string key);
    void DeleteAll();

    // As SettingStore::Save: writes on the store's worker, the task completes once on disk and
    // fails with std::runtime_error naming the file.
    Tasks::Task<void> Save();
    void SaveAndWait();

private:
    std::shared_ptr<SettingsDatabase> m_Database;
};

} // namespace Platform::Framework
