// The framework's settings: typed values and JSON objects under text keys, kept in the settings
// store's file (the game's saves, sound settings, launcher flags). A write is readable at once;
// Save writes everything since the last save to the file in one transaction, on the store's
// worker, without holding up the frame. Safe to use from several threads at once.
#pragma once

#include "Platform/Framework/Setting/SettingBatch.h"
#include "Platform/Framework/Setting/SettingsDatabase.h"

#include "Platform/Core/JsonText.h"
#include "Platform/Core/Log.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Framework {

class SettingStore
{
public:
    explicit SettingStore(std::shared_ptr<SettingsDatabase> database);

    const std::shared_ptr<SettingsDatabase>& Database() const { return m_Database; }

    bool HasSetting(std::string_view key) const;
    // Returns whether the key was there.
    bool RemoveSetting(std::string key);
    void RemoveAllSettings();
    std::size_t Count() const;
    // Sorted by byte value.
    std::vector<std::string> GetAllSettingNames() const;

    // A missing key gives the default; a value that is not of the asked kind (a text read as an
    // int) gives the default and logs a warning naming the key.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;

    void SetBool(std::string key, bool value);
    void SetInt(std::string key, std::int32_t value);
    void SetFloat(std::string key, float value);
    void SetString(std::string key, std::string value);

    // Objects are kept as their JSON text.
    std::optional<std::string> GetObjectJson(std::string_view key) const;
    // Throws std::invalid_argument naming the key when `json` is not JSON.
    void SetObjectJson(std::string key, std::string json);

    // The object under `key` through nlohmann::json's conversions; nothing when the key is missing,
    // and nothing with a logged warning when its text does not read as a T.
    template <class T> std::optional<T> GetObject(std::string_view key) const
    {
        auto text = GetObjectJson(key);
        if (!text) {
            return std::nullopt;
        }
        try {
            return Core::JsonText::Parse(*text).template get<T>();
        } catch (const nlohmann::json::exception& e) {
            Core::Log::Warning("settings: the object under '" + std::string(key) + "' cannot be read: " + e.what());
            return std::nullopt;
        }
    }
    template <class T> T GetObject(std::string_view key, T defaultValue) const
    {
        auto value = GetObject<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }
    template <class T> void SetObject(std::string key, const T& value)
    {
        SetString(std::move(key), nlohmann::json(value).dump());
    }

    // Writes that take effect together at the batch's Commit (see SettingBatch).
    SettingBatch BeginBatch();

    // Starts writing the settings' unsaved changes to the file and returns at once; the task
    // completes on the main thread once they are on disk. When the write fails the task fails
    // with std::runtime_error naming the file, and the changes stay unsaved and readable (see
    // SettingsDatabase::Save).
    Tasks::Task<void> Save();
    // The same, waited for (shutdown, tools): throws std::runtime_error naming the file.
    void SaveAndWait();
    // True until every change is on disk.
    bool HasUnsavedChanges() const;

private:
    std::shared_ptr<SettingsDatabase> m_Database;
};

} // namespace Platform::Framework
